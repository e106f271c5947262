#pragma once
// Tweens: a property of an object eased to a value over some seconds of game time.
//   Tween::Scale(button, {1.1f, 1.1f, 1}, 0.15f).SetLoop(2, LoopType::PingPong);
//   Tween::Alpha(fade, 0, 0.5f).SetIgnoreTimeScale().OnComplete([=] { ... });
// The target owns its tweens: when it is destroyed they vanish and never call back.
// A new tween does not cancel one of the same kind already running on the object (the
// later one simply writes last each frame); call CancelAll first to replace motion.
// A tween reads its start value when it begins (after its delay) and takes its first
// step in the frame after it was made, like a routine's wait.
#include <functional>

#include "platform/anim/TweenHandle.h"
#include "platform/core/Math.h"

namespace gt {

class SceneObject;
class Behaviour;
class Graphic;

class Tween {
public:
    static TweenHandle Move(SceneObject* obj, Vec3 to, float seconds);       // local position
    static TweenHandle MoveWorld(SceneObject* obj, Vec3 to, float seconds);  // world position
    static TweenHandle MoveLocalX(SceneObject* obj, float to, float seconds);
    static TweenHandle MoveLocalY(SceneObject* obj, float to, float seconds);
    static TweenHandle Scale(SceneObject* obj, Vec3 to, float seconds);
    static TweenHandle Rotate(SceneObject* obj, float toDegrees, float seconds);
    static TweenHandle Alpha(Graphic* graphic, float to, float seconds);
    static TweenHandle Tint(Graphic* graphic, Color to, float seconds);  // alpha included
    // Hands the eased number to `onValue` every frame. It lives as long as `owner` does;
    // a behaviour owner also ends it when that behaviour alone is removed.
    static TweenHandle Value(SceneObject* owner, float from, float to, float seconds,
                             std::function<void(float)> onValue);
    static TweenHandle Value(Behaviour* owner, float from, float to, float seconds,
                             std::function<void(float)> onValue);

    // Cancels every tween on `obj` (those targeting it and Value tweens it owns), firing
    // nothing; with `complete`, each first jumps to its end and fires its completion.
    static void CancelAll(SceneObject* obj, bool complete = false);
    static bool IsTweening(const SceneObject* obj);
};

}  // namespace gt
