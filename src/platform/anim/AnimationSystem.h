#pragma once
// Advances every playing clip, skeleton track and tween once per frame (frame phase 6),
// firing clip events and tween completions. Owned by the Engine; components and the
// Tween functions reach it through Current().
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"

namespace gt {

class Animation;
class SkeletonAnimation;
class SceneObject;
class ActiveTween;

class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem* Current();

    void Advance();

    // The store behind Tween and TweenHandle. Ids grow with every tween, so a stale id
    // never names a newer tween.
    uint64_t AddTween(std::unique_ptr<ActiveTween> tween);
    ActiveTween* FindTween(uint64_t id);
    // Drops the tweens of `target` (and Value tweens owned by it); with `finish`, each
    // first jumps to its final value and fires its completion.
    void CancelTweens(const SceneObject* target, bool finish);
    void CancelTween(uint64_t id);
    bool HasTweens(const SceneObject* target) const;
    int TweenCount() const;

private:
    friend class Animation;
    friend class SkeletonAnimation;
    // Players join when they start playing and are dropped once they stop or go away.
    void Register(Animation* animation);
    void Register(SkeletonAnimation* skeleton);
    void AdvanceAnimations();
    void AdvanceSkeletons();
    void AdvanceTweens();

    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<SkeletonAnimation>> skeletons_;
    // Sorted by id. Tweens made while the list is walked wait in joining_ for next frame.
    std::vector<std::unique_ptr<ActiveTween>> tweens_;
    std::vector<std::unique_ptr<ActiveTween>> joining_;
    uint64_t nextTweenId_ = 1;
    bool walkingTweens_ = false;
    static inline AnimationSystem* current_ = nullptr;
};

}  // namespace gt
