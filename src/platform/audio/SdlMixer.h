#pragma once
// The desktop backend: the game's own mixing (BusMixer) on an SDL audio device opened at
// Mixer::kSampleRate, 16-bit stereo (SDL converts if the hardware wants otherwise), mixed
// in SDL's audio callback under the device lock. Only one mixer can hold the device at a
// time; Open() answers with the null mixer (and one log line) when the device cannot be had.
#include <cstdint>
#include <memory>

#include "platform/audio/BusMixer.h"

namespace gt {

class SdlMixer final : public BusMixer {
public:
    static std::unique_ptr<Mixer> Open();
    ~SdlMixer() override;

    bool IsAudible() const override { return true; }
    const char* BackendName() const override { return "sdl"; }

protected:
    void Lock() const override;
    void Unlock() const override;

private:
    explicit SdlMixer(uint32_t device) : device_(device) {}
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
};

}  // namespace gt
