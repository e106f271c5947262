/*
 * Keeps a voice's progress with nothing but the frame counter. Each voice carries the frames
 * banked so far and the frame at which its present run began, with -1 while it stands still.
 * Pausing and suspending both go through Retime, and HasEnded adds the two parts.
 */
#include "platform/audio/NullMixer.h"

#include <cmath>

#include "platform/core/Time.h"

namespace gt {

std::unique_ptr<Mixer> CreateNullMixer() {
    return std::make_unique<NullMixer>();
}

bool NullMixer::StartVoice(Voice& voice) {
    voice.heardFrames = 0;
    voice.runningSince = Suspended() ? -1 : Time::FrameCount();
    return true;
}

// Banks the frames heard so far whenever the voice stops or starts running.
void NullMixer::Retime(Voice& voice) {
    const bool running = !voice.paused && !Suspended();
    const int64_t now = Time::FrameCount();
    if (voice.runningSince >= 0 && !running) {
        voice.heardFrames += now - voice.runningSince;
        voice.runningSince = -1;
    } else if (voice.runningSince < 0 && running) {
        voice.runningSince = now;
    }
}

void NullMixer::ApplyPause(Voice& voice) {
    Retime(voice);
}

void NullMixer::ApplySuspended() {
    for (Voice& v : voices_) Retime(v);
}

bool NullMixer::HasEnded(const Voice& voice) const {
    if (voice.loop) return false;
    int64_t heard = voice.heardFrames;
    if (voice.runningSince >= 0) heard += Time::FrameCount() - voice.runningSince;
    const auto length =
        static_cast<int64_t>(std::ceil(voice.clip->Length() * Time::kStepsPerSecond));
    // A part of a frame counts as a whole one: a clip of 0.51 s is 30.6 steps and ends after 31.
    return heard >= length;
}

}  // namespace gt
