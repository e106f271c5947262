#pragma once
// A component attached to a SceneObject, with the lifecycle hooks the frame loop
// calls: Awake and OnEnable when the object comes alive, Start once before the first
// Update, Update every frame while active and enabled, OnDisable, OnDestroy.
// Routines, delayed calls and animation events that a behaviour schedules die with it.
#include <functional>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace gt {

class Canvas;
class Graphic;
class Mask;
class PointerHandler;
class SceneObject;

class Behaviour : public Object {
public:
    ~Behaviour() override;

    SceneObject& Owner() const { return *owner_; }
    bool HasOwner() const { return owner_ != nullptr; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool IsRemoved() const { return removed_; }
    // What the draw list asks of every component of every object each frame, answered
    // without a dynamic_cast.
    virtual const Graphic* AsGraphic() const { return nullptr; }
    virtual const Canvas* AsCanvas() const { return nullptr; }
    virtual const Mask* AsMask() const { return nullptr; }
    virtual const PointerHandler* AsPointerHandler() const { return nullptr; }

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `seconds` of game time; InvokeRepeating then again every `rate`.
    void Invoke(std::function<void()> fn, float seconds);
    void InvokeRepeating(std::function<void()> fn, float seconds, float rate);
    void CancelInvoke();
    bool IsInvoking() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by a behaviour without an Update of its own, which the scene then
    // stops calling. An override must not call it.
    virtual void Update() { noOwnUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A named event of an animation clip playing on this object.
    virtual void OnAnimationEvent(const std::string& /*name*/) {}
    // The application lost (true) or regained (false) the foreground.
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    Behaviour() = default;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable delivered without a matching OnDisable
    bool removed_ = false;
    bool noOwnUpdate_ = false;
    uint64_t joinOrder_ = 0;  // when it joined the scene: the order Start calls follow
};

}  // namespace gt

#include "platform/scene/SceneObject.h"

namespace gt {
template <class T>
T* Behaviour::GetComponent() const {
    return owner_->GetComponent<T>();
}
// Inline: the frame loop asks it of every behaviour every frame.
inline bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_ && owner_->ActiveInHierarchy();
}
}  // namespace gt
