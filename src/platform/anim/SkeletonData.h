#pragma once
// The shape of a skeletal character: named bones (each a child object that may draw a
// sprite) in parent-first order, with their setup pose, and named animations that are
// AnimationClips addressing the bones by path from the character's object. Shared and
// immutable once built; a SkeletonAnimation builds the rig and plays the animations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace gt {

struct BoneData {
    std::string name;
    std::string parent;   // "" hangs the bone directly under the character's object
    std::string sprite;   // built-in or loaded sprite name; "" draws nothing
    SpriteRef spriteRef;  // takes precedence over `sprite` (art made at run time)
    Color color = Color::White();
    Vec2 offset;         // setup position under the parent
    Vec2 size{1, 1};     // drawn size in world units
    float rotation = 0;  // setup rotation, degrees
    int order = 0;       // draw order within the character; higher is on top
    bool active = true;
};

class SkeletonData {
public:
    explicit SkeletonData(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // A bone's parent must be added before it; a bone with an unknown parent is logged
    // and hung under the character's object instead.
    SkeletonData& AddBone(BoneData bone);
    SkeletonData& AddAnimation(std::shared_ptr<const AnimationClip> clip);

    const std::vector<BoneData>& Bones() const { return bones_; }
    const BoneData* FindBone(std::string_view name) const;
    int BoneIndex(std::string_view name) const;  // -1 when absent
    // The slash path of a bone from the character's object, for building clips.
    std::string PathOf(std::string_view bone) const;

    std::shared_ptr<const AnimationClip> FindAnimation(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& Animations() const {
        return animations_;
    }

    // A round little character drawn from built-in sprites, with the animations
    // "idle" (breathing, loops), "matchMovement" (a happy jump), "hit" (recoil),
    // "attack" (a lunge, event "Strike" at its peak), "dizzy" (sway, loops) and "die".
    static std::shared_ptr<const SkeletonData> SimpleCharacter(Color body, Color accent);

private:
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<std::shared_ptr<const AnimationClip>> animations_;
};

}  // namespace gt
