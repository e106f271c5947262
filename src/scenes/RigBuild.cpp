/*
 * Builds skeleton bones and looping key lists for the rigs. Part and Joint each fill a BoneData
 * and hand it to the skeleton, Joint leaving sprite, size and order at their defaults. AddBubbles
 * makes the sprite objects and gives each a height curve from Rise and a sideways curve from Wave.
 */
#include "scenes/RigBuild.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Scene.h"

namespace gt::rig {

namespace {

// A bubble's height rising from `from` to `to` over `length` s, `phase` turns in, and
// starting again at the bottom.
Keys Rise(float length, float from, float to, float phase) {
    // The keys start mid-rise and jump down at wrap, so the last key equals the first and the loop
    // has no seam. With length 4, from 0, to 8 and phase 0.25: 2 at 0 s, 8 at 3 s, 0 at 3.001 s, 2
    // at 4 s.
    const float wrap = length * (1 - phase);
    const float start = from + (to - from) * phase;
    return {{0, start}, {wrap, to}, {wrap + 0.001f, from}, {length, start}};
}

}  // namespace

void Part(SkeletonData& d, const std::string& name, const std::string& parent,
          const std::string& sprite, Vec2 pixels, float k, Vec2 offset, int order, float rotation) {
    BoneData b;
    b.name = name;
    b.parent = parent;
    b.sprite = sprite;
    // A 256 px wide picture at k = 0.5 becomes 1 unit wide.
    b.size = {pixels.x / 128 * k, pixels.y / 128 * k};
    b.offset = offset;
    b.order = order;
    b.rotation = rotation;
    d.AddBone(std::move(b));
}

void Joint(SkeletonData& d, const std::string& name, const std::string& parent, Vec2 offset,
           float rotation) {
    BoneData b;
    b.name = name;
    b.parent = parent;
    b.offset = offset;
    b.rotation = rotation;
    d.AddBone(std::move(b));
}

Keys Wave(float length, float base, float amp, float phase, int samples, int cycles) {
    Keys keys;
    const int n = samples * cycles;
    // The end is included: 8 samples and 1 cycle give 9 keys, the last a whole turn after the
    // first and so at the same value.
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / samples;
        keys.push_back(
            {length * i / n, base + amp * std::sin(2 * std::numbers::pi_v<float> * (u + phase))});
    }
    return keys;
}

void AddBubbles(SceneObject* root, AnimationClip::Builder& clip, std::span<const Bubble> bubbles,
                BubbleMotion m, int sortingOrder) {
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const Bubble& b = bubbles[i];
        SceneObject* bubble = CreateObject("Bubble" + std::to_string(i), root);
        bubble->SetLocalScale({b.scale, b.scale, 1});
        auto* r = bubble->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get("boss_bubble");
        r->sortingOrder = sortingOrder;
        // The bubble is a direct child of root, so its bare name is the path; the index in it
        // keeps the curves of different bubbles apart.
        const std::string path = bubble->Name();
        clip.Curve(path, ClipProperty::PositionY, Rise(m.riseLength, m.from, m.to, b.phase));
        clip.Curve(path, ClipProperty::PositionX, Wave(m.swayLength, b.x, m.sway, b.phase));
    }
}

}  // namespace gt::rig
