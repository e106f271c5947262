#pragma once
// A Mixer whose voices play on the game's own MixBus: effects from memory in the output
// format (a generated clip from its own bytes, any other WAV converted once on first
// play), music streamed from its file. It knows no device; a backend that mixes on
// another thread (SDL's audio callback) guards every change with Lock and Unlock.
// OfflineMixer is the same mixing pulled by its caller, for tests and measurements that
// hear exactly what the game would play.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixBus.h"
#include "platform/audio/Mixer.h"

namespace gt {

class BusMixer : public Mixer {
protected:
    BusMixer() : bus_(kChannels) {}

    bool StartVoice(Voice& voice) override;
    void StopVoice(Voice& voice) override;
    void ApplyVolume(Voice& voice) override;
    void ApplyPause(Voice& voice) override;
    void ApplySuspended() override;
    bool HasEnded(const Voice& voice) const override;

    // Held while the bus changes; the mixing thread holds the same while it mixes.
    virtual void Lock() const {}
    virtual void Unlock() const {}

    // Drops every voice and decoded sound (a backend's destructor, once mixing has stopped).
    void Forget();

    MixBus bus_;

private:
    class Held;
    const Pcm& PcmFor(const AudioClipPtr& clip);
    bool StartMusic(Voice& voice);
    bool IsMusic(const Voice& voice) const { return voice.id == musicVoice_; }

    std::map<uint64_t, Pcm> decoded_;  // by clip id; empty for data that did not decode
    VoiceId musicVoice_ = 0;
};

class OfflineMixer final : public BusMixer {
public:
    bool IsAudible() const override { return false; }
    const char* BackendName() const override { return "offline"; }
    // The next `frames` stereo frames of the mix, as the device would be handed them.
    void Render(int16_t* out, int frames) { bus_.Mix(out, frames); }
    const MixBus& Bus() const { return bus_; }
};

}  // namespace gt
