/*
 * Steps clips, then skeletons, then tweens once a frame, and stores the tweens. Callbacks run in
 * the middle of these walks and may start or cancel things, so entries are only marked or emptied
 * during a walk and removed after it. Tweens added during the tween walk wait in a second list,
 * and lookups and cancels search both lists.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/anim/ActiveTween.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
bool ById(const std::unique_ptr<ActiveTween>& t, uint64_t id) {
    return t->id < id;
}

// The binary search relies on ascending ids. A dead tween can stay in the list until the next walk
// removes it, but it is reported as not found.
ActiveTween* FindIn(const std::vector<std::unique_ptr<ActiveTween>>& list, uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id, ById);
    return it != list.end() && (*it)->id == id && !(*it)->dead ? it->get() : nullptr;
}

bool Involves(const ActiveTween& t, const SceneObject* obj) {
    return !t.dead && t.target.Get() == obj;
}
}  // namespace

AnimationSystem::AnimationSystem() {
    assert(!current_ && "only one AnimationSystem may run at a time (the Engine owns it)");
    current_ = this;
}

AnimationSystem::~AnimationSystem() {
    if (current_ == this) current_ = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
    return current_;
}

void AnimationSystem::Advance() {
    AdvanceAnimations();
    AdvanceSkeletons();
    AdvanceTweens();
}

void AnimationSystem::Register(Animation* animation) {
    animations_.emplace_back(animation);
}
void AnimationSystem::Register(SkeletonAnimation* skeleton) {
    skeletons_.emplace_back(skeleton);
}

// Players that start during the walk are appended and wait for the next frame.
void AnimationSystem::AdvanceAnimations() {
    // The count is taken up front and entries are reached by index, because a clip event may
    // register another player and make the vector reallocate.
    const size_t count = animations_.size();
    for (size_t i = 0; i < count; ++i) {
        Animation* a = animations_[i].Get();
        if (a && a->AdvanceFrame()) continue;
        // The flag is cleared together with the entry, so it keeps matching the list.
        if (a) a->registered_ = false;
        animations_[i].Reset();
    }
    std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
}

void AnimationSystem::AdvanceSkeletons() {
    const size_t count = skeletons_.size();
    for (size_t i = 0; i < count; ++i) {
        SkeletonAnimation* s = skeletons_[i].Get();
        if (s && s->AdvanceFrame()) continue;
        if (s) s->registered_ = false;
        skeletons_[i].Reset();
    }
    std::erase_if(skeletons_, [](const Ref<SkeletonAnimation>& r) { return !r; });
}

void AnimationSystem::AdvanceTweens() {
    // Sends AddTween to joining_ for the length of the loop; growing tweens_ here would invalidate
    // the iterators of the walk.
    walkingTweens_ = true;
    const int64_t frame = Time::FrameCount();
    for (const auto& owned : tweens_) {
        ActiveTween& t = *owned;
        if (t.dead) continue;
        if (!t.TargetAlive()) {
            t.dead = true;
            continue;
        }
        // A tween stamped with the current frame takes its first step in the next one.
        if (t.createdFrame == frame) continue;
        // Time is counted in engine steps: one a frame, or half a step at time scale 0.5. At scale
        // 0 the tween waits where it is.
        const double steps = t.ignoreTimeScale ? 1.0 : Time::TimeScale();
        if (steps <= 0) continue;
        if (!t.Advance(steps)) continue;
        // Marked before its completion runs, so a callback that asks for tweens on this target no
        // longer finds this one.
        t.dead = true;
        // The value callback may have destroyed the target; then nobody hears of the end.
        std::function<void()> done = std::move(t.onComplete);
        if (done && t.TargetAlive()) done();
    }
    walkingTweens_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
    // Waiting tweens have higher ids than those already listed, so appending them keeps the order
    // FindIn needs. Those cancelled while waiting are dropped here.
    for (auto& t : joining_) {
        if (!t->dead) tweens_.push_back(std::move(t));
    }
    joining_.clear();
}

uint64_t AnimationSystem::AddTween(std::unique_ptr<ActiveTween> tween) {
    tween->id = nextTweenId_++;
    // The id is copied first because the tween is moved away before the return.
    const uint64_t id = tween->id;
    (walkingTweens_ ? joining_ : tweens_).push_back(std::move(tween));
    return id;
}

ActiveTween* AnimationSystem::FindTween(uint64_t id) {
    if (ActiveTween* t = FindIn(tweens_, id)) return t;
    return FindIn(joining_, id);
}

void AnimationSystem::CancelTween(uint64_t id) {
    // Only marks the tween: its completion is not called, and the walk frees it later.
    if (ActiveTween* t = FindTween(id)) t->dead = true;
}

void AnimationSystem::CancelTweens(const SceneObject* target, bool finish) {
    // Completions may start new tweens on the same object; those are not cancelled.
    std::vector<ActiveTween*> hit;
    for (auto* list : {&tweens_, &joining_}) {
        for (const auto& t : *list) {
            if (Involves(*t, target)) hit.push_back(t.get());
        }
    }
    // Every hit is marked before the first completion runs, so callbacks see them all as gone. The
    // raw pointers stay valid when a completion adds tweens, since the lists own them through
    // unique_ptr.
    for (ActiveTween* t : hit) t->dead = true;
    if (!finish) return;
    for (ActiveTween* t : hit) {
        if (!t->TargetAlive()) continue;
        t->Finish();
        // Taken out of the tween before the call, and the target is checked again because Finish
        // may have ended its life.
        std::function<void()> done = std::move(t->onComplete);
        if (done && t->TargetAlive()) done();
    }
}

bool AnimationSystem::HasTweens(const SceneObject* target) const {
    for (auto* list : {&tweens_, &joining_}) {
        for (const auto& t : *list) {
            if (Involves(*t, target)) return true;
        }
    }
    return false;
}

int AnimationSystem::TweenCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &joining_}) {
        for (const auto& t : *list) n += t->dead ? 0 : 1;
    }
    return n;
}

}  // namespace gt
