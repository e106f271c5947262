#pragma once
// One animation set or queued on a track of a SkeletonAnimation: which clip, whether
// it loops, and how far it has played. Handles stay readable after the entry ends.
#include <memory>
#include <string>

namespace gt {

class AnimationClip;

class TrackEntry {
public:
    const std::string& Name() const { return name_; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    // Seconds after the previous entry's end (its current loop's end) that this one starts.
    float Delay() const { return delay_; }
    // Seconds played since it started, across loops.
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Seconds of one pass of the clip.
    float Duration() const { return duration_; }
    // Seconds into the clip: wraps for a looping entry, holds at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has played to its end (it holds its last pose).
    bool IsComplete() const { return !loop_ && trackTime_ >= duration_ - 1e-4; }
    bool HasStarted() const { return started_; }

private:
    friend class SkeletonAnimation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    int track_ = 0;
    bool loop_ = false;
    bool started_ = false;
    float delay_ = 0;
    float duration_ = 0;
    double trackTime_ = 0;
};

}  // namespace gt
