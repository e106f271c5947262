/*
 * Owns the scene's objects and drives their behaviours from waking to destruction. A registered
 * behaviour waits in joining_, is woken at once or when construction ends, and lines up in
 * readyToStart_; StartPending then moves it into the lists that UpdateAll and the pause notice
 * walk. Destruction has two steps: hooks run and removed_ is set first, and CompactBehaviours
 * frees the memory later, so plain pointers held during hooks stay usable. The counter activity_
 * goes up whenever the set or positions of awake behaviours may have changed, which makes
 * UpdateAll rebuild its list.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"

namespace gt {
namespace {
template <class Fn>
void ForEachInTree(SceneObject* root, Fn&& fn) {
    fn(root);
    // Hooks may add children; walk a copy so the walk stays well defined.
    std::vector<SceneObject*> children = root->Children();
    for (SceneObject* c : children) ForEachInTree(c, fn);
}

// A snapshot, so a hook that adds a component does not disturb the loop of the caller.
std::vector<Behaviour*> ComponentList(SceneObject* obj) {
    std::vector<Behaviour*> out;
    for (const auto& c : obj->Components()) out.push_back(c.get());
    return out;
}
}  // namespace

Scene::Scene() {
    assert(!current_ && "only one Scene may exist at a time");
    current_ = this;
}

Scene::~Scene() {
    // Runs while current_ is still set, so destroy hooks can reach this scene through the free
    // functions.
    UnloadAll();
    if (current_ == this) current_ = nullptr;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.emplace_back(new SceneObject(*this, std::move(name), nextCreationIndex_++));
    SceneObject* obj = objects_.back().get();
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
        parent->NoteChange();
        // Taken over directly, without hooks, because a new object has no behaviours yet to
        // notify.
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    return obj;
}

SceneObject* Scene::Instantiate(const Template& t, SceneObject* parent) {
    return t.Instantiate(parent);
}

void Scene::Destroy(SceneObject* obj, float seconds) {
    if (!obj || obj->removed_) return;
    // Only an immediate destroy is flagged now; a delayed one counts as pending once its hooks
    // run. A 2 second delay asked for at game step 100 falls due at 220.
    if (seconds <= 0) obj->pendingDestroy_ = true;
    destroyQueue_.push_back({obj, nullptr, Time::GameSteps() + Time::StepsFor(seconds)});
}

void Scene::Destroy(Behaviour* component) {
    if (!component || component->removed_) return;
    destroyQueue_.push_back({nullptr, component, Time::GameSteps()});
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->removed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

void Scene::MarkPersistent(SceneObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    obj->persistent_ = true;
}

void Scene::AddRoot(SceneObject* obj) {
    roots_.push_back(obj);
}
void Scene::RemoveRoot(SceneObject* obj) {
    std::erase(roots_, obj);
}

void Scene::RegisterBehaviour(Behaviour* b) {
    // Kept apart from the walked lists until StartPending, so adding a component from a hook does
    // not alter a list being walked.
    joining_.push_back(b);
    b->joinOrder_ = nextJoinOrder_++;
    if (b->owner_->ActiveInHierarchy()) WakeOrQueue(b);
}

void Scene::WakeOrQueue(Behaviour* b) {
    if (constructing_ > 0) {
        // During construction the hooks are held back, so Awake does not see a half-built tree.
        wakeQueue_.emplace_back(b);
    } else {
        Wake(b);
    }
}

void Scene::Wake(Behaviour* b) {
    if (b->removed_ || !b->owner_->ActiveInHierarchy()) return;
    if (!b->awoken_) {
        // Awake runs once and needs only an active object: a disabled behaviour gets it too, but
        // no OnEnable.
        b->awoken_ = true;
        b->Awake();
    }
    NotifyEnable(b);
}

void Scene::NotifyEnable(Behaviour* b) {
    // Awake may have switched the object or the behaviour off again.
    if (b->removed_ || !b->enabled_ || b->enabledNotified_ || !b->owner_->ActiveInHierarchy())
        return;
    // Set before the hook, so an OnEnable that disables its own behaviour gets the matching
    // OnDisable.
    b->enabledNotified_ = true;
    if (!b->started_) readyToStart_.emplace_back(b);
    b->OnEnable();
}

void Scene::NotifyDisable(Behaviour* b) {
    if (!b->enabledNotified_) return;
    b->enabledNotified_ = false;
    b->OnDisable();
}

void Scene::EndConstruction() {
    assert(constructing_ > 0 && "EndConstruction without BeginConstruction");
    // Constructions nest, and only the outermost end wakes the queue. It is moved out first
    // because an Awake may construct more objects and queue again.
    if (--constructing_ > 0) return;
    std::vector<Ref<Behaviour>> queue = std::move(wakeQueue_);
    wakeQueue_.clear();
    for (const auto& ref : queue) {
        if (Behaviour* b = ref.Get()) Wake(b);
    }
}

void Scene::Activate(SceneObject* obj) {
    ForEachInTree(obj, [this](SceneObject* o) {
        // A descendant switched off by itself stays asleep although its parent came alive.
        if (!o->ActiveInHierarchy()) return;
        for (Behaviour* b : ComponentList(o)) WakeOrQueue(b);
    });
}

void Scene::Deactivate(SceneObject* obj) {
    RoutineScheduler* routines = RoutineScheduler::Current();
    ForEachInTree(obj, [&](SceneObject* o) {
        for (Behaviour* b : ComponentList(o)) {
            NotifyDisable(b);
            // Routines end with deactivation, while delayed calls go on until cancelled or the
            // owner is destroyed.
            if (routines) routines->StopAll(b);
        }
    });
}

// Say 3, 5 and 7 are ready and the next join number is 8. If the Start of 5 enables 4 and 6, then
// 6 still runs before 7, while 4 waits for the next frame, as does a newcomer numbered 8.
void Scene::StartPending() {
    behaviours_.insert(behaviours_.end(), joining_.begin(), joining_.end());
    updating_.insert(updating_.end(), joining_.begin(), joining_.end());
    if (!joining_.empty()) ++activity_;
    joining_.clear();
    if (readyToStart_.empty()) return;
    // In the order they joined the scene; a behaviour switched off and on again is ready
    // twice, and starts once.
    std::map<uint64_t, Ref<Behaviour>> turns;
    const uint64_t joinedBefore = nextJoinOrder_;
    std::vector<Ref<Behaviour>> later;
    const auto takeReady = [&](uint64_t after) {
        for (Ref<Behaviour>& ref : readyToStart_) {
            const Behaviour* b = ref.Get();
            if (!b) continue;
            // A Start hook may switch on others that joined before this pass: those still
            // to come in it start in it; those it has passed, and those that joined since,
            // start next frame.
            if (b->joinOrder_ >= after && b->joinOrder_ < joinedBefore) {
                turns.emplace(b->joinOrder_, std::move(ref));
            } else {
                later.push_back(std::move(ref));
            }
        }
        readyToStart_.clear();
    };
    takeReady(0);
    while (!turns.empty()) {
        // A copy, because the next line erases the map node.
        const auto [order, ref] = *turns.begin();
        turns.erase(turns.begin());
        Behaviour* b = ref.Get();
        if (!b || b->removed_ || b->started_) continue;
        // One that was switched off in the meantime is dropped here; being enabled again puts it
        // back in line, since it has not started.
        if (b->awoken_ && b->IsActiveAndEnabled()) {
            b->started_ = true;
            ++activity_;
            b->Start();
            takeReady(order + 1);
        }
    }
    // The last takeReady emptied readyToStart_, so nothing is overwritten.
    readyToStart_ = std::move(later);
}

// Uses awake_, the indices found awake by an earlier full pass, as long as activity_ has not moved
// since; otherwise it walks everything and records a new list.
void Scene::UpdateAll() {
    const size_t count = updating_.size();
    const uint64_t activityBefore = activity_;
    bool foundEmpty = false;
    const auto update = [&](Behaviour* b) {
        if (!b->started_ || !b->IsActiveAndEnabled()) return false;
        b->Update();
        foundEmpty |= b->noOwnUpdate_;
        return true;
    };
    // Without a switch since the last pass only the behaviours awake then can be awake
    // now. Once an Update switches one, the rest of the pass looks at every behaviour
    // after it, as a pass without the list does.
    size_t from = 0;
    if (awakeAt_ == activity_) {
        from = count;
        for (uint32_t i : awake_) {
            update(updating_[i]);
            if (activity_ != activityBefore) {
                // With awake_ holding 1 and 4, an Update of 1 that enables 3 continues the plain
                // walk at 2, so 3 is updated in this pass and 4 is not missed.
                from = i + 1;
                break;
            }
        }
    } else {
        awake_.clear();
    }
    const bool listing = from == 0;
    for (size_t i = from; i < count; ++i) {
        if (update(updating_[i]) && listing) awake_.push_back(static_cast<uint32_t>(i));
    }
    // A list taken or used while Updates switched others is not the one the next pass
    // would find.
    if (activity_ == activityBefore) awakeAt_ = activity_;
    if (foundEmpty) {
        // They leave updating_ only; behaviours_ keeps them for application pause notices.
        std::erase_if(updating_, [](Behaviour* b) { return b->noOwnUpdate_; });
        ++activity_;  // the walk's indices moved
    }
}

void Scene::RunDestroyHooks(SceneObject* root) {
    RoutineScheduler* routines = RoutineScheduler::Current();
    ForEachInTree(root, [&](SceneObject* o) {
        if (o->removed_) return;
        // Set before any hook, so a hook that destroys this object again has no effect.
        o->removed_ = true;
        o->pendingDestroy_ = true;
        removedSome_ = true;
        for (Behaviour* b : ComponentList(o)) {
            if (b->removed_) continue;
            NotifyDisable(b);
            if (b->awoken_) b->OnDestroy();
            // Comes after the hooks, so whatever they scheduled is dropped as well.
            if (routines) routines->ForgetOwner(b);
            b->removed_ = true;
            removedSome_ = true;
        }
    });
}

// Hooks run while the parent link is still intact. Only the top object is unlinked; its
// descendants stay attached to it until all are freed together.
void Scene::DestroyNow(SceneObject* obj) {
    if (obj->removed_) return;
    RunDestroyHooks(obj);
    removedSome_ = true;
    if (obj->parent_) {
        obj->parent_->NoteChange();
        std::erase(obj->parent_->children_, obj);
        obj->parent_ = nullptr;
    } else {
        RemoveRoot(obj);
    }
}

void Scene::RemoveDestroyed() {
    // Hooks may destroy more objects; those go in the same phase, a few rounds at most.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        const double now = Time::GameSteps() + 1e-9;
        // Due entries are moved out before any hook runs, because hooks may push to destroyQueue_.
        std::erase_if(destroyQueue_, [&](const PendingDestroy& p) {
            if (p.dueSteps > now) return false;
            due.push_back(p);
            return true;
        });
        if (due.empty()) break;
        for (const auto& p : due) {
            if (SceneObject* o = p.obj.Get()) DestroyNow(o);
            // If the component's object was just destroyed too, removed_ is already set and its
            // hooks do not run twice.
            if (Behaviour* b = p.component.Get(); b && !b->removed_) {
                NotifyDisable(b);
                if (b->awoken_) b->OnDestroy();
                if (RoutineScheduler* r = RoutineScheduler::Current()) r->ForgetOwner(b);
                b->removed_ = true;
                if (b->owner_) b->owner_->NoteChange();
                removedSome_ = true;
            }
        }
    }
    CompactBehaviours();
}

void Scene::CompactBehaviours() {
    if (!removedSome_) return;
    removedSome_ = false;
    auto removed = [](Behaviour* b) { return b->removed_; };
    // The plain pointer lists are purged first: the test reads removed_, and the erases further
    // down free the behaviours. wakeQueue_ and readyToStart_ hold Refs, which turn empty by
    // themselves.
    std::erase_if(behaviours_, removed);
    std::erase_if(updating_, removed);
    ++activity_;  // the walk's indices moved
    std::erase_if(joining_, removed);
    // Detached components of live objects go first, then whole objects.
    for (const auto& o : objects_) {
        if (!o->removed_) {
            std::erase_if(o->components_, [](const auto& c) { return c->removed_; });
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

void Scene::UnloadNonPersistent() {
    // A copy, since DestroyNow erases from roots_. Roots created by the hooks are not in it and
    // survive.
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) {
        if (!r->persistent_) DestroyNow(r);
    }
    removedSome_ = true;
    CompactBehaviours();
}

void Scene::UnloadAll() {
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) DestroyNow(r);
    destroyQueue_.clear();
    removedSome_ = true;
    CompactBehaviours();
}

void Scene::NotifyApplicationPause(bool paused) {
    // Behaviours that StartPending has not yet taken in are not told.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    // Needs a current scene, whereas Destroy, FindObject and DontDestroyOnLoad quietly do nothing
    // without one.
    return Scene::Current()->CreateObject(std::move(name), parent);
}
SceneObject* Instantiate(const Template& t, SceneObject* parent) {
    return t.Instantiate(parent);
}
void Destroy(SceneObject* obj, float seconds) {
    if (Scene* s = Scene::Current()) s->Destroy(obj, seconds);
}
void Destroy(Behaviour* component) {
    if (Scene* s = Scene::Current()) s->Destroy(component);
}
SceneObject* FindObject(std::string_view name) {
    Scene* s = Scene::Current();
    return s ? s->Find(name) : nullptr;
}
void DontDestroyOnLoad(SceneObject* obj) {
    if (Scene* s = Scene::Current()) s->MarkPersistent(obj);
}

}  // namespace gt
