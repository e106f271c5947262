/*
 * Holds a character's bones and clips, and builds a ready-made character from built-in sprites.
 * Bones live in one list, linked by parent name; AddBone keeps parents ahead of children, and both
 * the path lookup here and the rig building rely on that order. Clips address bones by slash path,
 * so the bones must be in place before the paths for the clips are asked for. Lookups are linear
 * searches by name, and the first match wins.
 */
#include "platform/anim/SkeletonData.h"

#include "platform/core/Log.h"

namespace gt {

// Since the parent must already be listed, a bone cannot name itself or a later bone, so no cycle
// can form. Repeated names are accepted, but lookups then find only the first.
SkeletonData& SkeletonData::AddBone(BoneData bone) {
    if (!bone.parent.empty() && BoneIndex(bone.parent) < 0) {
        Log::Warnf("Skeleton '%s': bone '%s' names the unknown parent '%s'; hung at the top",
                   name_.c_str(), bone.name.c_str(), bone.parent.c_str());
        bone.parent.clear();
    }
    bones_.push_back(std::move(bone));
    return *this;
}

// A clip with a name already present takes the old one's place in the list; null is ignored.
// Entries that are already playing share ownership of the old clip and keep using it.
SkeletonData& SkeletonData::AddAnimation(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return *this;
    for (auto& a : animations_) {
        if (a->Name() == clip->Name()) {
            a = std::move(clip);
            return *this;
        }
    }
    animations_.push_back(std::move(clip));
    return *this;
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
    const int i = BoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

int SkeletonData::BoneIndex(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Climbs from the bone to the top, putting each parent in front: "ArmL" grows to "ShoulderL/ArmL"
// and ends as "Rig/Body/ShoulderL/ArmL". An unknown bone gives an empty string. The climb ends
// because every parent sits earlier in the list than its child.
std::string SkeletonData::PathOf(std::string_view bone) const {
    std::string path;
    for (const BoneData* b = FindBone(bone); b;
         b = b->parent.empty() ? nullptr : FindBone(b->parent)) {
        path = path.empty() ? b->name : b->name + "/" + path;
    }
    return path;
}

std::shared_ptr<const AnimationClip> SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_) {
        if (a->Name() == name) return a;
    }
    return nullptr;
}

namespace {

// The sign picks the target and the size sets the distance: -0.15 goes 15 % of the way to black,
// 0.45 goes 45 % to white. Alpha is restored, since the blend would otherwise pull it towards the
// target's.
Color Shade(Color c, float towardsWhite) {
    const Color target = towardsWhite >= 0 ? Color::White() : Color::Black();
    Color out = Color::Lerp(c, target, towardsWhite >= 0 ? towardsWhite : -towardsWhite);
    out.a = c.a;
    return out;
}

// Lists parents before children, as AddBone requires. Offsets are relative to the parent, so the
// head's centre is at 0.55 + 0.62 = 1.17 above the ground. Sizes affect only the bone's own
// sprite, not its children. The clips repeat some of these setup values, so moving the head or
// turning a shoulder here means changing their keys too.
void AddBones(SkeletonData& d, Color body, Color accent) {
    const Color ink{0.12f, 0.1f, 0.16f};
    const Color limb = Shade(body, -0.15f), foot = Shade(accent, -0.2f);
    // Small parts are discs: the rounded box's nine-slice corners need about a unit.
    const std::string disc = "builtin/circle", box = "builtin/roundrect";
    auto part = [&d](std::string name, std::string parent, std::string sprite, Color color,
                     Vec2 offset, Vec2 size, int order, float rotation = 0) {
        BoneData b;
        b.name = std::move(name);
        b.parent = std::move(parent);
        b.sprite = std::move(sprite);
        b.color = color;
        b.offset = offset;
        b.size = size;
        b.order = order;
        b.rotation = rotation;
        d.AddBone(std::move(b));
    };
    // Shadow and Rig hang side by side: the rig jumps and falls, the shadow stays put.
    part("Shadow", "", disc, {0, 0, 0, 0.25f}, {0, 0.02f}, {1.1f, 0.24f}, 0);
    // Draws nothing; its origin at ground level is the pivot when a clip tilts the whole figure.
    part("Rig", "", "", Color::White(), {0, 0}, {1, 1}, 0);
    part("FootL", "Rig", disc, foot, {-0.24f, 0.08f}, {0.34f, 0.18f}, 1);
    part("FootR", "Rig", disc, foot, {0.24f, 0.08f}, {0.34f, 0.18f}, 1);
    part("Body", "Rig", box, body, {0, 0.55f}, {0.95f, 0.85f}, 3);
    part("Belly", "Body", disc, Shade(body, 0.45f), {0, -0.08f}, {0.6f, 0.5f}, 4);
    // Arms hang from shoulder bones so that turning a shoulder swings the whole arm.
    part("ShoulderL", "Body", "", Color::White(), {-0.44f, 0.2f}, {1, 1}, 0, -10);
    // The arm is 0.5 tall and centred 0.22 below the shoulder, so its top reaches 0.03 above the
    // pivot. Order 2 puts it behind the body.
    part("ArmL", "ShoulderL", disc, limb, {0, -0.22f}, {0.2f, 0.5f}, 2);
    part("ShoulderR", "Body", "", Color::White(), {0.44f, 0.2f}, {1, 1}, 0, 10);
    part("ArmR", "ShoulderR", disc, limb, {0, -0.22f}, {0.2f, 0.5f}, 2);
    part("Head", "Body", disc, body, {0, 0.62f}, {0.88f, 0.8f}, 5);
    // Centred on the head's upper edge (half of 0.8) and ordered below the head, so only the part
    // above the head shows.
    part("Crest", "Head", disc, accent, {0, 0.4f}, {0.3f, 0.3f}, 4);
    part("EyeL", "Head", disc, Color::White(), {-0.18f, 0.06f}, {0.24f, 0.28f}, 6);
    part("PupilL", "EyeL", disc, ink, {0.02f, -0.02f}, {0.11f, 0.13f}, 7);
    part("EyeR", "Head", disc, Color::White(), {0.18f, 0.06f}, {0.24f, 0.28f}, 6);
    part("PupilR", "EyeR", disc, ink, {0.02f, -0.02f}, {0.11f, 0.13f}, 7);
    part("Mouth", "Head", disc, ink, {0, -0.2f}, {0.22f, 0.06f}, 6);
}

// Keys hold full local values, not offsets from the setup pose: the head's height moves around its
// setup value of 0.62. Every clip except "die" brings its curves back to their starting values, so
// the looping ones show no seam and the others end at rest. "die" reaches its final pose at 0.7 s
// and holds it until its event at 1.0 s.
void AddAnimations(SkeletonData& d, Color body) {
    const std::string rig = d.PathOf("Rig"), torso = d.PathOf("Body"), head = d.PathOf("Head");
    const std::string shoulderL = d.PathOf("ShoulderL"), shoulderR = d.PathOf("ShoulderR");
    const std::string eyeL = d.PathOf("EyeL"), eyeR = d.PathOf("EyeR");
    const std::string pupilL = d.PathOf("PupilL"), pupilR = d.PathOf("PupilR");
    const std::string mouth = d.PathOf("Mouth"), shadow = d.PathOf("Shadow");
    // The flash colour is fixed when the clips are built, as is the body colour that "hit" returns
    // to; recolouring the bones later does not change either.
    const Color hurt = Color::Lerp(body, {1, 0.3f, 0.3f}, 0.6f);

    // The eyes stay open until 1.0 s, then close and reopen within 0.1 s: one blink a loop.
    d.AddAnimation(AnimationClip::Builder("idle", 1.2f)
                       .Loop()
                       .ScaleY(torso, {{0, 1}, {0.6f, 1.04f}, {1.2f, 1}})
                       .ScaleX(torso, {{0, 1}, {0.6f, 0.98f}, {1.2f, 1}})
                       .PositionY(head, {{0, 0.62f}, {0.6f, 0.66f}, {1.2f, 0.62f}})
                       .Rotation(shoulderL, {{0, -10}, {0.6f, -15}, {1.2f, -10}})
                       .Rotation(shoulderR, {{0, 10}, {0.6f, 15}, {1.2f, 10}})
                       .ScaleY(eyeL, {{0, 1}, {1.0f, 1}, {1.05f, 0.1f}, {1.1f, 1}})
                       .ScaleY(eyeR, {{0, 1}, {1.0f, 1}, {1.05f, 0.1f}, {1.1f, 1}})
                       .Build());
    // Crouches until 0.12 s, peaks at 0.32 and lands at 0.55. The torso's width moves against its
    // height, so it seems to keep its volume as it squashes and stretches.
    d.AddAnimation(
        AnimationClip::Builder("matchMovement", 0.7f)
            .PositionY(rig, {{0, 0}, {0.12f, -0.06f}, {0.32f, 0.5f}, {0.55f, 0}})
            .ScaleY(torso, {{0, 1}, {0.12f, 0.84f}, {0.25f, 1.1f}, {0.55f, 0.9f}, {0.7f, 1}})
            .ScaleX(torso, {{0, 1}, {0.12f, 1.1f}, {0.25f, 0.94f}, {0.55f, 1.08f}, {0.7f, 1}})
            .Rotation(shoulderL, {{0, -10}, {0.2f, -150}, {0.5f, -150}, {0.7f, -10}})
            .Rotation(shoulderR, {{0, 10}, {0.2f, 150}, {0.5f, 150}, {0.7f, 10}})
            .ScaleY(mouth, {{0, 1}, {0.15f, 3}, {0.55f, 3}, {0.7f, 1}})
            .Build());
    // The blow lands within 0.06 s and the rest of the clip is recovery. The colour is back by 0.3
    // s, before the eyes reopen.
    d.AddAnimation(AnimationClip::Builder("hit", 0.45f)
                       .PositionX(rig, {{0, 0}, {0.06f, -0.22f}, {0.45f, 0}})
                       .Rotation(rig, {{0, 0}, {0.06f, 14}, {0.45f, 0}})
                       .Tint(torso, {{0, body}, {0.06f, hurt}, {0.3f, body}})
                       .Tint(head, {{0, body}, {0.06f, hurt}, {0.3f, body}})
                       .ScaleY(eyeL, {{0, 1}, {0.06f, 0.2f}, {0.35f, 0.2f}, {0.45f, 1}})
                       .ScaleY(eyeR, {{0, 1}, {0.06f, 0.2f}, {0.35f, 0.2f}, {0.45f, 1}})
                       .Build());
    // Draws back until 0.18 s, then lunges. "Strike" shares its time with the furthest forward
    // key, so move both together.
    d.AddAnimation(AnimationClip::Builder("attack", 0.6f)
                       .PositionX(rig, {{0, 0}, {0.18f, -0.14f}, {0.3f, 0.45f}, {0.6f, 0}})
                       .Rotation(rig, {{0, 0}, {0.18f, 8}, {0.3f, -10}, {0.6f, 0}})
                       .Rotation(shoulderR, {{0, 10}, {0.18f, 60}, {0.3f, -100}, {0.6f, 10}})
                       .Event(0.3f, "Strike")
                       .Build());
    // The pupils circle at 0.05 around the eye's centre; with their half width of 0.055 they reach
    // 0.105, inside the eye's 0.12.
    d.AddAnimation(
        AnimationClip::Builder("dizzy", 1.0f)
            .Loop()
            .Rotation(rig, {{0, 0}, {0.25f, 7}, {0.5f, 0}, {0.75f, -7}, {1, 0}})
            .PositionX(head, {{0, 0}, {0.25f, 0.05f}, {0.5f, 0}, {0.75f, -0.05f}, {1, 0}})
            // The pupils circle their eyes, half a turn apart.
            .PositionX(pupilL, {{0, 0.05f}, {0.25f, 0}, {0.5f, -0.05f}, {0.75f, 0}, {1, 0.05f}})
            .PositionY(pupilL, {{0, 0}, {0.25f, 0.05f}, {0.5f, 0}, {0.75f, -0.05f}, {1, 0}})
            .PositionX(pupilR, {{0, -0.05f}, {0.25f, 0}, {0.5f, 0.05f}, {0.75f, 0}, {1, -0.05f}})
            .PositionY(pupilR, {{0, 0}, {0.25f, -0.05f}, {0.5f, 0}, {0.75f, 0.05f}, {1, 0}})
            .Build());
    // Falls over backwards and lies on the ground, eyes shut.
    d.AddAnimation(AnimationClip::Builder("die", 1.0f)
                       .Rotation(rig, {{0, 0}, {0.15f, 10}, {0.7f, -90}})
                       .PositionY(rig, {{0, 0}, {0.15f, 0.25f}, {0.7f, 0.45f}})
                       .ScaleY(eyeL, {{0, 1}, {0.5f, 1}, {0.7f, 0.12f}})
                       .ScaleY(eyeR, {{0, 1}, {0.5f, 1}, {0.7f, 0.12f}})
                       .PositionX(shadow, {{0, 0}, {0.7f, 0.9f}})
                       .ScaleX(shadow, {{0, 1}, {0.7f, 1.6f}})
                       .Event(1.0f, "Dead")
                       .Build());
}

}  // namespace

// Bones go in first because the clips ask for their paths. Each call builds new data, so
// characters of the same colours can share one result.
std::shared_ptr<const SkeletonData> SkeletonData::SimpleCharacter(Color body, Color accent) {
    auto d = std::make_shared<SkeletonData>("SimpleCharacter");
    AddBones(*d, body, accent);
    AddAnimations(*d, body);
    return d;
}

}  // namespace gt
