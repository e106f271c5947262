/*
 * Builds an ActiveTween for each kind of motion and moves it into the current AnimationSystem, so
 * the caller keeps only an id inside a TweenHandle. The factories store the end value, with
 * one-axis moves using the channel of their axis, and then go through Launch, the one place that
 * refuses a missing target or system. Apart from Value, which is given its start, no factory sets
 * a start value.
 */
#include "platform/anim/Tween.h"

#include <memory>

#include "platform/anim/ActiveTween.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {

// The target is checked first because the second warning reads its name. After a refusal the tween
// is freed on return and the handle carries id 0, so chained setters on it do nothing.
TweenHandle Launch(std::unique_ptr<ActiveTween> tween, const char* what) {
    AnimationSystem* system = AnimationSystem::Current();
    if (!tween->target) {
        Log::Warnf("Tween::%s on a missing object; ignored", what);
        return {};
    }
    if (!system) {
        Log::Warnf("Tween::%s on '%s' without a running animation system; ignored", what,
                   tween->target->Name().c_str());
        return {};
    }
    // Has to come before the next line, which moves the tween away.
    tween->createdFrame = Time::FrameCount();
    return TweenHandle(system->AddTween(std::move(tween)));
}

std::unique_ptr<ActiveTween> Make(TweenKind kind, SceneObject* obj, Vec3 to, float seconds) {
    auto t = std::make_unique<ActiveTween>(kind, obj, seconds);
    t->to = to;
    return t;
}

// A null graphic becomes a null target, which Launch then reports. The via pointer and needsVia
// tie the tween to the component itself and not just to the object that owns it.
std::unique_ptr<ActiveTween> MakeOnGraphic(TweenKind kind, Graphic* graphic, float seconds) {
    auto t = std::make_unique<ActiveTween>(kind, graphic ? &graphic->Owner() : nullptr, seconds);
    t->via = graphic;
    t->needsVia = true;
    return t;
}

}  // namespace

TweenHandle Tween::Move(SceneObject* obj, Vec3 to, float seconds) {
    return Launch(Make(TweenKind::Move, obj, to, seconds), "Move");
}

TweenHandle Tween::MoveWorld(SceneObject* obj, Vec3 to, float seconds) {
    return Launch(Make(TweenKind::MoveWorld, obj, to, seconds), "MoveWorld");
}

TweenHandle Tween::MoveLocalX(SceneObject* obj, float to, float seconds) {
    return Launch(Make(TweenKind::MoveLocalX, obj, {to, 0, 0}, seconds), "MoveLocalX");
}

TweenHandle Tween::MoveLocalY(SceneObject* obj, float to, float seconds) {
    return Launch(Make(TweenKind::MoveLocalY, obj, {0, to, 0}, seconds), "MoveLocalY");
}

TweenHandle Tween::Scale(SceneObject* obj, Vec3 to, float seconds) {
    return Launch(Make(TweenKind::Scale, obj, to, seconds), "Scale");
}

TweenHandle Tween::Rotate(SceneObject* obj, float toDegrees, float seconds) {
    return Launch(Make(TweenKind::Rotate, obj, {toDegrees, 0, 0}, seconds), "Rotate");
}

// The single number fills all three channels, as SetFrom(float) does for the start, so both ends
// agree whichever channel is read.
TweenHandle Tween::Alpha(Graphic* graphic, float to, float seconds) {
    auto t = MakeOnGraphic(TweenKind::Alpha, graphic, seconds);
    t->to = {to, to, to};
    return Launch(std::move(t), "Alpha");
}

// Vec3 has room for red, green and blue only, so alpha travels separately in toW.
TweenHandle Tween::Tint(Graphic* graphic, Color to, float seconds) {
    auto t = MakeOnGraphic(TweenKind::Tint, graphic, seconds);
    t->to = {to.r, to.g, to.b};
    t->toW = to.a;
    return Launch(std::move(t), "Tint");
}

// There is no property to read a start from, so the start is stored here and fromKnown marks it as
// already set.
TweenHandle Tween::Value(SceneObject* owner, float from, float to, float seconds,
                         std::function<void(float)> onValue) {
    auto t = Make(TweenKind::Value, owner, {to, to, to}, seconds);
    t->from = {from, from, from};
    t->fromKnown = true;
    t->onValue = std::move(onValue);
    return Launch(std::move(t), "Value");
}

// Reuses the object overload, then adds the tie to the behaviour. Launch has moved the tween into
// the system by then, so it must be found again by id; id 0 means it was refused and there is
// nothing to tie.
TweenHandle Tween::Value(Behaviour* owner, float from, float to, float seconds,
                         std::function<void(float)> onValue) {
    TweenHandle h = Value(owner ? &owner->Owner() : nullptr, from, to, seconds, std::move(onValue));
    if (AnimationSystem* system = AnimationSystem::Current(); system && h.Id()) {
        ActiveTween* t = system->FindTween(h.Id());
        t->via = owner;
        t->needsVia = true;
    }
    return h;
}

void Tween::CancelAll(SceneObject* obj, bool complete) {
    if (AnimationSystem* system = AnimationSystem::Current(); system && obj) {
        system->CancelTweens(obj, complete);
    }
}

bool Tween::IsTweening(const SceneObject* obj) {
    AnimationSystem* system = AnimationSystem::Current();
    return system && obj && system->HasTweens(obj);
}

}  // namespace gt
