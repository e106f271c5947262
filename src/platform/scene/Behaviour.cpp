/*
 * Forwards a behaviour's routine and delayed-call requests to the current RoutineScheduler, with
 * itself as owner, and turns enable switches into scene notifications. Without a scheduler the
 * requests do nothing and return empty results.
 */
#include "platform/scene/Behaviour.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace gt {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (owner_) {
        owner_->NoteChange();
        // Tells Scene::UpdateAll that its remembered list of awake behaviours is out of date.
        ++owner_->GetScene().activity_;
    }
    // Under an inactive object only the flag changes; Scene::Activate reads it later and delivers
    // OnEnable then.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    Scene& scene = owner_->GetScene();
    if (enabled) {
        scene.WakeOrQueue(this);
    } else {
        // Disabling delivers OnDisable but leaves routines and delayed calls running, unlike
        // deactivating the object.
        scene.NotifyDisable(this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s ? s->Start(this, std::move(routine)) : RoutineHandle{};
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(this);
}

void Behaviour::Invoke(std::function<void()> fn, float seconds) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Invoke(this, std::move(fn), seconds);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float seconds, float rate) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) {
        s->Invoke(this, std::move(fn), seconds, rate);
    }
}

void Behaviour::CancelInvoke() {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->CancelInvokes(this);
}

bool Behaviour::IsInvoking() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->HasInvokes(this);
}

}  // namespace gt
