#pragma once
// The sound output: a fixed set of channels on which clips play as voices, one-shot or
// looping. The Engine owns one Mixer; Current() is the newest live one. Every start
// request is recorded in History(), audible or not, so tests can tell what a scene
// played. When every channel is busy a new sound takes the oldest one-shot's channel;
// loops are taken only if nothing else is left.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gt {

// One playing sound. Ids are unique across mixers, so a stale id is simply unknown; 0 is none.
using VoiceId = uint64_t;

enum class PlayKind {
    Once,     // AudioSource::Play of a non-looping clip
    Loop,     // AudioSource::Play of a looping clip (music)
    OneShot,  // AudioSource::PlayOneShot: overlapping effects
};

struct PlayRequest {
    std::string source;  // who asked, e.g. the AudioSource's object name
    PlayKind kind = PlayKind::OneShot;
    float volume = 1;  // 0..1
    bool muted = false;
};

// What History() holds: one entry per Play request, in call order.
struct PlayRecord {
    int order = 0;      // 0, 1, 2, ... over the mixer's life
    int64_t frame = 0;  // Time::FrameCount() when asked
    std::string clip;
    std::string source;
    PlayKind kind = PlayKind::OneShot;
    float volume = 1;
    bool muted = false;
    bool Audible() const { return !muted && volume > 0; }
};

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    std::string source;
    bool loop = false;
    float volume = 1;
    bool paused = false;
    int channel = -1;
};

class Mixer {
public:
    static constexpr int kChannels = 16;
    // The device format: the sound generator writes every file in it, so nothing is
    // converted while the game runs.
    static constexpr int kSampleRate = 44100;
    static constexpr int kOutputChannels = 2;

    virtual ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    static Mixer* Current();

    // Records the request, then starts the clip. A muted one-shot starts nothing; a muted
    // Once or Loop starts at volume 0, so unmuting finds it where it would have been.
    // Returns 0 when nothing started (muted one-shot, silent clip, undecodable data).
    VoiceId Play(const AudioClipPtr& clip, const PlayRequest& request);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    // A paused voice still holds its channel and its place in the clip.
    VoiceState State(VoiceId voice) const;
    void StopAll();
    // Silences the whole output while the application is in the background; voices keep
    // their places and their own pause states.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }

    // Voices still sounding (or paused), oldest first.
    std::vector<VoiceInfo> Voices() const;
    // The most recent few thousand requests, oldest first.
    const std::vector<PlayRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // Requests for that clip, counting only audible ones unless told otherwise.
    int CountPlayed(std::string_view clip, bool audibleOnly = true) const;

    // Whether sound reaches a device (false for the null backend and its fallback).
    virtual bool IsAudible() const = 0;
    virtual const char* BackendName() const = 0;

protected:
    Mixer();

    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        std::string source;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        int channel = -1;
        // The null backend's clock: frames heard so far, and since when it is running.
        int64_t heardFrames = 0;
        int64_t runningSince = -1;
    };

    // Backend hooks; the base has already chosen the channel and updated the Voice.
    virtual bool StartVoice(Voice& voice) = 0;  // false: nothing could start
    virtual void StopVoice(Voice& voice) = 0;
    virtual void ApplyVolume(Voice& voice) = 0;
    virtual void ApplyPause(Voice& voice) = 0;
    virtual void ApplySuspended() = 0;
    virtual bool HasEnded(const Voice& voice) const = 0;

    std::vector<Voice> voices_;  // oldest first

private:
    void Record(const AudioClipPtr& clip, const PlayRequest& request);
    void PruneEnded();
    int ChooseChannel();
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<PlayRecord> history_;
    int nextOrder_ = 0;
    bool suspended_ = false;
};

// The own mixer (MixBus) on SDL's audio device at kSampleRate, stereo. If the device
// cannot be opened it logs one line and returns the null mixer: the game goes on silently.
std::unique_ptr<Mixer> CreateSdlMixer();
// Plays nothing and keeps time by frames (a clip lasts its length), recording every request.
std::unique_ptr<Mixer> CreateNullMixer();

}  // namespace gt
