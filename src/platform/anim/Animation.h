#pragma once
// Plays named AnimationClips on its object: one clip at a time, restarted by Play,
// advanced in frame phase 6 by game time (or real time with useUnscaledTime). Play
// applies the clip's first frame at once, so the object never shows its old pose for
// a frame. Clip events reach OnAnimationEvent of every behaviour on this object.
// A disabled component holds still; deactivating the object stops the clip.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Animation : public Behaviour {
public:
    bool playAutomatically = false;  // plays the default clip whenever it is enabled
    bool useUnscaledTime = false;    // keeps running while the game is paused

    // Adds a clip (replacing one of the same name). The first clip becomes the default.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void SetDefaultClip(const std::string& name);
    const AnimationClip* GetClip(const std::string& name) const;
    int ClipCount() const { return static_cast<int>(clips_.size()); }

    // Starts `name` from time 0. An unknown name, or an inactive object, is logged and
    // changes nothing. Returns whether the clip started.
    bool Play(const std::string& name);
    bool Play();  // the default clip
    // Halts the clip where it is; the object keeps the pose it has.
    void Stop();

    bool IsPlaying() const { return playback_.IsPlaying(); }
    bool IsPlaying(const std::string& name) const;
    // The clip playing (or the last one played); "" before any Play.
    const std::string& CurrentClip() const;
    float ClipTime() const { return playback_.ClipTime(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    // One frame: advance, apply, deliver events. False once it needs no more frames.
    bool AdvanceFrame();
    void Deliver(const std::vector<ClipPlayback::Happening>& happened, uint64_t epoch);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string defaultClip_;
    ClipPlayback playback_;
    int64_t startFrame_ = -1;  // the frame Play was called in: its step had already begun
    bool registered_ = false;
};

}  // namespace gt
