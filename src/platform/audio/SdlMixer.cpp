#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"

namespace gt {
namespace {

bool gDeviceHeld = false;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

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
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; an Ogg clip that fails logs itself
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warnf("Audio: the device could not be opened (%s); the game plays silently",
                   Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return CreateNullMixer();
    }
    Mix_AllocateChannels(kChannels);
    gDeviceHeld = true;
    Log::Infof("Audio: %d channels on the '%s' driver", kChannels, SDL_GetCurrentAudioDriver());
    return std::unique_ptr<Mixer>(new SdlMixer());
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    voices_.clear();
    for (auto& [id, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceHeld = false;
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.Id());
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Data().data(), static_cast<int>(clip.Data().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        // Logged once: the null entry keeps the clip from being decoded again.
        Log::Errorf("Audio clip '%s' could not be decoded (%s); it plays silent",
                    clip.Name().c_str(), Mix_GetError());
    }
    chunks_.emplace(clip.Id(), chunk);
    return chunk;
}

bool SdlMixer::StartVoice(Voice& voice) {
    Mix_Chunk* chunk = ChunkFor(*voice.clip);
    if (!chunk) return false;
    // While suspended the voice is paused at once; volume 0 covers the moment in between.
    Mix_Volume(voice.channel, Suspended() ? 0 : MixVolume(voice.volume));
    if (Mix_PlayChannel(voice.channel, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Warnf("Audio clip '%s' could not start (%s)", voice.clip->Name().c_str(),
                   Mix_GetError());
        return false;
    }
    if (Suspended()) {
        Mix_Pause(voice.channel);
        Mix_Volume(voice.channel, MixVolume(voice.volume));
    }
    return true;
}

void SdlMixer::StopVoice(Voice& voice) {
    Mix_HaltChannel(voice.channel);
}

void SdlMixer::ApplyVolume(Voice& voice) {
    Mix_Volume(voice.channel, MixVolume(voice.volume));
}

void SdlMixer::ApplyPause(Voice& voice) {
    if (voice.paused || Suspended()) {
        Mix_Pause(voice.channel);
    } else {
        Mix_Resume(voice.channel);
    }
}

void SdlMixer::ApplySuspended() {
    for (Voice& v : voices_) ApplyPause(v);
}

bool SdlMixer::HasEnded(const Voice& voice) const {
    return Mix_Playing(voice.channel) == 0;
}

}  // namespace gt
