#pragma once
// The silent backend for headless runs and for machines without an audio device. It
// keeps time by frames, so a one-shot plays for as many frames as its clip lasts and
// a loop until it is stopped; tests read what was asked for in History().
#include "platform/audio/Mixer.h"

namespace gt {

class NullMixer final : public Mixer {
public:
    NullMixer() = default;
    bool IsAudible() const override { return false; }
    const char* BackendName() const override { return "null"; }

protected:
    bool StartVoice(Voice& voice) override;
    void StopVoice(Voice&) override {}
    void ApplyVolume(Voice&) override {}
    void ApplyPause(Voice& voice) override;
    void ApplySuspended() override;
    bool HasEnded(const Voice& voice) const override;

private:
    void Retime(Voice& voice);
};

}  // namespace gt
