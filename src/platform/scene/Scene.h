#pragma once
// The set of live objects. One Scene exists while the engine runs; loading another
// scene by name replaces every object that is not persistent (SceneManager).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace gt {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current() { return current_; }

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
    // Removal happens at the end of the frame (or after `seconds` of game time).
    void Destroy(SceneObject* obj, float seconds = 0);
    void Destroy(Behaviour* component);
    // First active object with this name, in creation order; null when none.
    SceneObject* Find(std::string_view name) const;
    // Survives scene loads; only root objects can be persistent.
    void MarkPersistent(SceneObject* obj);

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // While a tree is being built, Awake/OnEnable wait until the outermost build ends,
    // so a behaviour wakes with its whole tree (and the fields set on it) in place.
    void BeginConstruction() { ++constructing_; }
    void EndConstruction();

    // Frame phases, driven by the Engine.
    void StartPending();
    void UpdateAll();
    void RemoveDestroyed();
    void UnloadNonPersistent();
    void UnloadAll();
    void NotifyApplicationPause(bool paused);

private:
    friend class SceneObject;
    friend class Behaviour;

    void RegisterBehaviour(Behaviour* b);
    void WakeOrQueue(Behaviour* b);
    void Wake(Behaviour* b);
    void Activate(SceneObject* obj);    // subtree became active in the hierarchy
    void Deactivate(SceneObject* obj);  // subtree left the hierarchy
    void NotifyEnable(Behaviour* b);
    void NotifyDisable(Behaviour* b);
    void AddRoot(SceneObject* obj);
    void RemoveRoot(SceneObject* obj);
    void DestroyNow(SceneObject* obj);
    void RunDestroyHooks(SceneObject* obj);
    void DeleteTree(SceneObject* obj);
    void CompactBehaviours();

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null once removed
    // The same less those found to have no Update of their own (most graphics): the
    // frame's update walk does not visit what it would only call an empty hook on.
    std::vector<Behaviour*> updating_;
    // Most of updating_ sleeps on inactive pooled effects and panels. A pass notes where the
    // awake ones stand (indices into updating_); while nothing switches a behaviour on or
    // off, starts one or changes updating_ (`activity_` unchanged), the next pass visits
    // only those, in the same order.
    std::vector<uint32_t> awake_;
    uint64_t awakeAt_ = 0;             // activity_ when awake_ was last found to hold
    uint64_t activity_ = 1;            // counts switches on and off, starts, joins and compactions
    std::vector<Behaviour*> joining_;  // added this frame: join next frame
    // Behaviours switched on (OnEnable delivered) that have not started: the next frame
    // starts them in the order they joined the scene. Only being switched on makes one
    // ready, so the many behaviours of inactive pooled objects and panels cost nothing
    // while they wait.
    std::vector<Ref<Behaviour>> readyToStart_;
    uint64_t nextJoinOrder_ = 0;
    std::vector<Ref<Behaviour>> wakeQueue_;
    struct PendingDestroy {
        Ref<SceneObject> obj;
        Ref<Behaviour> component;
        double dueSteps;
    };
    std::vector<PendingDestroy> destroyQueue_;
    uint64_t nextCreationIndex_ = 1;
    int constructing_ = 0;
    bool removedSome_ = false;
    static inline Scene* current_ = nullptr;
};

// Conveniences on the current scene, for game code.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
void Destroy(SceneObject* obj, float seconds = 0);
void Destroy(Behaviour* component);
SceneObject* FindObject(std::string_view name);
void DontDestroyOnLoad(SceneObject* obj);

}  // namespace gt
