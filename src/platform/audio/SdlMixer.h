#pragma once
// The SDL_mixer backend: 44.1 kHz stereo, Mixer::kChannels channels, every clip decoded
// once into a chunk on first play. Only one can hold the device at a time; Open()
// answers with the null mixer (and one log line) when the device cannot be had.
#include <cstdint>
#include <map>

#include "platform/audio/Mixer.h"

struct Mix_Chunk;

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
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    std::map<uint64_t, Mix_Chunk*> chunks_;  // by clip id; null for data that did not decode
};

}  // namespace gt
