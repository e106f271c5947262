#pragma once
// Easing curves for tweens: each maps progress 0..1 to an eased 0..1 (Back and Elastic
// overshoot on purpose). LoopType says how a looping tween starts its next cycle.
#include <cstdint>

namespace gt {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    OutElastic,
    Punch,  // out and back: 0 at both ends, a peak early on (a jolt that settles)
};

enum class LoopType : uint8_t { Restart, PingPong };

// The eased value of progress t (clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace gt
