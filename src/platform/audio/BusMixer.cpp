/*
 * Carries voice commands over to bus_, where a short clip plays decoded on its voice's channel and
 * streamed clips share a single music stream. musicVoice_ records which voice has that stream, so
 * commands for a displaced voice leave the new track alone. The bus is touched only under Held,
 * while opening and decoding files happen before the lock is taken.
 */
#include "platform/audio/BusMixer.h"

#include <string>

#include "platform/core/Log.h"

namespace gt {

// The lock for as long as the mixing state changes.
class BusMixer::Held {
public:
    explicit Held(const BusMixer& mixer) : mixer_(mixer) { mixer_.Lock(); }
    ~Held() { mixer_.Unlock(); }
    // A copy would unlock a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    const BusMixer& mixer_;
};

void BusMixer::Forget() {
    voices_.clear();
    decoded_.clear();
}

// Decodes on first use and returns the stored result afterwards. For an on-demand clip, Data may
// read the file here, so the first play bears that cost. Zero frames tells the caller that there
// is nothing to play.
const Pcm& BusMixer::PcmFor(const AudioClipPtr& clip) {
    auto it = decoded_.find(clip->Id());
    if (it != decoded_.end()) return it->second;
    // The clip's bytes stay with the clip; the Pcm shares ownership of them.
    Pcm pcm =
        DecodeWav(std::shared_ptr<const std::vector<uint8_t>>(clip, &clip->Data()), kSampleRate);
    if (pcm.frames == 0) {
        // Logged once: the empty entry keeps the clip from being decoded again.
        Log::Errorf("Audio clip '%s' could not be decoded (not a PCM WAV); it plays silent",
                    clip->Name().c_str());
    }
    return decoded_.emplace(clip->Id(), std::move(pcm)).first->second;
}

bool BusMixer::StartMusic(Voice& voice) {
    std::string why;
    auto stream = WavStream::Open(voice.clip->StreamPath(), kSampleRate, &why);
    Held lock(*this);
    // This happens even if the new file failed to open, so the previous track ends either way.
    bus_.StopMusic();  // one track at a time: the new one takes the stream
    musicVoice_ = 0;
    if (!stream) {
        Log::Errorf("Audio clip '%s' could not be opened (%s); it plays silent",
                    voice.clip->Name().c_str(), why.c_str());
        return false;
    }
    bus_.PlayMusic(std::move(stream), voice.loop, voice.volume);
    // A track started during a suspension waits until it is lifted.
    bus_.SetMusicPaused(Suspended());
    musicVoice_ = voice.id;
    return true;
}

bool BusMixer::StartVoice(Voice& voice) {
    if (voice.clip->IsStreamed()) return StartMusic(voice);
    const Pcm& pcm = PcmFor(voice.clip);
    // PcmFor has already logged the failure.
    if (pcm.frames == 0) return false;
    Held lock(*this);
    bus_.Play(voice.channel, pcm, voice.loop, voice.volume);
    bus_.SetPaused(voice.channel, Suspended());
    return true;
}

void BusMixer::StopVoice(Voice& voice) {
    Held lock(*this);
    if (voice.clip->IsStreamed()) {
        // A voice that lost the stream to a newer track must not stop that track.
        if (IsMusic(voice)) bus_.StopMusic(), musicVoice_ = 0;
        return;
    }
    bus_.Stop(voice.channel);
}

void BusMixer::ApplyVolume(Voice& voice) {
    Held lock(*this);
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) bus_.SetMusicVolume(voice.volume);
        return;
    }
    bus_.SetVolume(voice.channel, voice.volume);
}

void BusMixer::ApplyPause(Voice& voice) {
    Held lock(*this);
    // The two reasons are combined, so lifting the suspension leaves a voice paused if it was
    // paused by itself.
    const bool paused = voice.paused || Suspended();
    if (voice.clip->IsStreamed()) {
        if (IsMusic(voice)) bus_.SetMusicPaused(paused);
        return;
    }
    bus_.SetPaused(voice.channel, paused);
}

void BusMixer::ApplySuspended() {
    // ApplyPause takes the lock for each voice, so it is not held across the loop.
    for (Voice& v : voices_) ApplyPause(v);
}

bool BusMixer::HasEnded(const Voice& voice) const {
    Held lock(*this);
    // A streamed voice counts as ended once another has taken the stream, even though music is
    // still playing.
    if (voice.clip->IsStreamed()) return !IsMusic(voice) || !bus_.MusicPlaying();
    return !bus_.Playing(voice.channel);
}

}  // namespace gt
