/*
 * Plays an object's named clips, one at a time, through a single playback. Play starts a clip,
 * shows its first pose and registers the component with the animation system; AdvanceFrame then
 * moves the clip on, poses the objects and hands the events it passed to the owner's behaviours.
 * The playback's epoch tells Deliver whether one of those behaviours has meanwhile restarted or
 * stopped the clip.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::Warnf("Animation on '%s': AddClip(null) ignored", Owner().Name().c_str());
        return;
    }
    // The first clip added becomes the default. Only its name is kept, so a later clip of that
    // name takes over as default as well.
    if (defaultClip_.empty()) defaultClip_ = clip->Name();
    for (auto& c : clips_) {
        if (c->Name() == clip->Name()) {
            // Names stay unique: a second clip of the same name takes the first one's place. A
            // playback already under way is not touched; the new clip is used from the next Play.
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

// The name is not checked here; Play warns if no clip bears it.
void Animation::SetDefaultClip(const std::string& name) {
    defaultClip_ = name;
}

// The clip remains owned by the component, so the pointer should not be kept across an AddClip
// that may replace it.
const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c->Name() == name) return c.get();
    }
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    std::shared_ptr<const AnimationClip> clip;
    for (const auto& c : clips_) {
        if (c->Name() == name) clip = c;
    }
    if (!clip) {
        Log::Warnf("Animation on '%s': no clip named '%s'", Owner().Name().c_str(), name.c_str());
        return false;
    }
    if (!Owner().ActiveInHierarchy()) {
        Log::Warnf("Animation on '%s': Play('%s') while the object is inactive; ignored",
                   Owner().Name().c_str(), name.c_str());
        return false;
    }
    playback_.Start(clip, Owner(), clip->Wrap());
    // AdvanceFrame skips this frame: a clip started in frame 100 holds its first pose there and
    // moves on from 101.
    startFrame_ = Time::FrameCount();
    // Later plays reuse the registration. If no system was running the flag stays false, so the
    // next Play tries again.
    if (!registered_) {
        if (AnimationSystem* system = AnimationSystem::Current()) {
            system->Register(this);
            registered_ = true;
        } else {
            Log::Warnf(
                "Animation on '%s': no animation system is running; '%s' stays at its "
                "first frame",
                Owner().Name().c_str(), name.c_str());
        }
    }
    // Posed at once, so that the object is not drawn in its old pose in the starting frame. A
    // disabled component starts its clip without touching the objects.
    if (Enabled()) playback_.Apply();
    return true;
}

bool Animation::Play() {
    if (defaultClip_.empty()) {
        Log::Warnf("Animation on '%s': Play() without any clip", Owner().Name().c_str());
        return false;
    }
    return Play(defaultClip_);
}

void Animation::Stop() {
    playback_.Stop();
}

bool Animation::IsPlaying(const std::string& name) const {
    return playback_.IsPlaying() && CurrentClip() == name;
}

const std::string& Animation::CurrentClip() const {
    // A static empty string, so that the returned reference stays valid when there is no clip.
    static const std::string none;
    return playback_.Clip() ? playback_.Clip()->Name() : none;
}

void Animation::OnEnable() {
    // With playAutomatically each enabling plays the default clip anew, even after a mere pause;
    // without it a paused clip goes on where it was.
    if (playAutomatically && !defaultClip_.empty()) Play();
}

void Animation::OnDisable() {
    // Switching the component off only pauses it; the object going away ends the clip.
    if (!Owner().ActiveInHierarchy() || Owner().IsBeingDestroyed()) Stop();
}

bool Animation::AdvanceFrame() {
    if (IsRemoved() || Owner().IsBeingDestroyed()) return false;
    if (!playback_.IsPlaying()) return false;
    // A paused clip, or one started this frame, still answers true: it has not ended, it only does
    // not move.
    if (!IsActiveAndEnabled() || startFrame_ == Time::FrameCount()) return true;
    // At a time scale of 0.5 the clip moves half a step a frame; unscaled clips take a whole step
    // even while game time stands still.
    const double steps = useUnscaledTime ? 1.0 : Time::TimeScale();
    std::vector<ClipPlayback::Happening> happened;
    const uint64_t epoch = playback_.Epoch();
    playback_.Advance(steps / Time::kStepsPerSecond, happened);
    // Between an ambient clip's frames its objects keep their pose untouched, so the
    // scene sees no change there and the frame's drawing is kept.
    if (playback_.PosesNow()) playback_.Apply();
    // Delivered after posing, so handlers find the objects in their new pose. The answer below is
    // read afterwards and takes in a stop or restart made by a handler.
    Deliver(happened, epoch);
    return playback_.IsPlaying();
}

void Animation::Deliver(const std::vector<ClipPlayback::Happening>& happened, uint64_t epoch) {
    if (happened.empty()) return;
    // The happenings point into the clip; hold it while game code may replace it.
    const std::shared_ptr<const AnimationClip> keepAlive = playback_.Clip();
    SceneObject& owner = Owner();
    for (const auto& h : happened) {
        if (!h.event) continue;
        // Handlers may add components or destroy this object; walk a snapshot of handles.
        std::vector<Ref<Behaviour>> listeners;
        for (const auto& c : owner.Components()) listeners.emplace_back(c.get());
        for (const auto& ref : listeners) {
            // Looked up again for each call, since an earlier listener may have destroyed this one
            // or removed it from the object.
            Behaviour* b = ref.Get();
            if (b && !b->IsRemoved() && !owner.IsBeingDestroyed())
                b->OnAnimationEvent(h.event->name);
        }
        // A handler that restarted or stopped the clip owns what happens next.
        if (playback_.Epoch() != epoch || IsRemoved() || owner.IsBeingDestroyed()) return;
    }
}

}  // namespace gt
