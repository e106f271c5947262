#include "platform/audio/SdlMixer.h"

#include <SDL.h>

#include <string>

#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"

namespace gt {
namespace {

bool gDeviceHeld = false;

// The device lock for as long as the mixing state changes.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<Mixer> CreateSdlMixer() {
    return SdlMixer::Open();
}

std::unique_ptr<Mixer> SdlMixer::Open() {
    if (gDeviceHeld) {
        Log::Error("Audio: the device is already held by another mixer; this one plays silently");
        return CreateNullMixer();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warnf("Audio: no audio subsystem (%s); the game plays silently", SDL_GetError());
        return CreateNullMixer();
    }
    std::unique_ptr<SdlMixer> mixer(new SdlMixer(0));
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = &SdlMixer::Fill;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer->device_ == 0) {
        Log::Warnf("Audio: the device could not be opened (%s); the game plays silently",
                   SDL_GetError());
        mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return CreateNullMixer();
    }
    gDeviceHeld = true;
    SDL_PauseAudioDevice(mixer->device_, 0);
    Log::Infof("Audio: %d channels on the '%s' driver", kChannels, SDL_GetCurrentAudioDriver());
    return mixer;
}

SdlMixer::SdlMixer(uint32_t device) : device_(device), bus_(kChannels) {}

SdlMixer::~SdlMixer() {
    if (device_ == 0) return;       // never opened: nothing to hand back
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    voices_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceHeld = false;
}

void SdlMixer::Fill(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<SdlMixer*>(self);
    mixer->bus_.Mix(reinterpret_cast<int16_t*>(stream),
                    bytes / static_cast<int>(sizeof(int16_t) * kOutputChannels));
}

const Pcm& SdlMixer::PcmFor(const AudioClipPtr& clip) {
    auto it = decoded_.find(clip->Id());
    if (it != decoded_.end()) return it->second;
    // The clip's bytes stay with the clip; the Pcm shares ownership of them.
    Pcm pcm =
        DecodeWav(std::shared_ptr<const std::vector<uint8_t>>(clip, &clip->Data()), kSampleRate);
    if (pcm.frames == 0) {
        // Logged once: the empty entry keeps the clip from being decoded again.
        Log::Errorf("Audio clip '%s' could not be decoded (not a PCM WAV); it plays silent",
                    clip->Name().c_str());
    }
    return decoded_.emplace(clip->Id(), std::move(pcm)).first->second;
}

bool SdlMixer::StartMusic(Voice& voice) {
    std::string why;
    auto stream = WavStream::Open(voice.clip->StreamPath(), kSampleRate, &why);
    Locked lock(device_);
    bus_.StopMusic();  // one track at a time: the new one takes the stream
    musicVoice_ = 0;
    if (!stream) {
        Log::Errorf("Audio clip '%s' could not be opened (%s); it plays silent",
                    voice.clip->Name().c_str(), why.c_str());
        return false;
    }
    bus_.PlayMusic(std::move(stream), voice.loop, voice.volume);
    bus_.SetMusicPaused(Suspended());
    musicVoice_ = voice.id;
    return true;
}

bool SdlMixer::StartVoice(Voice& voice) {
    if (voice.clip->IsStreamed()) return StartMusic(voice);
    const Pcm& pcm = PcmFor(voice.clip);
    if (pcm.frames == 0) return false;
    Locked lock(device_);
    bus_.Play(voice.channel, pcm, voice.loop, voice.volume);
    bus_.SetPaused(voice.channel, Suspended());
    return true;
}

void SdlMixer::StopVoice(Voice& voice) {
    Locked lock(device_);
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) bus_.StopMusic(), musicVoice_ = 0;
        return;
    }
    bus_.Stop(voice.channel);
}

void SdlMixer::ApplyVolume(Voice& voice) {
    Locked lock(device_);
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) bus_.SetMusicVolume(voice.volume);
        return;
    }
    bus_.SetVolume(voice.channel, voice.volume);
}

void SdlMixer::ApplyPause(Voice& voice) {
    Locked lock(device_);
    const bool paused = voice.paused || Suspended();
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) bus_.SetMusicPaused(paused);
        return;
    }
    bus_.SetPaused(voice.channel, paused);
}

void SdlMixer::ApplySuspended() {
    for (Voice& v : voices_) ApplyPause(v);
}

bool SdlMixer::HasEnded(const Voice& voice) const {
    Locked lock(device_);
    if (voice.clip->IsStreamed()) return !IsMusic(voice) || !bus_.MusicPlaying();
    return !bus_.Playing(voice.channel);
}

}  // namespace gt
