#pragma once
// Plays clips from its object through the current Mixer: one main sound (Play, looping
// or not, e.g. the music) and any number of overlapping one-shots (effects). Mute
// silences everything at once; the main sound keeps running at volume 0 so it keeps its
// place, and muted one-shots start nothing (the mixer records them as muted). Stop,
// disabling or destroying the source stops every sound it started.
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    // The clip Play starts; a change takes effect at the next Play.
    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // When set, the clip plays each time the source is enabled (from a template: when it wakes).
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // 0..1; applies at once to what is playing (one-shots keep their own scale).
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Restarts the main sound from the beginning. Refused, with a log line, on a disabled source.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    // True while any of its sounds is running (muted counts; paused does not).
    bool IsPlaying() const;
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Sound {
        VoiceId voice = 0;
        float scale = 1;
    };
    float Audible(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void ApplyVolumes();
    void StopSounds();
    void Forget();  // drops sounds that have finished on their own

    AudioClipPtr clip_;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool mute_ = false;
    float volume_ = 1;
    bool paused_ = false;
    Sound main_;
    std::vector<Sound> shots_;
};

}  // namespace gt
