/*
 * Looks the tween up by id each time a setting is written instead of holding a pointer, so a kept
 * handle cannot dangle. Each setter changes the live ActiveTween if Find returns one, and returns
 * the handle either way so that a chain goes on after a refused launch.
 */
#include "platform/anim/TweenHandle.h"

#include <algorithm>

#include "platform/anim/ActiveTween.h"
#include "platform/anim/AnimationSystem.h"

namespace gt {

ActiveTween* TweenHandle::Find() const {
    AnimationSystem* system = AnimationSystem::Current();
    return system && id_ ? system->FindTween(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (ActiveTween* t = Find()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The delay is held in sixtieths of a second, so 0.5 s becomes 30; a negative delay counts as
    // none.
    if (ActiveTween* t = Find()) t->delaySteps = std::max(0.f, seconds) * 60.0;
    return *this;
}

TweenHandle& TweenHandle::SetLoop(int count, LoopType type) {
    if (ActiveTween* t = Find()) {
        // Any negative count becomes -1, the endless case, and 0 is raised to 1.
        t->cycles = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (ActiveTween* t = Find()) t->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetSampleRate(float hz) {
    if (ActiveTween* t = Find()) t->sampleRate = std::max(0.f, hz);
    return *this;
}

TweenHandle& TweenHandle::SetFrom(Vec3 from) {
    if (ActiveTween* t = Find()) {
        t->from = from;
        // Keeps the tween from replacing this start with the target's own value when it begins.
        t->fromKnown = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetFrom(float from) {
    if (ActiveTween* t = Find()) {
        // One number means every channel a one-axis tween could read.
        t->from = {from, from, from};
        t->fromW = from;
        t->fromKnown = true;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // A second call replaces the earlier callback.
    if (ActiveTween* t = Find()) t->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Cancel() {
    if (AnimationSystem* system = AnimationSystem::Current(); system && id_) {
        system->CancelTween(id_);
    }
}

bool TweenHandle::IsActive() const {
    return Find() != nullptr;
}

}  // namespace gt
