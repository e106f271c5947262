/*
 * Builds the four sea creatures that live in the header's round window, with the little sea behind
 * them. BuildCharacters makes the backdrop and a shared parent, then passes each kCharacters row
 * to MakeCharacter, which adds the bones first and then the clips that look them up by name. The
 * clip names go into NormalPlayerProperties by role: idle, match, win and lose. Backdrop and
 * creatures are left hidden and handed to the spawner, while the header gets its round picture at
 * once. Clip keys are absolute local values, so a rest pose changed in a bones function must be
 * changed in its clips too.
 */
#include "scenes/CharacterBuild.h"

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
#include "platform/render/ui/UIImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"
#include "play/NormalPlayerProperties.h"
#include "scenes/RigBuild.h"

namespace gt::character_build {
namespace {

using rig::Joint;
using rig::Keys;
using rig::Part;
using rig::Wave;

// World draw order in the window: the little sea covers the jewels that wait above the
// board (10) and their crash bursts (30), as a boss's stage does; the effects that fly
// into the header (41 and up) draw over the character.
enum Sort { kStage = 31, kStageBubbles = 32, kCharacter = 35 };
// The sea floor of the backdrop, below the window's centre, where the shadows fall.
constexpr float kFloorBelowCentre = 0.62f;
// Where a character floats: a little above the window's centre.
constexpr float kStandAboveCentre = 0.04f;

// --- rig building (as the bosses are built) -----------------------------------------------

// An eye, with its happy twin (shut tight with joy) hidden behind it until a clip shows it.
void Eye(SkeletonData& d, const std::string& name, const std::string& parent, float k, Vec2 offset,
         int order) {
    // Both pictures share place, size and draw order, so swapping them does not shift the face.
    // The twin's size is worked out by hand from its 48 pixels: the fish's factor of 0.702 gives
    // about 0.263.
    Part(d, name, parent, "hero_eye", {48, 48}, k, offset, order);
    BoneData happy;
    // Beam finds the twin by this suffix, so each eye that Beam handles has to be made through
    // this function.
    happy.name = name + "Happy";
    happy.parent = parent;
    happy.sprite = "hero_eye_happy";
    happy.size = {48.f / 128 * k, 48.f / 128 * k};
    happy.offset = offset;
    happy.order = order;
    happy.active = false;
    d.AddBone(std::move(happy));
}

// The soft shadow on the window's sea floor, `width` across, `below` the character.
void AddShadow(SkeletonData& d, float width, float below) {
    // Without a parent the shadow stays on the floor while Rig jumps or turns. The clips narrow it
    // separately as the creature rises. Callers pass 0.62 plus 0.04, because a creature floats
    // 0.04 above the window's centre and the floor is 0.62 below it.
    BoneData shadow;
    shadow.name = "Shadow";
    shadow.sprite = "builtin/circle";
    shadow.color = {0.02f, 0.08f, 0.2f, 0.3f};
    shadow.offset = {0, -below};
    shadow.size = {width, width * 0.18f};
    shadow.order = 0;
    d.AddBone(std::move(shadow));
}

// A blink at `at` seconds on both eyes.
AnimationClip::Builder& Blink(AnimationClip::Builder& b, const SkeletonData& d, float length,
                              float at) {
    for (const char* eye : {"EyeL", "EyeR", "Eye"}) {
        // The list covers both kinds of face: the jellyfish has EyeL and EyeR, the others a single
        // Eye. Names the skeleton lacks are skipped before PathOf is asked for them.
        if (d.BoneIndex(eye) < 0) continue;
        // The lid is nearly shut 0.06 s after `at` and open again at 0.14. For keys in rising
        // order `at` plus 0.14 has to stay below `length`; the fish's 1.2 gives 1.34 of 1.6 s.
        b.Curve(d.PathOf(eye), ClipProperty::ScaleY,
                Keys{{0, 1}, {at, 1}, {at + 0.06f, 0.12f}, {at + 0.14f, 1}, {length, 1}});
    }
    return b;
}

// Eyes shut tight with joy from `from` to `to` seconds, or all the time when `to` is 0.
AnimationClip::Builder& Beam(AnimationClip::Builder& b, const SkeletonData& d, float from = 0,
                             float to = 0) {
    for (const char* eye : {"EyeL", "EyeR", "Eye"}) {
        if (d.BoneIndex(eye) < 0) continue;
        const std::string open = d.PathOf(eye), shut = d.PathOf(std::string(eye) + "Happy");
        // The win loops leave both times out and get a single key per eye, so the happy eyes stay
        // for the whole loop.
        if (to <= 0) {
            b.Active(open, {{0, 0}});
            b.Active(shut, {{0, 1}});
        } else {
            // The two curves switch at the same times with opposite values, so one picture takes
            // over exactly where the other leaves. The match clips use 0.08 to 0.8 s and end with
            // open eyes, ready for idle.
            b.Active(open, {{0, 1}, {from, 0}, {to, 1}});
            b.Active(shut, {{0, 0}, {from, 1}, {to, 0}});
        }
    }
    return b;
}

// Eyes half shut with sorrow from `from` to `to` seconds, back by `end`.
AnimationClip::Builder& Squint(AnimationClip::Builder& b, const SkeletonData& d, float from,
                               float to, float end, float amount) {
    for (const char* eye : {"EyeL", "EyeR", "Eye"}) {
        if (d.BoneIndex(eye) < 0) continue;
        b.Curve(d.PathOf(eye), ClipProperty::ScaleY,
                Keys{{0, 1}, {from, amount}, {to, amount}, {end, 1}});
    }
    return b;
}

// --- the fish: a happy somersault --------------------------------------------------------

void FishBones(SkeletonData& d) {
    // The tail, top fin, body, side fin and eye have orders 1, 2, 3, 5 and 6, so the tail and top
    // fin slip behind the body and the side fin lies on it.
    const float k = 0.9f;
    AddShadow(d, 0.9f, kFloorBelowCentre + kStandAboveCentre);
    Joint(d, "Rig", "", {0.04f, 0});
    Part(d, "Tail", "Rig", "hero0_tail", {80, 104}, k, {-0.37f, -0.01f}, 1);
    Part(d, "TopFin", "Rig", "hero0_top", {96, 56}, k * 0.85f, {-0.08f, 0.29f}, 2);
    Part(d, "Body", "Rig", "hero0_body", {176, 128}, k, {0, 0}, 3);
    // A child of the body, so it follows the body's squash, unlike the tail and top fin, which
    // hang on Rig. Its rest angle of -25 is the centre of its waves and the first key of "sink".
    Part(d, "Fin", "Body", "hero0_fin", {64, 40}, k, {0.02f, -0.13f}, 5, -25);
    Eye(d, "Eye", "Body", k * 0.78f, {0.25f, 0.1f}, 6);
}

// The names of the four clips are repeated in the fish's kCharacters row, and a clip renamed here
// must be renamed there. The other creatures follow the same pattern.
void FishAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), body = d.PathOf("Body"), tail = d.PathOf("Tail");
    const std::string top = d.PathOf("TopFin"), fin = d.PathOf("Fin"), shadow = d.PathOf("Shadow");
    auto idle = AnimationClip::Builder("swim", 1.6f);
    idle.Loop()
        .Ambient()
        .Curve(rig, ClipProperty::PositionY, Wave(1.6f, 0, 0.05f))
        .Curve(rig, ClipProperty::Rotation, Wave(1.6f, 0, 3, 0.25f))
        .Curve(shadow, ClipProperty::ScaleX, Wave(1.6f, 1, -0.1f))
        .Curve(tail, ClipProperty::Rotation, Wave(1.6f, 0, 14, 0, 8, 2))
        .Curve(top, ClipProperty::Rotation, Wave(1.6f, 0, 5, 0.2f))
        .Curve(fin, ClipProperty::Rotation, Wave(1.6f, -25, 16, 0.1f, 8, 2));
    d.AddAnimation(Blink(idle, d, 1.6f, 1.2f).Build());

    // A dip and an 8 degree lean back wind up the jump, then the rig turns to 360 by 0.62 s and
    // stays there. As 360 looks the same as 0, the fish is upright when idle takes over. The body
    // squashes to 0.9 at 0.78 s, just after landing.
    auto match = AnimationClip::Builder("flip", 0.9f);
    match
        .PositionY(rig,
                   {{0, 0}, {0.12f, -0.05f}, {0.4f, 0.24f}, {0.7f, 0}, {0.8f, -0.03f}, {0.9f, 0}})
        .Rotation(rig, {{0, 0}, {0.12f, -8}, {0.62f, 360}, {0.9f, 360}})
        .ScaleY(body, {{0, 1}, {0.12f, 0.86f}, {0.3f, 1.06f}, {0.7f, 1}, {0.78f, 0.9f}, {0.9f, 1}})
        .Curve(tail, ClipProperty::Rotation, Wave(0.9f, 0, 26, 0, 6, 4))
        .Curve(fin, ClipProperty::Rotation, Wave(0.9f, -25, 30, 0, 6, 3))
        .ScaleX(shadow, {{0, 1}, {0.4f, 0.6f}, {0.7f, 1}});
    d.AddAnimation(Beam(match, d, 0.08f, 0.8f).Build());

    // The height swings 0.06 around 0.06, between 0 and 0.12, so the dance never drops below the
    // resting height.
    auto win = AnimationClip::Builder("wiggle", 0.8f);
    win.Loop()
        .Curve(rig, ClipProperty::Rotation, Wave(0.8f, 0, 12))
        .Curve(rig, ClipProperty::PositionY, Wave(0.8f, 0.06f, 0.06f, 0, 8, 2))
        .Curve(tail, ClipProperty::Rotation, Wave(0.8f, 0, 24, 0, 6, 3))
        .Curve(fin, ClipProperty::Rotation, Wave(0.8f, -25, 30, 0.5f, 6, 2));
    d.AddAnimation(Beam(win, d).Build());

    // Not a loop and without a way back: the last keys leave the fish 0.22 lower and tipped by 18
    // degrees. The other lose clips end in a changed pose in the same way.
    auto lose = AnimationClip::Builder("sink", 1.2f);
    lose.PositionY(rig, {{0, 0}, {1.2f, -0.22f}})
        .Rotation(rig, {{0, 0}, {1.2f, -18}})
        .Rotation(tail, {{0, 0}, {0.3f, 8}, {0.6f, -4}, {1.2f, -10}})
        .Rotation(top, {{0, 0}, {1.2f, -10}})
        .Rotation(fin, {{0, -25}, {1.2f, -60}});
    d.AddAnimation(Squint(lose, d, 0.4f, 1.2f, 1.2f, 0.55f).Build());
}

// --- the turtle: a hop with its flippers waving -------------------------------------------

void TurtleBones(SkeletonData& d) {
    const float k = 0.8f;
    AddShadow(d, 1.0f, kFloorBelowCentre + kStandAboveCentre);
    Joint(d, "Rig", "", {-0.08f, 0.04f});
    // The far flipper has the lowest order, behind the head and shell, and is turned to 205
    // degrees to point backwards; the near one lies over the shell with order 5. Both use the same
    // picture.
    Part(d, "FlipperB", "Rig", "hero1_flipper", {72, 40}, k * 0.85f, {-0.3f, -0.2f}, 0, 205);
    Part(d, "Head", "Rig", "hero1_head", {96, 80}, k, {0.43f, -0.08f}, 2);
    // Hung on the head, so the eye moves and shrinks with it when the turtle hides.
    Eye(d, "Eye", "Head", k * 0.7f, {0.33f, 0.1f}, 3);
    // The shell's order of 4 is above the head's 2 and the eye's 3. "hide" depends on this: the
    // head slides in behind the shell instead of across it.
    Part(d, "Shell", "Rig", "hero1_shell", {176, 128}, k, {0, 0}, 4);
    Part(d, "FlipperF", "Rig", "hero1_flipper", {72, 40}, k, {0.24f, -0.24f}, 5, -30);
}

void TurtleAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), head = d.PathOf("Head"), shell = d.PathOf("Shell");
    const std::string ff = d.PathOf("FlipperF"), fb = d.PathOf("FlipperB");
    const std::string shadow = d.PathOf("Shadow");
    auto idle = AnimationClip::Builder("paddle", 2.0f);
    idle.Loop()
        .Ambient()
        .Curve(rig, ClipProperty::PositionY, Wave(2.0f, 0.04f, 0.04f))
        .Curve(shadow, ClipProperty::ScaleX, Wave(2.0f, 1, -0.08f))
        .Curve(ff, ClipProperty::Rotation, Wave(2.0f, -30, 24, 0, 8, 2))
        .Curve(fb, ClipProperty::Rotation, Wave(2.0f, 205, 18, 0.5f, 8, 2))
        .Curve(head, ClipProperty::Rotation, Wave(2.0f, 0, 6, 0.1f))
        .Curve(shell, ClipProperty::ScaleY, Wave(2.0f, 1, 0.02f, 0.25f));
    d.AddAnimation(Blink(idle, d, 2.0f, 1.5f).Build());

    // The flippers wave around 10 and 180 degrees rather than their rest angles of -30 and 205,
    // which lifts them for the hop; the near one swings between -35 and 55. The shadow is at its
    // narrowest, 0.6, at 0.38 s, when the rig is highest.
    auto match = AnimationClip::Builder("hop", 0.9f);
    match
        .PositionY(rig, {{0, 0.04f},
                         {0.12f, -0.02f},
                         {0.38f, 0.26f},
                         {0.68f, 0.04f},
                         {0.78f, 0.0f},
                         {0.9f, 0.04f}})
        .Rotation(rig, {{0, 0}, {0.38f, 10}, {0.68f, -4}, {0.9f, 0}})
        .ScaleY(shell,
                {{0, 1}, {0.12f, 0.88f}, {0.3f, 1.05f}, {0.68f, 1}, {0.76f, 0.92f}, {0.9f, 1}})
        .Rotation(head, {{0, 0}, {0.2f, 22}, {0.7f, 22}, {0.9f, 0}})
        .Curve(ff, ClipProperty::Rotation, Wave(0.9f, 10, 45, 0, 6, 3))
        .Curve(fb, ClipProperty::Rotation, Wave(0.9f, 180, 35, 0.5f, 6, 3))
        .ScaleX(shadow, {{0, 1}, {0.38f, 0.6f}, {0.68f, 1}});
    d.AddAnimation(Beam(match, d, 0.08f, 0.8f).Build());

    // The head is held at 20 degrees by two equal keys, so it stays raised while the body bobs and
    // the flippers beat.
    auto win = AnimationClip::Builder("cheer", 0.7f);
    win.Loop()
        .Curve(rig, ClipProperty::PositionY, Wave(0.7f, 0.1f, 0.08f))
        .Curve(ff, ClipProperty::Rotation, Wave(0.7f, 20, 40, 0, 6, 2))
        .Curve(fb, ClipProperty::Rotation, Wave(0.7f, 170, 30, 0.5f, 6, 2))
        .Rotation(head, {{0, 20}, {0.7f, 20}});
    d.AddAnimation(Beam(win, d).Build());

    // Lose: the head goes back into the shell and the flippers tuck in.
    auto lose = AnimationClip::Builder("hide", 1.0f);
    // The head starts at the 0.43 set in TurtleBones and moves to 0.2 while shrinking to 0.8. Each
    // flipper turns 40 degrees, -30 to -70 and 205 to 245. All this is done by 0.4 s and then
    // held, while the rig goes on sinking for the full second.
    lose.PositionX(head, {{0, 0.43f}, {0.4f, 0.2f}, {1.0f, 0.2f}})
        .Scale(head, {{0, 1}, {0.4f, 0.8f}, {1.0f, 0.8f}})
        .Rotation(ff, {{0, -30}, {0.4f, -70}, {1.0f, -70}})
        .Rotation(fb, {{0, 205}, {0.4f, 245}, {1.0f, 245}})
        .PositionY(rig, {{0, 0.04f}, {1.0f, -0.14f}});
    d.AddAnimation(Squint(lose, d, 0.3f, 1.0f, 1.0f, 0.5f).Build());
}

// --- the seahorse: a twirl ----------------------------------------------------------------

void SeahorseBones(SkeletonData& d) {
    const float k = 0.85f;
    AddShadow(d, 0.6f, kFloorBelowCentre + kStandAboveCentre);
    Joint(d, "Rig", "", {0, 0.02f});
    // Hung on Rig beside the body, so the fin keeps its size when the body breathes or droops, and
    // drawn behind it with order 1.
    Part(d, "Fin", "Rig", "hero2_fin", {48, 64}, k, {0.2f, -0.02f}, 1, 5);
    Part(d, "Body", "Rig", "hero2_body", {112, 176}, k, {0, 0}, 3);
    Eye(d, "Eye", "Body", k * 0.62f, {0.03f, 0.36f}, 5);
}

void SeahorseAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), body = d.PathOf("Body"), fin = d.PathOf("Fin");
    const std::string shadow = d.PathOf("Shadow");
    auto idle = AnimationClip::Builder("bob", 2.0f);
    idle.Loop()
        .Ambient()
        .Curve(rig, ClipProperty::PositionY, Wave(2.0f, 0.02f, 0.07f))
        .Curve(rig, ClipProperty::Rotation, Wave(2.0f, 0, 4, 0.3f))
        .Curve(shadow, ClipProperty::ScaleX, Wave(2.0f, 1, -0.15f))
        .Curve(fin, ClipProperty::Rotation, Wave(2.0f, 5, 22, 0, 6, 6))
        .Curve(body, ClipProperty::ScaleY, Wave(2.0f, 1, 0.02f, 0.25f));
    d.AddAnimation(Blink(idle, d, 2.0f, 0.9f).Build());

    // A full turn about its own axis, seen from the front: the picture narrows to
    // nothing, shows its mirror and comes back.
    auto match = AnimationClip::Builder("twirl", 0.9f);
    // The scale is on Rig, so body, fin and eye turn as one, while the shadow outside it keeps its
    // own curve. The picture passes through zero width between 0.16 and 0.2 s and again between
    // 0.56 and 0.6 s; those short gaps keep the paper-thin moment brief. At 0.4 s, the top of the
    // rise, it is a full mirror image.
    match
        .ScaleX(rig, {{0, 1},
                      {0.16f, 0.45f},
                      {0.2f, -0.45f},
                      {0.4f, -1},
                      {0.56f, -0.45f},
                      {0.6f, 0.45f},
                      {0.8f, 1},
                      {0.9f, 1}})
        .PositionY(rig, {{0, 0.02f}, {0.4f, 0.22f}, {0.8f, 0.02f}, {0.9f, 0.02f}})
        .Rotation(rig, {{0, 0}, {0.4f, -8}, {0.8f, 0}})
        .Curve(fin, ClipProperty::Rotation, Wave(0.9f, 5, 30, 0, 4, 6))
        .ScaleX(shadow, {{0, 1}, {0.4f, 0.6f}, {0.8f, 1}});
    d.AddAnimation(Beam(match, d, 0.08f, 0.8f).Build());

    auto win = AnimationClip::Builder("sway", 1.0f);
    win.Loop()
        .Curve(rig, ClipProperty::Rotation, Wave(1.0f, 0, 12))
        .Curve(rig, ClipProperty::PositionY, Wave(1.0f, 0.1f, 0.06f, 0, 8, 2))
        .Curve(fin, ClipProperty::Rotation, Wave(1.0f, 5, 30, 0, 4, 6));
    d.AddAnimation(Beam(win, d).Build());

    // Slower than the match clip and ending low: the body tips 16 degrees and loses 6 percent of
    // its height while the fin falls from 5 to -30.
    auto lose = AnimationClip::Builder("droop", 1.2f);
    lose.Rotation(rig, {{0, 0}, {1.2f, 16}})
        .PositionY(rig, {{0, 0.02f}, {1.2f, -0.16f}})
        .ScaleY(body, {{0, 1}, {1.2f, 0.94f}})
        .Rotation(fin, {{0, 5}, {1.2f, -30}});
    d.AddAnimation(Squint(lose, d, 0.4f, 1.2f, 1.2f, 0.55f).Build());
}

// --- the jellyfish: a squash and a bounce -------------------------------------------------

constexpr const char* kTentacles[] = {"Tentacle0", "Tentacle1", "Tentacle2", "Tentacle3"};
// Matched by index with kTentacles and kTentacleRest; changing the count means changing all three
// and the loops that run to 4.
constexpr float kTentacleX[] = {-0.22f, -0.075f, 0.075f, 0.22f};
// Degrees, mirrored about the middle, with the outer pair spread wider. The clips multiply or
// negate these values, so the sign has to keep telling the side.
constexpr float kTentacleRest[] = {-8, -3, 3, 8};

void JellyBones(SkeletonData& d) {
    const float k = 0.75f;
    AddShadow(d, 0.8f, kFloorBelowCentre + kStandAboveCentre);
    Joint(d, "Rig", "", {0, 0.02f});
    for (int i = 0; i < 4; ++i) {
        // The remainder is 0 for indexes 0 and 3, so the outer tentacles take the smaller factor:
        // 0.51 against 0.585 for the inner two.
        Part(d, kTentacles[i], "Rig", "hero3_tentacle", {40, 128}, k * (i % 3 ? 0.78f : 0.68f),
             {kTentacleX[i], 0.02f}, 1, kTentacleRest[i]);
    }
    // Drawn over the tentacles, whose roots at 0.02 are thereby covered by the bell.
    Part(d, "Bell", "Rig", "hero3_bell", {160, 128}, k, {0, 0}, 3);
    Eye(d, "EyeL", "Bell", k * 0.82f, {-0.12f, 0.23f}, 5);
    Eye(d, "EyeR", "Bell", k * 0.82f, {0.12f, 0.23f}, 5);
}

void JellyAnimations(SkeletonData& d) {
    const std::string rig = d.PathOf("Rig"), bell = d.PathOf("Bell");
    const std::string shadow = d.PathOf("Shadow");
    // Same order as kTentacles, so an index picks the path and the rest angle of one tentacle.
    std::vector<std::string> arms;
    for (const char* t : kTentacles) arms.push_back(d.PathOf(t));
    auto idle = AnimationClip::Builder("pulse", 1.8f);
    idle.Loop()
        .Ambient()
        .Curve(bell, ClipProperty::ScaleX, Wave(1.8f, 1, 0.06f))
        .Curve(bell, ClipProperty::ScaleY, Wave(1.8f, 1, -0.06f))
        .Curve(rig, ClipProperty::PositionY, Wave(1.8f, 0.02f, 0.06f, 0.25f))
        .Curve(shadow, ClipProperty::ScaleX, Wave(1.8f, 1, -0.12f, 0.25f));
    // Each tentacle is 0.15 of a cycle away from its neighbour, 0.27 s in this 1.8 s loop, so the
    // movement runs across the row.
    for (int i = 0; i < 4; ++i) {
        idle.Curve(arms[i], ClipProperty::Rotation, Wave(1.8f, kTentacleRest[i], 9, 0.15f * i));
    }
    d.AddAnimation(Blink(idle, d, 1.8f, 1.1f).Build());

    // Height and width move against each other, 0.74 with 1.2 in the crouch and 1.18 with 0.88 in
    // the push, so the bell seems to keep its volume. The shadow widens to 1.2 in the crouch and
    // narrows to 0.55 at the top.
    auto match = AnimationClip::Builder("bounce", 0.9f);
    match
        .ScaleY(bell,
                {{0, 1}, {0.12f, 0.74f}, {0.3f, 1.18f}, {0.55f, 0.95f}, {0.75f, 1.04f}, {0.9f, 1}})
        .ScaleX(bell,
                {{0, 1}, {0.12f, 1.2f}, {0.3f, 0.88f}, {0.55f, 1.04f}, {0.75f, 0.98f}, {0.9f, 1}})
        .PositionY(rig,
                   {{0, 0.02f}, {0.12f, -0.06f}, {0.42f, 0.24f}, {0.75f, 0.02f}, {0.9f, 0.02f}})
        .ScaleX(shadow, {{0, 1}, {0.12f, 1.2f}, {0.42f, 0.55f}, {0.75f, 1}});
    for (int i = 0; i < 4; ++i) {
        // The crouch throws a tentacle out to four times its rest angle, and at the top it crosses
        // to the other side: the first goes from -8 to -32, then 8, and back to -8.
        const float rest = kTentacleRest[i], out = rest * 4;
        match.Rotation(arms[i], {{0, rest}, {0.12f, out}, {0.42f, -rest}, {0.9f, rest}});
    }
    d.AddAnimation(Beam(match, d, 0.08f, 0.8f).Build());

    auto win = AnimationClip::Builder("glow", 1.0f);
    win.Loop()
        .Curve(bell, ClipProperty::ScaleX, Wave(1.0f, 1, 0.1f, 0, 8, 2))
        .Curve(bell, ClipProperty::ScaleY, Wave(1.0f, 1, -0.1f, 0, 8, 2))
        .Curve(rig, ClipProperty::Rotation, Wave(1.0f, 0, 10))
        .Curve(rig, ClipProperty::PositionY, Wave(1.0f, 0.1f, 0.06f, 0, 8, 2));
    // The tentacles wave around twice their rest angle, so the outer ones stay spread: the first
    // moves between -30 and -2 degrees.
    for (int i = 0; i < 4; ++i) {
        win.Curve(arms[i], ClipProperty::Rotation, Wave(1.0f, kTentacleRest[i] * 2, 14, 0.2f * i));
    }
    d.AddAnimation(Beam(win, d).Build());

    auto lose = AnimationClip::Builder("wilt", 1.2f);
    lose.ScaleY(bell, {{0, 1}, {1.2f, 0.84f}})
        .ScaleX(bell, {{0, 1}, {1.2f, 1.06f}})
        .PositionY(rig, {{0, 0.02f}, {1.2f, -0.2f}});
    for (int i = 0; i < 4; ++i) {
        // The splay goes to zero, so all four hang straight down as the bell flattens.
        lose.Rotation(arms[i], {{0, kTentacleRest[i]}, {1.2f, 0}});
    }
    d.AddAnimation(Squint(lose, d, 0.4f, 1.2f, 1.2f, 0.55f).Build());
}

// --- the characters -----------------------------------------------------------------------

using RigPart = void (*)(SkeletonData&);

// The last four fields name clips that the animations function creates; the strings must match
// exactly.
struct CharacterDesign {
    const char* name;
    RigPart bones;
    RigPart animations;
    FaceDirection direction;  // the way its pictures face
    const char* idle;
    const char* matchMovement;
    const char* winMovement;
    const char* loseMovement;
};

// The row index is both the number in the object's name and the place in NormalPlayers, so the
// order of the rows matters to whoever picks a creature by index.
const CharacterDesign kCharacters[] = {
    {"Fish", FishBones, FishAnimations, FaceDirection::Right, "swim", "flip", "wiggle", "sink"},
    {"Turtle", TurtleBones, TurtleAnimations, FaceDirection::Right, "paddle", "hop", "cheer",
     "hide"},
    {"Seahorse", SeahorseBones, SeahorseAnimations, FaceDirection::Left, "bob", "twirl", "sway",
     "droop"},
    {"Jellyfish", JellyBones, JellyAnimations, FaceDirection::Forward, "pulse", "bounce", "glow",
     "wilt"},
};

SkeletonAnimation* MakeCharacter(SceneObject* parent, const CharacterDesign& design, int number) {
    auto data = std::make_shared<SkeletonData>(design.name);
    // Bones before clips, since the animation functions turn bone names into paths and ask which
    // eyes exist.
    design.bones(*data);
    design.animations(*data);
    SceneObject* obj = CreateObject("NormalPlayer" + std::to_string(number), parent);
    auto* skel = obj->AddComponent<SkeletonAnimation>();
    skel->SetSkeleton(data);
    skel->SetSortingOrder(kCharacter);
    // Comes after SetSkeleton, which supplies the clip that is named here.
    skel->SetAnimation(0, design.idle, true);
    auto* p = obj->AddComponent<NormalPlayerProperties>();
    p->direction = design.direction;
    // Stored by role, so a user can ask for the match or win movement without knowing which
    // creature it has.
    p->idle = design.idle;
    p->matchMovement = design.matchMovement;
    p->winMovement = design.winMovement;
    p->loseMovement = design.loseMovement;
    return skel;
}

// The little sea behind the window, with a few bubbles rising through it.
SceneObject* MakeBackdrop(Vec3 at) {
    // One backdrop serves all four creatures and is not a child of their parent, so it can be
    // shown or hidden on its own.
    SceneObject* root = CreateObject("StaticNormal1");
    root->SetLocalPosition(at);
    auto* r = root->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get("hero_stage");
    r->sortingOrder = kStage;
    auto clip = AnimationClip::Builder("Bubbles", 5.0f);
    clip.Loop().Ambient();
    const rig::Bubble bubbles[] = {
        {-0.62f, 0.45f, 0}, {-0.5f, 0.3f, 0.45f}, {0.58f, 0.38f, 0.2f}, {0.66f, 0.28f, 0.7f}};
    // Adds its curves to the builder and must therefore run before clip.Build(). The leading 5 is
    // the same as the clip's length.
    rig::AddBubbles(root, clip, bubbles, {5.0f, -0.55f, 1.0f, 1.7f, 0.04f}, kStageBubbles);
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(clip.Build());
    anim->playAutomatically = true;
    return root;
}

// A lasting change: nothing here puts the old picture back, unlike the health bar's switch in the
// boss scenery. If topUi, its TopPanel or the image on it is missing, the header stays as it is.
void OpenRoundWindow(SceneObject* topUi) {
    SceneObject* panel = topUi ? topUi->FindChild("TopPanel") : nullptr;
    if (UIImage* header = panel ? panel->GetComponent<UIImage>() : nullptr) {
        header->sprite = Sprites::Get("top_panel_round");
    }
}

}  // namespace

void BuildCharacters(EffectSpawner& effects, Vec2 windowCentre, float scale, SceneObject* topUi) {
    const Vec3 window{windowCentre.x, windowCentre.y, 0};
    SceneObject* backdrop = MakeBackdrop(window);
    // MakeBackdrop sets only the position, so the window's scale is applied here. It has to equal
    // the scale of the creatures' parent below, or the shadows would miss the painted floor.
    backdrop->SetLocalScale({scale, scale, 1});
    backdrop->SetActive(false);
    effects.staticNormal1 = backdrop;

    SceneObject* parent = CreateObject("NormalPlayers");
    parent->SetLocalPosition(window);
    parent->SetLocalScale({scale, scale, 1});
    effects.NormalPlayersParent = parent;
    SceneObject* stand = CreateObject("Position1", parent);
    // This point is inside the scaled parent, so the 0.04 grows with the window. The creatures
    // themselves are left at the parent's origin here; the spawner receives the point as
    // position1.
    stand->SetLocalPosition({0, kStandAboveCentre, 0});
    effects.position1 = stand;
    // Removes entries from an earlier build, so indexes keep matching the rows of kCharacters.
    effects.NormalPlayers.clear();
    for (int i = 0; i < static_cast<int>(std::size(kCharacters)); ++i) {
        SkeletonAnimation* skel = MakeCharacter(parent, kCharacters[i], i);
        // Hidden only once it is fully built, with its idle already set on track 0.
        skel->Owner().SetActive(false);
        effects.NormalPlayers.push_back(skel);
    }
    OpenRoundWindow(topUi);
}

}  // namespace gt::character_build
