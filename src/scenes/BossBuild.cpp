/*
 * Builds three jointed bosses in code, along with the stages behind them, the glass that cracks
 * when they attack and the switch that opens the header onto them. BuildBosses makes the shared
 * scenery first, then runs each kBosses row through MakeBoss, which adds the bones and then the
 * clips that look those bones up by name. Each boss gets a BossIdentity with its clip names,
 * impact time and links to the shared scenery, is hidden, and joins BossPlayers in table order.
 * Clip keys are absolute local values, so a rest pose is written twice, in the bones function and
 * in the clips, and both must change together.
 */
#include "scenes/BossBuild.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/BossIdentity.h"
#include "play/CrackedGlass.h"
#include "play/EffectSpawner.h"
#include "scenes/RigBuild.h"
#include "scenes/UiBuild.h"

namespace gt::boss_build {
namespace {

using ClipPtr = std::shared_ptr<const AnimationClip>;
using rig::Joint;
using rig::Keys;
using rig::Part;
using rig::Wave;

// World draw order of the top area. The stage hides the jewels that drop in above the
// board (10) and their crash bursts (30); the effects that fly or rise into the window
// (41 and up, the boss's hits at 49) draw over the stage and the boss.
enum Sort { kStage = 31, kStageRays = 32, kStageKelp = 33, kStageBubbles = 34, kBossOrder = 35 };
// The stage pictures cover the header's 170 px; a boss stands 135 px below their top edge.
constexpr float kStageAboveStand = (135.f - 85.f) / 60.f;
// The cracked screen draws over the board and the header, under the panels (3).
constexpr int kCrackLayerOrder = 2;

// Red stays at 1 while green and blue drop to 0.42, so a tinted picture reddens but keeps its
// shading.
const Color kHurt{1, 0.42f, 0.42f, 1};

// --- rig building -------------------------------------------------------------------------

// The soft shadow on the sea floor, `width` across.
void AddShadow(SkeletonData& d, float width) {
    // The shadow has no parent, so it stays on the floor when a clip moves or scales Rig. A clip
    // that wants it to follow must key it too, as the crab's idle does with the same wave on both.
    BoneData shadow;
    shadow.name = "Shadow";
    shadow.sprite = "builtin/circle";
    shadow.color = {0.02f, 0.05f, 0.15f, 0.28f};
    shadow.offset = {0, -0.14f};
    // The height is a fixed share of the width: the crab's 1.15 gives an ellipse 0.184 high.
    shadow.size = {width, width * 0.16f};
    shadow.order = 0;
    d.AddBone(std::move(shadow));
}

// The stars that circle a dizzy boss's head, hidden until "dizzy" shows them.
void AddStars(SkeletonData& d, const std::string& headBone, Vec2 at) {
    // The joint hangs on the given bone, so the ring of stars sways and tilts with it. The star
    // names are looked up again in CircleStars, and the two must agree.
    Joint(d, "Stars", headBone, at);
    for (int i = 0; i < 3; ++i) {
        BoneData star;
        star.name = "Star" + std::to_string(i);
        star.parent = "Stars";
        star.sprite = "fx_ministar";
        star.size = {0.2f, 0.2f};
        // Above the order of every body part, the highest of which is the pufferfish's eyes at 6,
        // so a star is not hidden on the far side of its ellipse.
        star.order = 20;
        star.active = false;
        d.AddBone(std::move(star));
    }
}

// The three stars going round an ellipse, a third of a turn apart, for a `length` s loop.
AnimationClip::Builder& CircleStars(AnimationClip::Builder& b, const SkeletonData& d, float length,
                                    float radius) {
    // The quarter-turn shift between X and Y turns two plain swings into an ellipse, flattened to
    // 0.3 of its width: the crab's radius of 0.32 gives 0.096 up and down. The stars start at
    // phases 0, 1/3 and 2/3, so they stay evenly spread.
    for (int i = 0; i < 3; ++i) {
        // The lookup needs the bones AddStars made, so the bones function has to run before any
        // clip is built.
        const std::string path = d.PathOf("Star" + std::to_string(i));
        const float phase = i / 3.f;
        b.Curve(path, ClipProperty::Active, {{0, 1}});
        b.Curve(path, ClipProperty::PositionX, Wave(length, 0, radius, phase + 0.25f, 12));
        b.Curve(path, ClipProperty::PositionY, Wave(length, 0, radius * 0.3f, phase, 12));
        // One whole turn per loop ends on the angle it began with, so the repeat shows no jump.
        b.Curve(path, ClipProperty::Rotation, {{0, 0}, {length, -360}});
    }
    // Hands back the caller's own builder so that Build can follow directly. The parameter is a
    // non-const reference, which a fresh temporary cannot bind to; that is why callers keep the
    // builder in a named variable.
    return b;
}

// A red flash on the given bones.
AnimationClip::Builder& Flash(AnimationClip::Builder& b, const SkeletonData& d,
                              std::initializer_list<const char*> bones, float peak, float end) {
    for (const char* bone : bones) {
        // White at both ends leaves the picture in its own colours once the flash is over. The hit
        // clips pass 0.06 and 0.3, so the red peaks together with the squash and is gone before
        // the 0.45 s clip ends.
        b.Tint(d.PathOf(bone), {{0, Color::White()}, {peak, kHurt}, {end, Color::White()}});
    }
    return b;
}

// --- the crab -----------------------------------------------------------------------------

void CrabBones(SkeletonData& d) {
    // One factor scales all the crab's pictures, while the offsets are separate numbers, so
    // changing it alone pulls the parts away from their joints. The draw orders run shadow 0, eye
    // stalks 1, claws 2, shell 3, face 4, which tucks the stalks and the claw roots behind the
    // shell.
    const float k = 0.5f;
    AddShadow(d, 1.15f);
    // Carries everything except the shadow. Its height of -0.16 is also the first and last
    // PositionY key of the attack.
    Joint(d, "Rig", "", {0, -0.16f});
    Part(d, "Body", "Rig", "boss0_body", {256, 192}, k, {0, 0}, 3);
    // The claw sits at the shoulder's own origin, so the clips turn the shoulder and the claw
    // swings about that point. The rest angles of 32 and -32 come back as the first and last
    // shoulder keys of idle, hit and attack.
    Joint(d, "ShoulderL", "Body", {-0.4f, 0.2f}, 32);
    Part(d, "ClawL", "ShoulderL", "boss0_arm", {128, 128}, k, {0, 0}, 2);
    Joint(d, "ShoulderR", "Body", {0.4f, 0.2f}, -32);
    Part(d, "ClawR", "ShoulderR", "boss0_arm", {128, 128}, k, {0, 0}, 2);
    Part(d, "EyeL", "Body", "boss0_eye", {48, 96}, k, {-0.12f, 0.36f}, 1, 14);
    Part(d, "EyeR", "Body", "boss0_eye", {48, 96}, k, {0.12f, 0.36f}, 1, -14);
    Part(d, "Head", "Body", "boss0_head", {128, 96}, k, {0, 0.08f}, 4);
    // Hung on the shell rather than on Rig, the stars also follow the shell's own scaling, such as
    // the 0.94 height it keeps while dizzy.
    AddStars(d, "Body", {0, 0.78f});
}

// Hit and attack begin and end on the rest pose, for example 32 degrees on the left shoulder and
// -0.16 for the rig's height, so the switch from and to idle has no visible step. Dizzy is a loop
// with a pose of its own and does not start at rest.
void CrabAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), body = d.PathOf("Body"), head = d.PathOf("Head");
    const std::string sl = d.PathOf("ShoulderL"), sr = d.PathOf("ShoulderR");
    const std::string el = d.PathOf("EyeL"), er = d.PathOf("EyeR"), shadow = d.PathOf("Shadow");
    // Idle: a sideways shuffle, the shell breathing, claws snapping now and then.
    d.AddAnimation(
        AnimationClip::Builder("idle", 2.0f)
            .Loop()
            .Ambient()
            .Curve(rig, ClipProperty::PositionX, Wave(2.0f, 0, 0.06f))
            .Curve(shadow, ClipProperty::PositionX, Wave(2.0f, 0, 0.06f))
            .Curve(body, ClipProperty::ScaleY, Wave(2.0f, 1, 0.035f, 0, 8))
            .Curve(body, ClipProperty::ScaleX, Wave(2.0f, 1, -0.02f, 0, 8))
            .Rotation(
                sl,
                {{0, 32}, {0.5f, 32}, {0.6f, 44}, {0.7f, 30}, {0.8f, 44}, {1.0f, 32}, {2.0f, 32}})
            .Rotation(sr, {{0, -32},
                           {1.3f, -32},
                           {1.4f, -44},
                           {1.5f, -30},
                           {1.6f, -44},
                           {1.8f, -32},
                           {2.0f, -32}})
            .Curve(el, ClipProperty::Rotation, Wave(2.0f, 14, 6, 0.1f))
            .Curve(er, ClipProperty::Rotation, Wave(2.0f, -14, 6, 0.6f))
            .Curve(head, ClipProperty::PositionY, Wave(2.0f, 0.08f, 0.012f, 0.25f))
            .Build());
    // Hit: knocked flat, claws flung up, a red flash.
    auto hit = AnimationClip::Builder("hit", 0.45f);
    // Width grows as height shrinks, 1.16 against 0.8, so the shell looks squeezed rather than
    // smaller; the later 1.06 is a small overshoot before it settles. The eyes stay squashed until
    // 0.3 s, longer than the shell.
    hit.ScaleY(body, {{0, 1}, {0.06f, 0.8f}, {0.2f, 1.06f}, {0.45f, 1}})
        .ScaleX(body, {{0, 1}, {0.06f, 1.16f}, {0.2f, 0.96f}, {0.45f, 1}})
        .Rotation(sl, {{0, 32}, {0.08f, 70}, {0.45f, 32}})
        .Rotation(sr, {{0, -32}, {0.08f, -70}, {0.45f, -32}})
        .ScaleY(el, {{0, 1}, {0.06f, 0.7f}, {0.3f, 0.7f}, {0.45f, 1}})
        .ScaleY(er, {{0, 1}, {0.06f, 0.7f}, {0.3f, 0.7f}, {0.45f, 1}});
    d.AddAnimation(Flash(hit, d, {"Body", "Head", "ClawL", "ClawR"}, 0.06f, 0.3f).Build());
    // Attack: claws wound up high, then the whole crab lunges at the glass and pinches.
    d.AddAnimation(
        AnimationClip::Builder("attack", 1.0f)
            .Rotation(sl, {{0, 32}, {0.35f, -20}, {0.5f, 60}, {0.6f, 48}, {0.7f, 62}, {1.0f, 32}})
            .Rotation(sr,
                      {{0, -32}, {0.35f, 20}, {0.5f, -60}, {0.6f, -48}, {0.7f, -62}, {1.0f, -32}})
            .ScaleY(body, {{0, 1}, {0.35f, 1.1f}, {0.45f, 0.86f}, {0.6f, 1.04f}, {1.0f, 1}})
            .ScaleX(body, {{0, 1}, {0.35f, 0.94f}, {0.45f, 1.12f}, {0.6f, 0.98f}, {1.0f, 1}})
            .Scale(rig, {{0, 1}, {0.35f, 0.95f}, {0.5f, 1.3f}, {0.75f, 1.25f}, {1.0f, 1}})
            .PositionY(rig, {{0, -0.16f}, {0.35f, -0.12f}, {0.5f, -0.26f}, {1.0f, -0.16f}})
            .Rotation(el, {{0, 14}, {0.4f, 24}, {0.6f, 4}, {1.0f, 14}})
            .Rotation(er, {{0, -14}, {0.4f, -24}, {0.6f, -4}, {1.0f, -14}})
            .Build());
    // Dizzy: the shell sways, the claws hang limp and the stalks droop while stars go round.
    auto dizzy = AnimationClip::Builder("dizzy", 1.2f);
    // The claws swing around 95 and -95 degrees instead of 32 and -32, which lets them hang. Two
    // equal keys hold the shell at 0.94 of its height for the whole loop.
    dizzy.Loop()
        .Curve(rig, ClipProperty::Rotation, Wave(1.2f, 0, 7))
        .Curve(head, ClipProperty::PositionX, Wave(1.2f, 0, 0.03f, 0.25f))
        .Curve(sl, ClipProperty::Rotation, Wave(1.2f, 95, 8))
        .Curve(sr, ClipProperty::Rotation, Wave(1.2f, -95, 8))
        .Curve(el, ClipProperty::Rotation, Wave(1.2f, 40, 14))
        .Curve(er, ClipProperty::Rotation, Wave(1.2f, -40, 14, 0.5f))
        .ScaleY(body, {{0, 0.94f}, {1.2f, 0.94f}});
    // The length passed here has to equal the clip's 1.2 s, otherwise the stars would not be back
    // at their start when the clip repeats.
    d.AddAnimation(CircleStars(dizzy, d, 1.2f, 0.32f).Build());
}

// --- the pufferfish -----------------------------------------------------------------------

void PufferBones(SkeletonData& d) {
    // The body takes the full factor and the fins 0.7 of it, 0.406. Moving k alone resizes the
    // pictures but leaves the offsets where they are.
    const float k = 0.58f;
    AddShadow(d, 0.9f);
    // The rig rests half a unit up while the shadow stays near the floor, which makes the fish
    // float. Idle and attack repeat this 0.5 in their height keys.
    Joint(d, "Rig", "", {0, 0.5f});
    // The fins hang on Rig and not on Body, so the body's puffing does not stretch them; they move
    // only with the rig and their own curves.
    Part(d, "FinL", "Rig", "boss1_arm", {96, 96}, k * 0.7f, {-0.4f, -0.06f}, 1, 78);
    Part(d, "FinR", "Rig", "boss1_arm", {96, 96}, k * 0.7f, {0.36f, -0.1f}, 1, -78);
    Part(d, "Body", "Rig", "boss1_body", {224, 224}, k, {0, 0}, 3);
    // As a child of the body the face grows with it, and the eyes below it grow in turn.
    Part(d, "Head", "Body", "boss1_head", {128, 96}, k, {-0.06f, -0.06f}, 5);
    // The eyes sit between the face's brows and its blush.
    Part(d, "EyeL", "Head", "boss1_eye", {64, 64}, k * 0.6f, {-0.127f, 0.05f}, 6, -8);
    Part(d, "EyeR", "Head", "boss1_eye", {64, 64}, k * 0.6f, {0.127f, 0.05f}, 6, 8);
    AddStars(d, "Body", {0, 0.62f});
}

void PufferAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), body = d.PathOf("Body");
    const std::string fl = d.PathOf("FinL"), fr = d.PathOf("FinR"), shadow = d.PathOf("Shadow");
    const std::string el = d.PathOf("EyeL"), er = d.PathOf("EyeR");
    // Idle: floating up and down, puffing a little, fins fluttering, a blink.
    d.AddAnimation(AnimationClip::Builder("idle", 1.6f)
                       .Loop()
                       .Ambient()
                       .Curve(rig, ClipProperty::PositionY, Wave(1.6f, 0.5f, 0.06f))
                       .Curve(shadow, ClipProperty::ScaleX, Wave(1.6f, 1, -0.12f))
                       .Curve(body, ClipProperty::ScaleX, Wave(1.6f, 1, 0.03f, 0.25f))
                       .Curve(body, ClipProperty::ScaleY, Wave(1.6f, 1, 0.03f, 0.25f))
                       .Curve(fl, ClipProperty::Rotation, Wave(1.6f, 78, 14, 0, 8, 4))
                       .Curve(fr, ClipProperty::Rotation, Wave(1.6f, -78, 14, 0.5f, 8, 4))
                       .ScaleY(el, {{0, 1}, {1.35f, 1}, {1.42f, 0.1f}, {1.5f, 1}})
                       .ScaleY(er, {{0, 1}, {1.35f, 1}, {1.42f, 0.1f}, {1.5f, 1}})
                       .Build());
    // Hit: squashed sideways and knocked back, with a red flash.
    auto hit = AnimationClip::Builder("hit", 0.45f);
    // The rig slides 0.12 sideways and tips 10 degrees in the same 0.06 s in which the body is
    // squashed, so the blow reads as one push. All the curves come back to rest at 0.45 s.
    hit.ScaleX(body, {{0, 1}, {0.06f, 1.18f}, {0.2f, 0.95f}, {0.45f, 1}})
        .ScaleY(body, {{0, 1}, {0.06f, 0.84f}, {0.2f, 1.04f}, {0.45f, 1}})
        .PositionX(rig, {{0, 0}, {0.06f, 0.12f}, {0.45f, 0}})
        .Rotation(rig, {{0, 0}, {0.06f, -10}, {0.45f, 0}})
        .ScaleY(el, {{0, 1}, {0.06f, 0.4f}, {0.3f, 0.4f}, {0.45f, 1}})
        .ScaleY(er, {{0, 1}, {0.06f, 0.4f}, {0.3f, 0.4f}, {0.45f, 1}});
    d.AddAnimation(Flash(hit, d, {"Body", "Head"}, 0.06f, 0.3f).Build());
    // Attack: blows itself up to twice its size and rams the glass, spikes first.
    d.AddAnimation(
        AnimationClip::Builder("attack", 1.1f)
            .Scale(body,
                   {{0, 1}, {0.4f, 1.28f}, {0.5f, 1.2f}, {0.55f, 1.32f}, {0.8f, 1.25f}, {1.1f, 1}})
            .Scale(rig, {{0, 1}, {0.4f, 0.92f}, {0.55f, 1.22f}, {0.8f, 1.15f}, {1.1f, 1}})
            .PositionY(rig, {{0, 0.5f}, {0.4f, 0.58f}, {0.55f, 0.42f}, {1.1f, 0.5f}})
            .Rotation(rig, {{0, 0}, {0.4f, 6}, {0.55f, -4}, {1.1f, 0}})
            .Curve(fl, ClipProperty::Rotation, Wave(0.55f, 78, 30, 0, 8))
            .Curve(fr, ClipProperty::Rotation, Wave(0.55f, -78, 30, 0.5f, 8))
            .Scale(el, {{0, 1}, {0.4f, 1.2f}, {0.55f, 1.3f}, {1.1f, 1}})
            .Scale(er, {{0, 1}, {0.4f, 1.2f}, {0.55f, 1.3f}, {1.1f, 1}})
            .Build());
    // Dizzy: deflated, tipped over and drifting, eyes rolling.
    auto dizzy = AnimationClip::Builder("dizzy", 1.4f);
    // The fish hangs at 0.42 instead of 0.5 and leans 14 degrees, swinging between 4 and 24. The
    // eyes turn a full circle in opposite directions, so each ends the loop where it began.
    dizzy.Loop()
        .Curve(rig, ClipProperty::Rotation, Wave(1.4f, 14, 10))
        .Curve(rig, ClipProperty::PositionY, Wave(1.4f, 0.42f, 0.04f, 0.25f))
        .Scale(body, {{0, 0.9f}, {1.4f, 0.9f}})
        .Rotation(el, {{0, 0}, {1.4f, 360}})
        .Rotation(er, {{0, 0}, {1.4f, -360}})
        .Curve(fl, ClipProperty::Rotation, Wave(1.4f, 110, 10))
        .Curve(fr, ClipProperty::Rotation, Wave(1.4f, -110, 10, 0.5f));
    d.AddAnimation(CircleStars(dizzy, d, 1.4f, 0.3f).Build());
}

// --- the octopus --------------------------------------------------------------------------

constexpr const char* kTentacles[] = {"ArmBL", "ArmBR", "ArmFL", "ArmFR"};
// Rest angles in degrees, matched by index with kTentacles. The clips also read meaning from them:
// a negative angle marks the left side, and index 2 and up marks the front pair. Reordering either
// table alone gives tentacles the wrong pose.
constexpr float kTentacleRest[] = {-28, 28, -62, 62};

void OctopusBones(SkeletonData& d) {
    const float k = 0.42f;
    AddShadow(d, 1.2f);
    Joint(d, "Rig", "", {0, -0.1f});
    // The hip lifts the whole octopus above the rig's origin. Idle bobs it around this same 0.36
    // and dizzy rocks it, which moves the tentacles, skirt and head as one.
    Joint(d, "Hip", "Rig", {0, 0.36f});
    // The back pair hangs behind the skirt, the front pair spreads out in front of it.
    Part(d, "ArmBL", "Hip", "boss2_arm", {96, 224}, k * 0.8f, {-0.14f, 0.02f}, 1, kTentacleRest[0]);
    Part(d, "ArmBR", "Hip", "boss2_arm", {96, 224}, k * 0.8f, {0.14f, 0.02f}, 1, kTentacleRest[1]);
    Part(d, "Skirt", "Hip", "boss2_body", {224, 160}, k, {0, 0.1f}, 2);
    // Order 3 lies over the skirt at 2 but under the head at 4, so the roots of the front pair
    // disappear behind the dome.
    Part(d, "ArmFL", "Hip", "boss2_arm", {96, 224}, k * 0.85f, {-0.2f, -0.06f}, 3,
         kTentacleRest[2]);
    Part(d, "ArmFR", "Hip", "boss2_arm", {96, 224}, k * 0.85f, {0.2f, -0.06f}, 3, kTentacleRest[3]);
    Part(d, "Head", "Hip", "boss2_head", {224, 224}, k, {0, -0.04f}, 4);
    Part(d, "EyeL", "Head", "boss2_eye", {64, 64}, k, {-0.16f, 0.42f}, 5);
    Part(d, "EyeR", "Head", "boss2_eye", {64, 64}, k, {0.16f, 0.42f}, 5);
    AddStars(d, "Head", {0, 0.86f});
}

void OctopusAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), head = d.PathOf("Head"), hip = d.PathOf("Hip");
    const std::string el = d.PathOf("EyeL"), er = d.PathOf("EyeR");
    // Filled in kTentacles order, so arms[i] and kTentacleRest[i] belong to the same tentacle in
    // all the loops below.
    std::vector<std::string> arms;
    for (const char* a : kTentacles) arms.push_back(d.PathOf(a));
    // Idle: the dome breathes and the tentacles undulate, each a little behind the last.
    auto idle = AnimationClip::Builder("idle", 2.0f);
    idle.Loop()
        .Ambient()
        .Curve(head, ClipProperty::ScaleY, Wave(2.0f, 1, 0.05f))
        .Curve(head, ClipProperty::ScaleX, Wave(2.0f, 1, -0.025f))
        .Curve(hip, ClipProperty::PositionY, Wave(2.0f, 0.36f, 0.025f, 0.1f))
        .ScaleY(el, {{0, 1}, {1.7f, 1}, {1.77f, 0.1f}, {1.85f, 1}})
        .ScaleY(er, {{0, 1}, {1.7f, 1}, {1.77f, 0.1f}, {1.85f, 1}});
    // The phase is a fraction of a cycle: 0, 0.2, 0.4 and 0.6, which spaces neighbouring tentacles
    // 0.4 s apart in the 2 s loop.
    for (int i = 0; i < 4; ++i) {
        idle.Curve(arms[i], ClipProperty::Rotation, Wave(2.0f, kTentacleRest[i], 9, 0.2f * i));
    }
    d.AddAnimation(idle.Build());
    // Hit: the dome squashes and the tentacles flare out, with a red flash.
    auto hit = AnimationClip::Builder("hit", 0.45f);
    hit.ScaleY(head, {{0, 1}, {0.06f, 0.8f}, {0.2f, 1.06f}, {0.45f, 1}})
        .ScaleX(head, {{0, 1}, {0.06f, 1.15f}, {0.2f, 0.97f}, {0.45f, 1}})
        .ScaleY(el, {{0, 1}, {0.06f, 0.3f}, {0.3f, 0.3f}, {0.45f, 1}})
        .ScaleY(er, {{0, 1}, {0.06f, 0.3f}, {0.3f, 0.3f}, {0.45f, 1}});
    for (int i = 0; i < 4; ++i) {
        // Pushes each tentacle 20 degrees further out on its own side: -28 becomes -48 and 62
        // becomes 82.
        const float rest = kTentacleRest[i], out = rest + (rest < 0 ? -20.f : 20.f);
        hit.Rotation(arms[i], {{0, rest}, {0.08f, out}, {0.45f, rest}});
    }
    d.AddAnimation(
        Flash(hit, d, {"Head", "Skirt", "ArmFL", "ArmFR", "ArmBL", "ArmBR"}, 0.06f, 0.3f).Build());
    // Attack: rears up with the front tentacles raised, then slaps them onto the glass.
    auto attack = AnimationClip::Builder("attack", 1.0f);
    // The dome stretches to 1.14 while rearing and flattens to 0.88 at 0.5 s, just as the rig
    // reaches its largest scale. That key is the breakTime given in kBosses.
    attack.ScaleY(head, {{0, 1}, {0.35f, 1.14f}, {0.5f, 0.88f}, {0.7f, 1.03f}, {1.0f, 1}})
        .Scale(rig, {{0, 1}, {0.35f, 0.94f}, {0.5f, 1.28f}, {0.75f, 1.22f}, {1.0f, 1}})
        .PositionY(rig, {{0, -0.1f}, {0.35f, 0.02f}, {0.5f, -0.22f}, {1.0f, -0.1f}})
        .Scale(el, {{0, 1}, {0.35f, 1.25f}, {0.6f, 1.25f}, {1.0f, 1}})
        .Scale(er, {{0, 1}, {0.35f, 1.25f}, {0.6f, 1.25f}, {1.0f, 1}});
    for (int i = 0; i < 4; ++i) {
        const float rest = kTentacleRest[i], side = rest < 0 ? -1.f : 1.f;
        // The front pair goes up to 150 degrees on its own side and comes down to 20, near the
        // middle of the glass. The back pair only spreads by 25, from -28 to -53 for ArmBL, and is
        // back at rest for the slap.
        const float up = i >= 2 ? side * 150 : rest + side * 25, slap = i >= 2 ? side * 20 : rest;
        attack.Rotation(arms[i],
                        {{0, rest}, {0.35f, up}, {0.5f, slap}, {0.75f, slap}, {1.0f, rest}});
    }
    d.AddAnimation(attack.Build());
    // Dizzy: the dome wobbles, the tentacles hang limp and the eyes roll.
    auto dizzy = AnimationClip::Builder("dizzy", 1.3f);
    dizzy.Loop()
        .Curve(hip, ClipProperty::Rotation, Wave(1.3f, 0, 9))
        .Curve(head, ClipProperty::PositionX, Wave(1.3f, 0, 0.04f, 0.25f))
        .Rotation(el, {{0, 0}, {1.3f, 360}})
        .Rotation(er, {{0, 0}, {1.3f, 360}})
        .ScaleY(head, {{0, 0.93f}, {1.3f, 0.93f}});
    for (int i = 0; i < 4; ++i) {
        // The front pair droops outward, -62 to -77.5, and the back pair closes in, -28 to -16.8.
        // Each then sways 5 degrees around that angle.
        const float limp = kTentacleRest[i] * (i >= 2 ? 1.25f : 0.6f);
        dizzy.Curve(arms[i], ClipProperty::Rotation, Wave(1.3f, limp, 5, 0.25f * i));
    }
    d.AddAnimation(CircleStars(dizzy, d, 1.3f, 0.34f).Build());
}

// --- the bosses ---------------------------------------------------------------------------

using RigPart = void (*)(SkeletonData&);

// One row per boss. The bones function must run before the animations function, which resolves
// bone names to paths.
struct BossDesign {
    const char* name;
    RigPart bones;
    RigPart animations;
    float scale;          // of the whole boss in the window
    float breakTime;      // the attack's moment of impact
    const char* stage;    // its still stage, or null for the animated shallows
    const char* flipped;  // the bone on the left that mirrors its right-hand twin, or null
};

// The row index becomes the boss number and its place in BossPlayers, so inserting or reordering
// rows renumbers the bosses. Each breakTime repeats by hand the time at which that boss's attack
// clip scales the rig to its peak: 0.5 s for the crab and octopus, 0.55 s for the pufferfish.
// Retiming a clip means changing it here as well.
const BossDesign kBosses[] = {
    {"Crab", CrabBones, CrabAnimations, 1.25f, 0.5f, nullptr, "ClawL"},
    {"Pufferfish", PufferBones, PufferAnimations, 1.15f, 0.55f, "boss_stage1", "FinL"},
    {"Octopus", OctopusBones, OctopusAnimations, 1.25f, 0.5f, "boss_stage2", nullptr},
};

SkeletonAnimation* MakeBoss(SceneObject* parent, const BossDesign& design, int number) {
    auto data = std::make_shared<SkeletonData>(design.name);
    design.bones(*data);
    design.animations(*data);
    SceneObject* obj = CreateObject("Boss" + std::to_string(number), parent);
    obj->SetLocalScale({design.scale, design.scale, 1});
    auto* skel = obj->AddComponent<SkeletonAnimation>();
    skel->SetSkeleton(data);
    skel->SetSortingOrder(kBossOrder);
    // Both sides use the same picture, so the left one is mirrored on its renderer. The bone's
    // object is asked for only after SetSkeleton has given the component its skeleton. The octopus
    // has null here and skips the step.
    if (SceneObject* b = design.flipped ? skel->Bone(design.flipped) : nullptr) {
        if (auto* r = b->GetComponent<SpriteRenderer>()) r->flipX = true;
    }
    skel->SetAnimation(0, "idle", true);
    auto* id = obj->AddComponent<BossIdentity>();
    id->BossNumber = number;
    // The three rigs name their clips alike, which is why these can be fixed strings. They have to
    // match the names passed to the clip builders.
    id->bossIdle = "idle";
    id->bossHit = "hit";
    id->bossAttack = "attack";
    id->bossDizzy = "dizzy";
    id->BreakTime = design.breakTime;
    // A row without a still stage means the animated one: true for the crab, which then gets no
    // backgrondSprite, and false for the other two.
    id->AnimatedBG = design.stage == nullptr;
    if (design.stage) id->backgrondSprite = Sprites::Get(design.stage);
    return skel;
}

// --- the stages ---------------------------------------------------------------------------

SpriteRenderer* AddSprite(SceneObject* o, const std::string& sprite, int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingOrder = order;
    return r;
}

// The crab's sunlit shallows: the still sea, two light rays breathing, kelp swaying at
// both sides of the window and bubbles rising past it.
SceneObject* MakeShallows(SceneObject* parent) {
    SceneObject* root = CreateObject("ShallowsStage", parent);
    AddSprite(root, "boss_stage0", kStage);
    auto clip = AnimationClip::Builder("Shallows", 6.0f);
    clip.Loop().Ambient();
    // Each row is an x position and a phase. Half a cycle apart, one ray brightens while the other
    // fades, with alpha between 0.4 and 1.
    const float rays[][2] = {{-1.3f, 0}, {1.5f, 0.5f}};
    for (int i = 0; i < 2; ++i) {
        SceneObject* ray = CreateObject("Ray" + std::to_string(i), root);
        ray->SetLocalPosition({rays[i][0], 1.42f, 0});
        AddSprite(ray, "boss_rays", kStageRays);
        // The curve finds its target by the child's name, relative to the root that holds the
        // Animation. Renaming or reparenting a ray breaks that link.
        clip.Curve(ray->Name(), ClipProperty::Alpha, Wave(6.0f, 0.7f, 0.3f, rays[i][1]));
    }
    // Each row is x, scale and phase; no two phases are equal, so the weeds do not sway in step.
    const float kelp[][3] = {{-1.02f, 0.62f, 0},    {-0.84f, 0.48f, 0.35f}, {0.9f, 0.58f, 0.6f},
                             {1.06f, 0.44f, 0.15f}, {-2.7f, 0.7f, 0.4f},    {2.9f, 0.66f, 0.8f}};
    for (int i = 0; i < 6; ++i) {
        SceneObject* weed = CreateObject("Kelp" + std::to_string(i), root);
        // The stage's origin lies 0.833 above the boss's stand, so subtracting that and a further
        // 0.12 puts the kelp at -0.953, a little below the level the boss stands on.
        weed->SetLocalPosition({kelp[i][0], -kStageAboveStand - 0.12f, 0});
        weed->SetLocalScale({kelp[i][1], kelp[i][1], 1});
        AddSprite(weed, "boss_kelp", kStageKelp);
        clip.Curve(weed->Name(), ClipProperty::Rotation, Wave(3.0f, 0, 6, kelp[i][2]));
    }
    const rig::Bubble bubbles[] = {{-0.9f, 0.5f, 0},    {-0.7f, 0.35f, 0.55f}, {0.8f, 0.45f, 0.3f},
                                   {0.95f, 0.3f, 0.8f}, {-2.2f, 0.5f, 0.2f},   {2.4f, 0.4f, 0.65f}};
    // Writes the bubbles' curves into the same builder, so it has to come before clip.Build(). Its
    // first number equals the clip's 6 s length.
    rig::AddBubbles(root, clip, bubbles, {6.0f, -0.9f, 1.5f, 2.0f, 0.05f}, kStageBubbles);
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(clip.Build());
    anim->playAutomatically = true;
    return root;
}

// The cracked screen and its layer, hidden until an attack lands.
SceneObject* MakeCrackScreen() {
    // Built on the first call and shared by later ones. The empty path means the object holding
    // the Animation, here the picture itself. It springs from 1.06 through 0.99 to its full size,
    // then fades between 0.6 and 0.8 s.
    static const ClipPtr jolt = AnimationClip::Builder("Crack", EffectSpawner::CRACK_TIME)
                                    .Scale("", {{0, 1.06f}, {0.08f, 0.99f}, {0.16f, 1}})
                                    .Alpha("", {{0, 0.6f}, {0.04f, 1}, {0.6f, 1}, {0.8f, 0}})
                                    .Build();
    SceneObject* layer = ui::MakeCanvas("CrackLayer", kCrackLayerOrder);
    UIImage* image = ui::MakeImage("CrackedGlass", layer, "fx_glass_crack", {0, 0}, {480, 800});
    // Stretches the picture over the whole layer, so the 480 by 800 given above does not limit it
    // on other screen shapes.
    image->Owner().GetComponent<RectTransform>()->fillParent = true;
    // Lets touches pass through the cracks to what lies under them.
    image->raycastTarget = false;
    auto* crack = image->Owner().AddComponent<CrackedGlass>();
    for (const char* s :
         {"fx_glass_crack", "fx_glass_crack1", "fx_glass_crack2", "fx_glass_crack3"}) {
        crack->CrackedGlasses.push_back(Sprites::Get(s));
    }
    auto* anim = image->Owner().AddComponent<Animation>();
    anim->AddClip(jolt);
    anim->playAutomatically = true;
    // Picture and layer are switched off separately, so showing the crack takes both. Only the
    // picture is returned; the layer is its parent.
    image->Owner().SetActive(false);
    layer->SetActive(false);
    return &image->Owner();
}

// While the health bar shows, the header opens its window onto the boss.
class HeaderWindow : public Behaviour {
public:
    // The three fields are filled in by OpenHeaderWhileShown after the component is added. An
    // OnEnable that comes before that finds no header and does nothing.
    Ref<UIImage> header;
    SpriteRef window;
    SpriteRef closed;

    void OnEnable() override {
        if (header) header->sprite = window;
    }
    void OnDisable() override {
        if (header) header->sprite = closed;
    }
};

// Puts the switch on the health bar's own object, so showing or hiding the bar is what swaps the
// picture. Without a bar, a TopPanel or an image on it, the header is left as it is.
void OpenHeaderWhileShown(SceneObject* slider, SceneObject* topUi) {
    SceneObject* panel = topUi ? topUi->FindChild("TopPanel") : nullptr;
    UIImage* header = panel ? panel->GetComponent<UIImage>() : nullptr;
    if (!slider || !header) return;
    auto* w = slider->AddComponent<HeaderWindow>();
    w->header = header;
    w->window = Sprites::Get("top_panel_window");
    // Remembers the picture the header has at this moment, so this must run while the right closed
    // picture is showing. If OpenRoundWindow has already changed the same panel, the round window
    // is what comes back when the bar hides.
    w->closed = header->sprite;
}

}  // namespace

// The stage and the bosses hang on separate roots that share one scale, so a resized header keeps
// them lined up.
void BuildBosses(EffectSpawner& effects, Place header, SceneObject* topUi) {
    const Vec3 stand{header.stand.x, header.stand.y, 0};
    const Vec3 scale{header.scale, header.scale, 1};
    effects.bossHitPoint = stand.xy();
    SceneObject* stage = CreateObject("BossStage");
    // The offset is multiplied by the scale because the root's own position is not scaled by it.
    // At scale 1 and a stand height of 4.418 the stage's middle is at about 5.251.
    stage->SetLocalPosition({stand.x, stand.y + kStageAboveStand * header.scale, 0});
    stage->SetLocalScale(scale);
    SceneObject* shallows = MakeShallows(stage);
    shallows->SetActive(false);
    SceneObject* still = CreateObject("StaticStage", stage);
    // Only the first picture: each boss with a still stage carries its own in backgrondSprite,
    // boss_stage2 for the octopus.
    AddSprite(still, "boss_stage1", kStage);
    still->SetActive(false);
    SceneObject* crack = MakeCrackScreen();

    SceneObject* bosses = CreateObject("Bosses");
    bosses->SetLocalPosition(stand);
    bosses->SetLocalScale(scale);
    // Drops entries from an earlier build, so that an index here always equals the boss number.
    effects.BossPlayers.clear();
    for (int i = 0; i < static_cast<int>(std::size(kBosses)); ++i) {
        SkeletonAnimation* skel = MakeBoss(bosses, kBosses[i], i);
        auto* id = skel->Owner().GetComponent<BossIdentity>();
        // All bosses point at the same crack, shallows and still stage. There is one set of
        // scenery, so two bosses cannot show different stages at once.
        id->CrackedGlass = crack;
        id->TopBackground = shallows;
        id->staticBackgroundObject = still;
        skel->Owner().SetActive(false);
        effects.BossPlayers.push_back(skel);
    }
    OpenHeaderWhileShown(effects.sliderObject.Get(), topUi);
}

}  // namespace gt::boss_build
