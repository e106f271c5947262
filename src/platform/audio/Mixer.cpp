/*
 * Keeps the list of playing voices and the request history, and leaves the sound itself to the
 * backend hooks. Play records the request, drops ended voices, picks a channel and adds the voice
 * only if StartVoice accepts it. Later calls look the voice up by id, update it here first and
 * then tell the backend; an unknown id does nothing. Voices are appended and erased in place, so
 * the list stays oldest first, which the choice of a victim depends on.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Time.h"

namespace gt {
namespace {

std::vector<Mixer*>& LiveMixers() {
    static std::vector<Mixer*> live;
    return live;
}

// Starts at 1 because 0 means no voice.
std::atomic<VoiceId> gNextVoice{1};

// Enough for any test to read a scene's sounds, small enough for a long session.
constexpr size_t kHistoryLimit = 4096;
constexpr size_t kHistoryTrim = 1024;

}  // namespace

Mixer::Mixer() {
    LiveMixers().push_back(this);
}

Mixer::~Mixer() {
    std::erase(LiveMixers(), this);
}

Mixer* Mixer::Current() {
    return LiveMixers().empty() ? nullptr : LiveMixers().back();
}

void Mixer::Record(const AudioClipPtr& clip, const PlayRequest& request) {
    if (history_.size() >= kHistoryLimit) {
        // Drops the oldest 1024 in one go, so the shift happens once per 1024 requests rather than
        // on each. `order` keeps counting and no longer matches the index afterwards.
        history_.erase(history_.begin(), history_.begin() + kHistoryTrim);
    }
    PlayRecord r;
    r.order = nextOrder_++;
    r.frame = Time::FrameCount();
    r.clip = clip ? clip->Name() : std::string();
    r.source = request.source;
    r.kind = request.kind;
    r.volume = std::clamp(request.volume, 0.f, 1.f);
    r.muted = request.muted;
    history_.push_back(std::move(r));
}

VoiceId Mixer::Play(const AudioClipPtr& clip, const PlayRequest& request) {
    Record(clip, request);
    if (request.muted && request.kind == PlayKind::OneShot) return 0;
    if (!clip || clip->IsSilent()) return 0;
    // Must come before ChooseChannel, or ended sounds would still occupy channels and a live one
    // could be cut off.
    PruneEnded();
    Voice v;
    v.id = gNextVoice++;
    v.clip = clip;
    v.source = request.source;
    v.loop = request.kind == PlayKind::Loop;
    v.volume = request.muted ? 0.f : std::clamp(request.volume, 0.f, 1.f);
    v.channel = ChooseChannel();
    // The voice is not in the list yet and is moved into it afterwards, so a backend must not keep
    // its address.
    if (!StartVoice(v)) return 0;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

int Mixer::ChooseChannel() {
    bool used[kChannels] = {};
    for (const Voice& v : voices_) used[v.channel] = true;
    for (int c = 0; c < kChannels; ++c) {
        if (!used[c]) return c;
    }
    // Music is a loop and must not be cut by a burst of effects; take the oldest one-shot.
    auto victim =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    // Reached only when all 16 channels are taken, so the list cannot be empty here. Any
    // non-looping voice qualifies as a victim, Once as well as OneShot.
    if (victim == voices_.end()) victim = voices_.begin();
    const int channel = victim->channel;
    StopVoice(*victim);
    voices_.erase(victim);
    return channel;
}

void Mixer::PruneEnded() {
    std::erase_if(voices_, [this](const Voice& v) { return HasEnded(v); });
}

// The pointer is good only until voices_ next changes.
Mixer::Voice* Mixer::Find(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::Stop(VoiceId voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    StopVoice(*it);
    voices_.erase(it);
}

void Mixer::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    ApplyPause(*v);
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    v->volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(*v);
}

VoiceState Mixer::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    // An ended voice may remain listed until the next Play prunes it, so the backend is asked as
    // well.
    if (!v || HasEnded(*v)) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

void Mixer::StopAll() {
    for (Voice& v : voices_) StopVoice(v);
    voices_.clear();
}

void Mixer::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    ApplySuspended();
}

std::vector<VoiceInfo> Mixer::Voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) {
        if (HasEnded(v)) continue;
        out.push_back({v.id, v.clip->Name(), v.source, v.loop, v.volume, v.paused, v.channel});
    }
    return out;
}

// Counts only what the history still holds; trimmed or cleared requests are gone.
int Mixer::CountPlayed(std::string_view clip, bool audibleOnly) const {
    return static_cast<int>(std::count_if(
        history_.begin(), history_.end(),
        [&](const PlayRecord& r) { return r.clip == clip && (!audibleOnly || r.Audible()); }));
}

}  // namespace gt
