#pragma once
// The SDL_mixer backend: Mixer::kSampleRate stereo, Mixer::kChannels channels. A clip
// already in the device's format plays from its own bytes; any other is converted once
// into a chunk on first play. A streamed clip (music) plays on SDL_mixer's music stream,
// opened when it starts and closed when another track takes its place or it is stopped,
// so only the playing track is open. Only one mixer can hold the device at a time; Open()
// answers with the null mixer (and one log line) when the device cannot be had.
#include <cstdint>
#include <map>

#include "platform/audio/AudioClip.h"

#include "platform/audio/Mixer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace gt {

class SdlMixer final : public Mixer {
public:
    static std::unique_ptr<Mixer> Open();
    ~SdlMixer() override;

    bool IsAudible() const override { return true; }
    const char* BackendName() const override { return "sdl"; }

protected:
    bool StartVoice(Voice& voice) override;
    void StopVoice(Voice& voice) override;
    void ApplyVolume(Voice& voice) override;
    void ApplyPause(Voice& voice) override;
    void ApplySuspended() override;
    bool HasEnded(const Voice& voice) const override;

private:
    SdlMixer() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    bool StartMusic(Voice& voice);
    void CloseMusic();
    bool IsMusic(const Voice& voice) const { return voice.id == musicVoice_; }

    struct Chunk {
        AudioClipPtr clip;  // keeps the bytes a chunk plays from alive
        Mix_Chunk* chunk = nullptr;
    };
    std::map<uint64_t, Chunk> chunks_;  // by clip id; null for data that did not decode
    Mix_Music* music_ = nullptr;
    VoiceId musicVoice_ = 0;
};

}  // namespace gt
