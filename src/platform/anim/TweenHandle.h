#pragma once
// Names one tween and sets it up with chained calls:
//   Tween::MoveLocalY(panel, 0, 0.4f).SetEase(Ease::OutBack).OnComplete([] { ... });
// The settings are read as the tween runs, so they belong right after it is made.
// A handle outliving its tween does nothing (IsActive reads false).
#include <cstdint>
#include <functional>

#include "platform/anim/Ease.h"
#include "platform/core/Math.h"

namespace gt {

class ActiveTween;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `count` cycles in all (1 plays once; PingPong 2 goes there and back); -1 repeats
    // without end, and such a tween never completes.
    TweenHandle& SetLoop(int count, LoopType type = LoopType::Restart);
    // Runs on real time, through a pause (time scale 0).
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Writes its value only `hz` times a second, on the frames PosesOnFrame names (for a
    // looping decoration, AnimationClip::Builder::kAmbientRate); its end comes on time.
    TweenHandle& SetSampleRate(float hz);
    // Starts from this value instead of the target's value when the tween begins.
    TweenHandle& SetFrom(Vec3 from);
    TweenHandle& SetFrom(float from);
    // Called once, after the final value has been applied; never for a destroyed target.
    TweenHandle& OnComplete(std::function<void()> fn);

    // Stops the tween where it is, firing nothing.
    void Cancel();
    bool IsActive() const;
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

private:
    ActiveTween* Find() const;
    uint64_t id_ = 0;
};

}  // namespace gt
