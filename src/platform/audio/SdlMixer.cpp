#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/NullMixer.h"
#include "platform/audio/WavFile.h"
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
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, 1024) != 0) {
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
    CloseMusic();
    voices_.clear();
    for (auto& [id, c] : chunks_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceHeld = false;
}

namespace {
// The samples of a WAV clip when they are already in the device's format, so they can
// play from the clip's own bytes with no conversion and no copy.
Mix_Chunk* PlayableAsItIs(const AudioClip& clip) {
    const auto info = WavFile::ReadInfo(clip.Data());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!info || Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
    if (info->sampleRate != rate || info->channels != channels || info->bitsPerSample != 16 ||
        format != AUDIO_S16LSB)
        return nullptr;
    const auto bytes = static_cast<Uint32>(info->frames * info->channels * 2);
    return Mix_QuickLoad_RAW(const_cast<uint8_t*>(clip.Data().data()) + info->dataOffset, bytes);
}
}  // namespace

Mix_Chunk* SdlMixer::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip->Id());
    if (it != chunks_.end()) return it->second.chunk;
    Mix_Chunk* chunk = PlayableAsItIs(*clip);
    if (!chunk) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(clip->Data().data(), static_cast<int>(clip->Data().size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (!chunk) {
        // Logged once: the null entry keeps the clip from being decoded again.
        Log::Errorf("Audio clip '%s' could not be decoded (%s); it plays silent",
                    clip->Name().c_str(), Mix_GetError());
    }
    chunks_.emplace(clip->Id(), Chunk{clip, chunk});
    return chunk;
}

bool SdlMixer::StartMusic(Voice& voice) {
    CloseMusic();  // one track at a time: the new one takes the stream
    music_ = Mix_LoadMUS(voice.clip->StreamPath().c_str());
    if (!music_) {
        Log::Errorf("Audio clip '%s' could not be opened (%s); it plays silent",
                    voice.clip->Name().c_str(), Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(Suspended() ? 0 : MixVolume(voice.volume));
    if (Mix_PlayMusic(music_, voice.loop ? -1 : 1) < 0) {
        Log::Warnf("Audio clip '%s' could not start (%s)", voice.clip->Name().c_str(),
                   Mix_GetError());
        CloseMusic();
        return false;
    }
    musicVoice_ = voice.id;
    if (Suspended()) {
        Mix_PauseMusic();
        Mix_VolumeMusic(MixVolume(voice.volume));
    }
    return true;
}

void SdlMixer::CloseMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicVoice_ = 0;
}

bool SdlMixer::StartVoice(Voice& voice) {
    if (voice.clip->IsStreamed()) return StartMusic(voice);
    Mix_Chunk* chunk = ChunkFor(voice.clip);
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
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) CloseMusic();
        return;
    }
    Mix_HaltChannel(voice.channel);
}

void SdlMixer::ApplyVolume(Voice& voice) {
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) Mix_VolumeMusic(MixVolume(voice.volume));
        return;
    }
    Mix_Volume(voice.channel, MixVolume(voice.volume));
}

void SdlMixer::ApplyPause(Voice& voice) {
    if (voice.clip->IsStreamed()) {
        if (!IsMusic(voice)) return;
        if (voice.paused || Suspended()) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
        return;
    }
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
    if (voice.clip->IsStreamed()) return !IsMusic(voice) || Mix_PlayingMusic() == 0;
    return Mix_Playing(voice.channel) == 0;
}

}  // namespace gt
