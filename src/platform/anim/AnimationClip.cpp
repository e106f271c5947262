/*
 * Builds clips from keyframe curves and timed events, and evaluates those curves at a given time.
 * The typed curve methods of the builder funnel into the vector form of Curve, which drops empty
 * key lists and sorts the rest, so Evaluate can rely on ordered keys. Build sorts the events and
 * gives the clip away, so it has to be the last call on a builder. PosesOnFrame stands apart: it
 * depends only on a rate and a frame number, which keeps clips of equal rate in step.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace gt {

// Ties the two ambient constants to the engine step: 20 poses a second times a stride of 3 makes
// 60. Changing one of the three values alone stops the build.
static_assert(Time::kStepsPerSecond ==
              AnimationClip::Builder::kAmbientRate * AnimationClip::Builder::kAmbientStride);

bool PosesOnFrame(float hz, int64_t frame) {
    if (hz <= 0) return true;
    // The stride is a whole number of steps, so the real rate can differ from hz: 20 gives 60 / 20
    // = 3 and poses on frames 0, 3, 6, while 25 gives 2.4, rounded to 2, and poses 30 times a
    // second.
    const auto stride = static_cast<int64_t>(std::lround(Time::kStepsPerSecond / hz));
    return stride <= 1 || frame % stride == 0;
}

float ClipCurve::Evaluate(float time) const {
    // The builder drops empty curves, but a ClipCurve can be filled in directly; front() and
    // back() below need at least one key.
    if (keys.empty()) return 0;
    // This return and the next leave only times strictly between the first and last key, so the
    // walk below stops at the last key at the latest.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Clips have a handful of keys; a linear walk beats a search at that size.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    // Here a.time < time <= b.time. Two keys at the same time therefore make a jump: exactly at
    // that time the first one's value is reached, and just after it the segment starts from the
    // second one's.
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // A step curve keeps the earlier value until the next key is reached: with keys {0, 1} and
    // {0.5, 0} the value is still 1 at 0.49.
    if (property == ClipProperty::Active) return time >= b.time ? b.value : a.value;
    const float span = b.time - a.time;
    // With keys {0, 0} and {0.2, 1.1}, time 0.1 is half of the span and gives 0.55.
    return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

AnimationClip::Builder::Builder(std::string name, float length) : clip_(new AnimationClip()) {
    assert(length >= 0 && "a clip's length is a duration in seconds, 0 or more");
    clip_->name_ = std::move(name);
    // Where asserts are compiled out, a negative length becomes 0 and the clip is still usable.
    clip_->length_ = std::max(0.f, length);
}

AnimationClip::Builder& AnimationClip::Builder::Wrap(WrapMode mode) {
    clip_->wrap_ = mode;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::SampleRate(float hz) {
    // A negative rate becomes 0, which PosesOnFrame takes as every frame.
    clip_->sampleRate_ = std::max(0.f, hz);
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Curve(std::string path, ClipProperty property,
                                                      std::vector<Keyframe> keys) {
    // Keeps the rule that a stored curve has at least one key; the chain of builder calls goes on
    // without this curve.
    if (keys.empty()) {
        Log::Warnf("Clip '%s': curve on '%s' has no keys; ignored", clip_->name_.c_str(),
                   path.c_str());
        return *this;
    }
    // The sort is stable because keys at equal times form a jump, whose direction depends on the
    // order they were given in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    clip_->curves_.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Curve(std::string path, ClipProperty property,
                                                      std::initializer_list<Keyframe> keys) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // method again without end.
    return Curve(std::move(path), property, std::vector<Keyframe>(keys));
}

AnimationClip::Builder& AnimationClip::Builder::Position(const std::string& path,
                                                         std::initializer_list<Vec3Key> keys) {
    // Each key is split into two scalar curves with the same times; the z of a key is not read. An
    // empty list is warned about twice, once for each axis.
    std::vector<Keyframe> x, y;
    for (const Vec3Key& k : keys) {
        x.push_back({k.time, k.value.x});
        y.push_back({k.time, k.value.y});
    }
    Curve(path, ClipProperty::PositionX, std::move(x));
    return Curve(path, ClipProperty::PositionY, std::move(y));
}

AnimationClip::Builder& AnimationClip::Builder::PositionX(std::string path,
                                                          std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::PositionX, keys);
}

AnimationClip::Builder& AnimationClip::Builder::PositionY(std::string path,
                                                          std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::PositionY, keys);
}

AnimationClip::Builder& AnimationClip::Builder::PositionZ(std::string path,
                                                          std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::PositionZ, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Scale(const std::string& path,
                                                      std::initializer_list<Keyframe> keys) {
    Curve(path, ClipProperty::ScaleX, keys);
    return Curve(path, ClipProperty::ScaleY, keys);
}

AnimationClip::Builder& AnimationClip::Builder::ScaleX(std::string path,
                                                       std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::ScaleX, keys);
}

AnimationClip::Builder& AnimationClip::Builder::ScaleY(std::string path,
                                                       std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::ScaleY, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Rotation(std::string path,
                                                         std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::Rotation, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Alpha(std::string path,
                                                      std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::Alpha, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Tint(const std::string& path,
                                                     std::initializer_list<ColorKey> keys) {
    std::vector<Keyframe> r, g, b;
    for (const ColorKey& k : keys) {
        // Only r, g and b are taken; the alpha of a key's colour is ignored, so fading needs its
        // own Alpha curve.
        r.push_back({k.time, k.value.r});
        g.push_back({k.time, k.value.g});
        b.push_back({k.time, k.value.b});
    }
    Curve(path, ClipProperty::ColorR, std::move(r));
    Curve(path, ClipProperty::ColorG, std::move(g));
    return Curve(path, ClipProperty::ColorB, std::move(b));
}

AnimationClip::Builder& AnimationClip::Builder::Active(std::string path,
                                                       std::initializer_list<Keyframe> keys) {
    return Curve(std::move(path), ClipProperty::Active, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Event(float time, std::string name) {
    // The length is fixed by the constructor, so this check holds wherever Event stands in the
    // chain. In a 0.3 s clip an event at 0.5 moves to 0.3 and fires as the pass ends.
    if (time < 0 || time > clip_->length_) {
        Log::Warnf("Clip '%s': event '%s' at %.3f s lies outside the clip; moved inside",
                   clip_->name_.c_str(), name.c_str(), time);
        time = std::clamp(time, 0.f, clip_->length_);
    }
    clip_->events_.push_back({time, std::move(name)});
    return *this;
}

std::shared_ptr<const AnimationClip> AnimationClip::Builder::Build() {
    assert(clip_ && "Build() hands the clip out once; make a new Builder for another clip");
    // Playback stops at the first event not yet due, so it needs time order. Events at equal times
    // keep the order they were added in.
    std::stable_sort(clip_->events_.begin(), clip_->events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Leaves the builder empty, so a later builder call would dereference null.
    return std::exchange(clip_, nullptr);
}

}  // namespace gt
