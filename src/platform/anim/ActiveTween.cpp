/*
 * Turns the steps a tween has run into eased progress and writes the resulting value to its
 * target. Advance waits out the delay, reads the start value if none was given, finds the place
 * within the current cycle and applies it; Finish jumps to the last value. Callers must check
 * TargetAlive first, because reading and writing use the target, and the graphic of Alpha and
 * Tint, without a null check.
 */
#include "platform/anim/ActiveTween.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
// Durations are in steps of 1/60 s but given in float seconds: 0.2f × 60 is not quite 12.
constexpr double kEpsilon = 1e-3;
}  // namespace

// Half a second becomes 30 steps. Zero or negative seconds become 0, which Progress answers with
// the end value before it would divide by the duration.
ActiveTween::ActiveTween(TweenKind k, SceneObject* t, float seconds)
    : kind(k), target(t), durationSteps(seconds > 0 ? double(seconds) * 60.0 : 0.0) {}

bool ActiveTween::TargetAlive() const {
    SceneObject* obj = target.Get();
    if (!obj || obj->IsBeingDestroyed()) return false;
    // Without needsVia, a lost or unset via does not end the tween. With it, a removed component
    // counts as gone even while its object lives on.
    if (!needsVia) return true;
    Behaviour* b = via.Get();
    return b && !b->IsRemoved();
}

// Runs once, after the delay, so a tween starts from where its target is then and not from where
// it was when the tween was made.
void ActiveTween::CaptureFrom() {
    fromKnown = true;
    SceneObject* obj = target.Get();
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::MoveLocalX:
        case TweenKind::MoveLocalY:
            from = obj->LocalPosition();
            break;
        case TweenKind::MoveWorld:
            from = obj->Position();
            break;
        case TweenKind::Scale:
            from = obj->LocalScale();
            break;
        case TweenKind::Rotate:
            from.x = obj->LocalRotation();
            break;
        case TweenKind::Alpha:
            // The cast is unchecked: via must hold a Graphic for Alpha and Tint.
            from.x = static_cast<Graphic*>(via.Get())->color.a;
            break;
        case TweenKind::Tint: {
            const Color c = static_cast<Graphic*>(via.Get())->color;
            from = {c.r, c.g, c.b};
            fromW = c.a;
            break;
        }
        case TweenKind::Value:
            break;  // always given
    }
}

void ActiveTween::ApplyAt(float e) {
    SceneObject* obj = target.Get();
    const Vec3 v = from + (to - from) * e;
    switch (kind) {
        case TweenKind::Move:
            obj->SetLocalPosition(v);
            break;
        case TweenKind::MoveWorld:
            obj->SetPosition(v);
            break;
        case TweenKind::MoveLocalX: {
            // The position is read afresh on each write and only x replaced, so a MoveLocalY tween
            // or other code can move the object along its other axes meanwhile.
            Vec3 p = obj->LocalPosition();
            p.x = v.x;
            obj->SetLocalPosition(p);
            break;
        }
        case TweenKind::MoveLocalY: {
            Vec3 p = obj->LocalPosition();
            p.y = v.y;
            obj->SetLocalPosition(p);
            break;
        }
        case TweenKind::Scale:
            obj->SetLocalScale(v);
            break;
        case TweenKind::Rotate:
            obj->SetLocalRotation(v.x);
            break;
        case TweenKind::Alpha:
            static_cast<Graphic*>(via.Get())->color.a = v.x;
            break;
        case TweenKind::Tint:
            static_cast<Graphic*>(via.Get())->color = {v.x, v.y, v.z, fromW + (toW - fromW) * e};
            break;
        case TweenKind::Value:
            if (onValue) onValue(v.x);
            break;
    }
}

// Forward progress at the very end: a PingPong tween with an even number of cycles
// comes back to where it started.
float ActiveTween::EndProgress() const {
    // Two PingPong cycles give last = 1, odd, so the end is 0; three give 2 and end at 1. Endless
    // tweens (-1) count as 0 here and end at 1.
    const int last = cycles > 0 ? cycles - 1 : 0;
    return loopType == LoopType::PingPong && last % 2 == 1 ? 0.f : 1.f;
}

// Where the tween stands within its current cycle, 0..1 as played forwards.
float ActiveTween::Progress(bool& done) const {
    const double run = std::max(0.0, elapsedSteps - delaySteps);
    // The tolerance lets a 0.2f second tween, slightly over 12 steps long, finish on step 12
    // instead of 13. Negative cycles never finish.
    done = cycles >= 0 && run >= durationSteps * cycles - kEpsilon;
    // A finished tween cannot use the sum below: at run 12 of 12 it would already stand at the
    // start of the next cycle.
    if (done || durationSteps <= 0) return EndProgress();
    const double cycle = std::floor(run / durationSteps);
    // With 12 steps a cycle and PingPong, run 15 is in cycle 1 at 3/12 = 0.25; that cycle plays
    // backwards, giving 0.75.
    const float t = static_cast<float>((run - cycle * durationSteps) / durationSteps);
    const bool backward = loopType == LoopType::PingPong && static_cast<int64_t>(cycle) % 2 == 1;
    return backward ? 1 - t : t;
}

bool ActiveTween::Advance(double steps) {
    elapsedSteps += steps;
    if (elapsedSteps <= delaySteps - kEpsilon) return false;
    if (!fromKnown) CaptureFrom();
    bool done = false;
    const float t = Progress(done);
    // A sampled tween skips the frames between its samples, but the finishing write always goes
    // through, so the target never stops short of its end.
    if (!done && !PosesOnFrame(sampleRate, Time::FrameCount())) return false;
    ApplyAt(EaseValue(ease, t));
    return done;
}

// Works during the delay too, reading the start value if needed. It neither marks the tween dead
// nor calls onComplete.
void ActiveTween::Finish() {
    if (!fromKnown) CaptureFrom();
    ApplyAt(EaseValue(ease, EndProgress()));
}

}  // namespace gt
