#include "scenes/RigBuild.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace gt::rig {

void Part(SkeletonData& d, const std::string& name, const std::string& parent,
          const std::string& sprite, Vec2 pixels, float k, Vec2 offset, int order, float rotation) {
    BoneData b;
    b.name = name;
    b.parent = parent;
    b.sprite = sprite;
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
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / samples;
        keys.push_back(
            {length * i / n, base + amp * std::sin(2 * std::numbers::pi_v<float> * (u + phase))});
    }
    return keys;
}

Keys Rise(float length, float from, float to, float phase) {
    const float wrap = length * (1 - phase);
    const float start = from + (to - from) * phase;
    return {{0, start}, {wrap, to}, {wrap + 0.001f, from}, {length, start}};
}

}  // namespace gt::rig
