#pragma once
// The pieces that the bosses' and the characters' rigs are built from: bones drawing a
// puppet part, bare joints, and the looping curves their animations are made of.
#include <span>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneObject.h"

namespace gt::rig {

using Keys = std::vector<Keyframe>;

// A bone drawing `sprite`, whose picture is `pixels` big at 128 px a unit, scaled by k.
void Part(SkeletonData& d, const std::string& name, const std::string& parent,
          const std::string& sprite, Vec2 pixels, float k, Vec2 offset, int order,
          float rotation = 0);
// A bone that draws nothing: a joint the parts below it turn about.
void Joint(SkeletonData& d, const std::string& name, const std::string& parent, Vec2 offset,
           float rotation = 0);
// Samples of base + amp * sin over `length` s: `cycles` whole swings starting `phase`
// turns in, so that a looping curve joins up seamlessly.
Keys Wave(float length, float base, float amp, float phase = 0, int samples = 8, int cycles = 1);
// Bubbles of a little sea: each a "Bubble<i>" child of root drawing "boss_bubble" at its
// scale, rising from `from` to `to` over `riseLength` s and swaying `sway` to the sides
// over `swayLength` s, both `phase` turns in; their curves go into `clip`.
struct Bubble {
    float x, scale, phase;
};
struct BubbleMotion {
    float riseLength, from, to, swayLength, sway;
};
void AddBubbles(SceneObject* root, AnimationClip::Builder& clip, std::span<const Bubble> bubbles,
                BubbleMotion motion, int sortingOrder);

}  // namespace gt::rig
