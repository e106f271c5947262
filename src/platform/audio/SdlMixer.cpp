#include "platform/audio/SdlMixer.h"

#include <SDL.h>

#include <string>

#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"

namespace gt {
namespace {

bool gDeviceHeld = false;

// Frames a callback fills: 46 ms at 44.1 kHz, well under the ~100 ms at which a sound
// reads as late for what the eye saw. Each callback is a wake of the audio thread, and
// the wakes are most of what the mixer costs while little plays; 1,024 woke it twice as
// often for a latency no player notices in a puzzle.
constexpr Uint16 kCallbackFrames = 2048;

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
    want.samples = kCallbackFrames;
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

SdlMixer::~SdlMixer() {
    if (device_ == 0) return;       // never opened: nothing to hand back
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    Forget();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceHeld = false;
}

void SdlMixer::Fill(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<SdlMixer*>(self);
    mixer->bus_.Mix(reinterpret_cast<int16_t*>(stream),
                    bytes / static_cast<int>(sizeof(int16_t) * kOutputChannels));
}

void SdlMixer::Lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlMixer::Unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

}  // namespace gt
