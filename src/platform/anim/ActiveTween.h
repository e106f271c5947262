#pragma once
// The state of one running tween, kept by the AnimationSystem. The target object owns
// it: once the target (or the graphic or behaviour it works through) is destroyed, the
// tween is dropped without a word. Game code works with TweenHandle instead.
#include <cstdint>
#include <functional>

#include "platform/anim/Ease.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace gt {

class SceneObject;
class Behaviour;

enum class TweenKind : uint8_t {
    Move,        // local position
    MoveWorld,   // world position
    MoveLocalX,  // one axis of the local position; the others stay free
    MoveLocalY,
    Scale,   // local scale
    Rotate,  // local rotation, degrees
    Alpha,   // the alpha of a Graphic
    Tint,    // the colour of a Graphic, alpha included
    Value,   // a number handed to a callback
};

class ActiveTween {
public:
    ActiveTween(TweenKind kind, SceneObject* target, float seconds);

    uint64_t id = 0;
    TweenKind kind;
    Ref<SceneObject> target;
    Ref<Behaviour> via;  // the Graphic of Alpha/Tint, or the owner of a Value tween
    bool needsVia = false;
    // Start and end; numbers use x, colours use all four (x y z w = r g b a).
    Vec3 from, to;
    float fromW = 0, toW = 0;
    bool fromKnown = false;  // false: read from the target when the tween begins
    std::function<void(float)> onValue;
    std::function<void()> onComplete;

    Ease ease = Ease::Linear;
    double durationSteps = 0;
    double delaySteps = 0;
    int cycles = 1;  // -1 repeats without end
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    float sampleRate = 0;  // values written a second; 0: every frame

    int64_t createdFrame = 0;  // a tween's first step is the frame after it was made
    double elapsedSteps = 0;
    bool dead = false;

    // The target (and what it works through) still exists and is not being destroyed.
    bool TargetAlive() const;
    // Moves on by `steps` and writes the value; true when it has just finished.
    bool Advance(double steps);
    // Writes the final value (the end of the last cycle).
    void Finish();

private:
    void CaptureFrom();
    void ApplyAt(float eased);
    float Progress(bool& done) const;
    float EndProgress() const;
};

}  // namespace gt
