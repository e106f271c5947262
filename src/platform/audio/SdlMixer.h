#pragma once
// The desktop backend: the game's own MixBus on an SDL audio device opened at
// Mixer::kSampleRate, 16-bit stereo (SDL converts if the hardware wants otherwise).
// Effects play from memory in that format (a generated clip from its own bytes, any other
// WAV converted once on first play); a streamed clip (music) is read from its file a chunk
// at a time as it plays, and only the playing track is open. Only one mixer can hold the
// device at a time; Open() answers with the null mixer (and one log line) when the device
// cannot be had.
#include <cstdint>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixBus.h"
#include "platform/audio/Mixer.h"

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
    explicit SdlMixer(uint32_t device);
    static void Fill(void* self, uint8_t* stream, int bytes);
    const Pcm& PcmFor(const AudioClipPtr& clip);
    bool StartMusic(Voice& voice);
    bool IsMusic(const Voice& voice) const { return voice.id == musicVoice_; }

    uint32_t device_ = 0;
    MixBus bus_;
    std::map<uint64_t, Pcm> decoded_;  // by clip id; empty for data that did not decode
    VoiceId musicVoice_ = 0;
};

}  // namespace gt
