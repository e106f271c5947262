#pragma once
// A named, immutable clip: curves of linear keyframes that drive properties of an
// object or of its descendants (by slash path), plus named events at given times.
// Events fire once per pass, in the order the play head meets them, including events
// at 0 and at the very end. Clips are built in code and shared by everything playing them:
//
//   auto enable = AnimationClip::Builder("Enable", 0.3f)
//                     .Scale("", {{0, 0}, {0.2f, 1.1f}, {0.3f, 1}})
//                     .Alpha("Glow/Core", {{0, 0}, {0.3f, 1}})
//                     .Event(0.3f, "Done")
//                     .Build();
//
// A looping decoration (an idle rig, bubbles, the hint's pulse) is given an ambient
// sample rate: its pose is taken only on the frames of that rate, all such clips on the
// same frames, so the frames between change nothing on screen and the window draws none.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace gt {

enum class WrapMode : uint8_t {
    Once,          // stops at the end, holding the last values
    Loop,          // starts over from 0
    PingPong,      // forwards, then backwards...; an event at a turning point fires once
    ClampForever,  // holds the last values and keeps playing
};

// What a curve drives. Alpha and the colour channels belong to the target's Graphic;
// Active is a step curve (the object is active while the value is >= 0.5).
enum class ClipProperty : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    Active,
};

// Whether something posed `hz` times a second takes a pose on engine frame `frame`: every
// frame for 0 (or 60 and above), else the frames that are multiples of the 60 Hz steps
// between poses (20 Hz: every third frame), so all clips of a rate change on the same frames.
bool PosesOnFrame(float hz, int64_t frame);

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct Vec3Key {
    float time = 0;
    Vec3 value;
};

struct ColorKey {
    float time = 0;
    Color value;
};

struct ClipCurve {
    std::string path;  // "" is the animated object itself
    ClipProperty property = ClipProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time, at least one

    // Linear between keys (a step for Active), holding the end values outside them.
    float Evaluate(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    class Builder;

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    WrapMode Wrap() const { return wrap_; }
    const std::vector<ClipCurve>& Curves() const { return curves_; }
    const std::vector<ClipEvent>& Events() const { return events_; }  // in time order
    // Poses a second (0: every frame). Events still fire on the frame they fall in.
    float SampleRate() const { return sampleRate_; }

private:
    AnimationClip() = default;
    std::string name_;
    float length_ = 0;
    WrapMode wrap_ = WrapMode::Once;
    float sampleRate_ = 0;
    std::vector<ClipCurve> curves_;
    std::vector<ClipEvent> events_;
};

// Collects curves and events; Build() sorts them and hands out the shared clip.
// Every method returns the builder, so a clip reads as one expression.
class AnimationClip::Builder {
public:
    Builder(std::string name, float length);

    Builder& Wrap(WrapMode mode);
    Builder& Loop() { return Wrap(WrapMode::Loop); }
    // Poses `hz` times a second, on the frames PosesOnFrame names.
    Builder& SampleRate(float hz);
    // The rate of slow looping decoration: 20 poses a second, as drawn idles are often
    // timed. Its motion moves a pixel or two a pose; a screen where nothing else moves is
    // drawn 20 times a second instead of 60, which is most of what an idle level costs.
    Builder& Ambient() { return SampleRate(kAmbientRate); }
    static constexpr float kAmbientRate = 20;
    // Steps from one ambient pose to the next.
    static constexpr int kAmbientStride = 3;

    Builder& Curve(std::string path, ClipProperty property, std::initializer_list<Keyframe> keys);
    Builder& Curve(std::string path, ClipProperty property, std::vector<Keyframe> keys);

    // x and y together (depth is left alone: it decides draw order, not placement).
    Builder& Position(const std::string& path, std::initializer_list<Vec3Key> keys);
    Builder& PositionX(std::string path, std::initializer_list<Keyframe> keys);
    Builder& PositionY(std::string path, std::initializer_list<Keyframe> keys);
    Builder& PositionZ(std::string path, std::initializer_list<Keyframe> keys);
    Builder& Scale(const std::string& path, std::initializer_list<Keyframe> keys);  // x and y
    Builder& ScaleX(std::string path, std::initializer_list<Keyframe> keys);
    Builder& ScaleY(std::string path, std::initializer_list<Keyframe> keys);
    Builder& Rotation(std::string path, std::initializer_list<Keyframe> keys);  // degrees
    Builder& Alpha(std::string path, std::initializer_list<Keyframe> keys);
    Builder& Tint(const std::string& path, std::initializer_list<ColorKey> keys);  // r, g, b
    Builder& Active(std::string path, std::initializer_list<Keyframe> keys);

    Builder& Event(float time, std::string name);

    std::shared_ptr<const AnimationClip> Build();

private:
    std::shared_ptr<AnimationClip> clip_;
};

}  // namespace gt
