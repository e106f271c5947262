/*
 * Keeps track of the mixer voices one source has started: main_ for Play, shots_ for one-shots.
 * Volume, mute and pause are stored here and passed on to those voices, so they outlast any single
 * sound. Without a current Mixer nothing sounds, but the stored settings still change. Disabling
 * and destroying both end in StopSounds, which stops the voices and forgets them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"

namespace gt {

AudioSource::~AudioSource() {
    StopSounds();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    ApplyVolumes();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyVolumes();
}

// Each voice is scaled by its own factor: at volume 0.5 a one-shot of scale 0.8 gets 0.4, and when
// muted it gets 0.
void AudioSource::ApplyVolumes() {
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    mixer->SetVolume(main_.voice, Audible(main_.scale));
    for (const Sound& s : shots_) mixer->SetVolume(s.voice, Audible(s.scale));
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warnf("AudioSource on '%s' cannot play while disabled", Owner().Name().c_str());
        return;
    }
    if (!clip_) {
        Log::Warnf("AudioSource on '%s' has no clip to play", Owner().Name().c_str());
        return;
    }
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    // The old voice is stopped before main_ is overwritten, since its id would be lost and it
    // could no longer be stopped from here.
    mixer->Stop(main_.voice);
    PlayRequest request{Owner().Name(), loop_ ? PlayKind::Loop : PlayKind::Once, volume_, mute_};
    main_ = {mixer->Play(clip_, request), 1};
    // A restarted source plays: Play lifts a pause, as it does for a stopped one.
    paused_ = false;
    // The pause covers the whole source, so one-shots held by it resume together with the main
    // sound.
    for (const Sound& s : shots_) mixer->SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warnf("AudioSource on '%s' cannot play a one-shot while disabled",
                   Owner().Name().c_str());
        return;
    }
    Mixer* mixer = Mixer::Current();
    if (!mixer || !clip) return;
    // Clears out finished voices first, so the list does not grow with every effect played.
    Forget();
    const float scale = std::max(volumeScale, 0.f);
    // Volume 0.8 with scale 1.5 would give 1.2 and is capped at 1. The uncapped scale is what gets
    // remembered, for later volume changes.
    PlayRequest request{Owner().Name(), PlayKind::OneShot, std::min(volume_ * scale, 1.f), mute_};
    // A zero id means no voice was started, so there is nothing to track.
    if (VoiceId v = mixer->Play(clip, request)) shots_.push_back({v, scale});
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    PlayOneShot(AudioClips::Get(clipName), volumeScale);
}

void AudioSource::Stop() {
    StopSounds();
    paused_ = false;
}

// Leaves paused_ alone; Stop is the one that also resets it. The ids are dropped even when there
// is no mixer to tell.
void AudioSource::StopSounds() {
    if (Mixer* mixer = Mixer::Current()) {
        mixer->Stop(main_.voice);
        for (const Sound& s : shots_) mixer->Stop(s.voice);
    }
    main_ = {};
    shots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    mixer->SetPaused(main_.voice, true);
    for (const Sound& s : shots_) mixer->SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    mixer->SetPaused(main_.voice, false);
    for (const Sound& s : shots_) mixer->SetPaused(s.voice, false);
}

bool AudioSource::IsPlaying() const {
    Mixer* mixer = Mixer::Current();
    if (!mixer) return false;
    if (mixer->State(main_.voice) == VoiceState::Playing) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](const Sound& s) {
        return mixer->State(s.voice) == VoiceState::Playing;
    });
}

// Drops only voices the mixer reports as Stopped; the rest must stay within reach of later pause,
// volume and stop calls.
void AudioSource::Forget() {
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    std::erase_if(shots_,
                  [&](const Sound& s) { return mixer->State(s.voice) == VoiceState::Stopped; });
}

void AudioSource::OnEnable() {
    // Testing the clip here avoids Play's warning for a source that has none yet.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Also clears a pause, so a source disabled while paused does not come back paused.
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace gt
