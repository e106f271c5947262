/*
 * Builds a character's bone objects and plays clips on them through a fixed set of tracks. Game
 * calls put entries on a track; each frame then advances the tracks, rebuilds the pose from the
 * setup pose upwards and delivers what happened. Starts, completions and clip events are gathered
 * as notices while tracks move and handed out only after posing, so listeners may change tracks
 * without disturbing the walk. Flags guard posing and delivery against re-entry from such hooks.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
// Absorbs rounding in summed frame times, both in seconds and in loop counts.
constexpr double kEpsilon = 1e-4;
}  // namespace

// --- rig --------------------------------------------------------------------------------

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
    for (const auto& root : rigRoots_) {
        if (SceneObject* obj = root.Get()) {
            obj->SetName(obj->Name() + " (old)");  // out of the way of paths at once
            Destroy(obj);
        }
    }
    // The bone list must be empty before ClearTracks, which may apply the setup pose, and before
    // the data changes, since each entry holds an index into the old data.
    rigRoots_.clear();
    bones_.clear();
    ClearTracks();
    data_ = std::move(data);
    if (!data_) return;
    Scene& scene = Owner().GetScene();
    std::vector<SceneObject*> made;
    for (size_t i = 0; i < data_->Bones().size(); ++i) {
        const BoneData& bone = data_->Bones()[i];
        const int parent = bone.parent.empty() ? -1 : data_->BoneIndex(bone.parent);
        // The parent's object already exists: AddBone accepts only a parent that was added
        // earlier, so its index is below i.
        SceneObject* obj = scene.CreateObject(bone.name, parent < 0 ? &Owner() : made[parent]);
        made.push_back(obj);
        if (parent < 0) rigRoots_.emplace_back(obj);
        BoneObject b{obj, nullptr, i};
        if (!bone.sprite.empty() || bone.spriteRef) {
            auto* r = obj->AddComponent<SpriteRenderer>();
            r->sprite = bone.spriteRef ? bone.spriteRef : Sprites::Get(bone.sprite);
            // Sliced drawing stretches the sprite to the bone's size without scaling the
            // bone, so child bones keep their own proportions.
            r->drawMode = SpriteRenderer::DrawMode::Sliced;
            r->size = bone.size;
            r->sortingOrder = sortingBase_ + bone.order;
            b.renderer = r;
        }
        bones_.push_back(b);
    }
    SetToSetupPose();
}

SceneObject* SkeletonAnimation::Bone(std::string_view name) const {
    if (!data_) return nullptr;
    for (const BoneObject& b : bones_) {
        if (data_->Bones()[b.bone].name == name) return b.object.Get();
    }
    return nullptr;
}

// The base is remembered as well as applied, so a rig built later by SetSkeleton starts from it
// too.
void SkeletonAnimation::SetSortingOrder(int base) {
    sortingBase_ = base;
    for (const BoneObject& b : bones_) {
        if (SpriteRenderer* r = b.renderer.Get()) {
            r->sortingOrder = base + data_->Bones()[b.bone].order;
        }
    }
}

// Puts back everything listed here, so a property that no current clip drives returns to its setup
// value. The z position is left alone, and SetActive is called only on a real change, so the
// activation hooks do not fire every frame.
void SkeletonAnimation::SetToSetupPose() {
    for (const BoneObject& b : bones_) {
        SceneObject* obj = b.object.Get();
        if (!obj) continue;
        const BoneData& bone = data_->Bones()[b.bone];
        obj->SetLocalPosition({bone.offset.x, bone.offset.y, obj->LocalPosition().z});
        obj->SetLocalRotation(bone.rotation);
        obj->SetLocalScale(Vec3::One());
        if (SpriteRenderer* r = b.renderer.Get()) r->color = bone.color;
        if (obj->ActiveSelf() != bone.active) obj->SetActive(bone.active);
    }
}

// --- tracks ------------------------------------------------------------------------------

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, const char* caller) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warnf("Skeleton on '%s': %s on track %d, outside 0..%d; ignored",
                   Owner().Name().c_str(), caller, track, kMaxTracks - 1);
        return nullptr;
    }
    return &tracks_[static_cast<size_t>(track)];
}

// Looks the clip up before any track is touched, so a caller that gets null can leave the track as
// it was. The entry shares ownership of its clip, and a negative delay counts as 0.
std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name,
                                                         bool loop, float delay,
                                                         const char* caller) const {
    std::shared_ptr<const AnimationClip> clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip) {
        Log::Warnf("Skeleton on '%s': %s('%s'): no such animation", Owner().Name().c_str(), caller,
                   name.c_str());
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->name_ = name;
    e->clip_ = std::move(clip);
    e->track_ = track;
    e->loop_ = loop;
    e->delay_ = delay > 0 ? delay : 0;
    e->duration_ = e->clip_->Length();
    return e;
}

// Makes the entry current and resets the track's clocks, but neither poses nor notifies: the Start
// notice waits in the queue until the caller has run ApplyPose and Drain. The switch time goes
// back to -1 because it was worked out for the previous entry.
void SkeletonAnimation::StartEntry(Track& t, std::shared_ptr<TrackEntry> entry) {
    t.current = std::move(entry);
    ++entriesStarted_;
    t.current->started_ = true;
    t.current->trackTime_ = 0;
    t.switchAt = -1;
    t.idle = 0;
    t.playback.Start(t.current->clip_, Owner(),
                     t.current->loop_ ? WrapMode::Loop : WrapMode::ClampForever);
    notices_.push_back({Notice::Kind::Start, t.current, {}});
}

// Gives the time, on the current entry's own clock, at which the next one starts. With a looping
// 1.2 s clip at 3.0 s, two loops are done, so the end is 3.6, and a delay of 0.5 gives 4.1. A
// non-looping entry counts from its duration even if it ended long ago, so the result may already
// lie in the past; AdvanceTrack then switches on its next step.
double SkeletonAnimation::SwitchTime(const TrackEntry& current, const TrackEntry& next) const {
    double end = current.duration_;
    if (current.loop_ && current.duration_ > 0) {
        // Without the tolerance, a time rounded to just under a loop's end would count as still
        // inside that loop and hand over almost at once.
        const double loops = std::floor(current.trackTime_ / current.duration_ + kEpsilon);
        end = (loops + 1) * current.duration_;
    }
    return end + next.delay_;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name,
                                                            bool loop) {
    Track* t = TrackAt(track, "SetAnimation");
    if (!t) return nullptr;
    auto entry = MakeEntry(track, name, loop, 0, "SetAnimation");
    if (!entry) return nullptr;
    t->queue.clear();
    StartEntry(*t, entry);
    // Marks this frame's step as spent, so AdvanceFrame does not move the new entry past its first
    // pose in the same frame.
    t->heldFrame = Time::FrameCount();
    Register();
    // Posing comes before the notices, so Start listeners already see the first pose. A listener
    // may replace the entry during Drain, so the one returned need not still be current.
    ApplyPose();
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name,
                                                            bool loop, float delay) {
    Track* t = TrackAt(track, "AddAnimation");
    if (!t) return nullptr;
    auto entry = MakeEntry(track, name, loop, delay, "AddAnimation");
    if (!entry) return nullptr;
    if (!t->current && t->queue.empty() && entry->delay_ <= 0) {
        t->heldFrame = Time::FrameCount();
        StartEntry(*t, entry);
        Register();
        ApplyPose();
        Drain();
        return entry;
    }
    // A fresh wait begins here. This has to be tested before the push below, which makes the queue
    // non-empty; later additions must not restart the wait of the head.
    if (!t->current && t->queue.empty()) {
        t->idle = 0;
        t->heldFrame = Time::FrameCount();
    }
    t->queue.push_back(entry);
    // Settle when a looping current entry hands over while its loop count is known.
    if (t->current && t->queue.size() == 1) t->switchAt = SwitchTime(*t->current, *entry);
    Register();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Current(int track) const {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

// Returns a reference into the current entry, so it is good only while that entry lives; copy the
// name to keep it across track changes.
const std::string& SkeletonAnimation::CurrentName(int track) const {
    static const std::string none;
    if (track < 0 || track >= kMaxTracks) return none;
    const auto& current = tracks_[static_cast<size_t>(track)].current;
    return current ? current->name_ : none;
}

// Drops the entries without a Complete notice, then poses again so that the bones show the
// remaining tracks or the setup pose.
void SkeletonAnimation::ClearTrack(int track) {
    Track* t = TrackAt(track, "ClearTrack");
    if (!t || (!t->current && t->queue.empty())) return;
    t->current = nullptr;
    t->queue.clear();
    t->playback.Stop();
    ApplyPose();
}

void SkeletonAnimation::ClearTracks() {
    bool any = false;
    for (Track& t : tracks_) {
        any = any || t.current || !t.queue.empty();
        t.current = nullptr;
        t.queue.clear();
        t.playback.Stop();
    }
    if (any) SetToSetupPose();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return data_ && data_->FindAnimation(name) != nullptr;
}

// --- the frame ---------------------------------------------------------------------------

void SkeletonAnimation::Register() {
    if (registered_) return;
    if (AnimationSystem* system = AnimationSystem::Current()) {
        system->Register(this);
        registered_ = true;
    }
}

// An ended, non-looping entry still counts as work, since it stays current and holds its pose
// until it is replaced or cleared.
bool SkeletonAnimation::HasWork() const {
    for (const Track& t : tracks_) {
        if (t.current || !t.queue.empty()) return true;
    }
    return false;
}

bool SkeletonAnimation::AdvanceFrame() {
    if (IsRemoved() || Owner().IsBeingDestroyed()) return false;
    if (!HasWork()) return false;
    // A disabled character reports work without advancing, so its tracks resume where they
    // stopped.
    if (!IsActiveAndEnabled()) return true;
    const double steps = useUnscaledTime ? 1.0 : Time::TimeScale();
    const double seconds = steps * timeScale / Time::kStepsPerSecond;
    const int64_t frame = Time::FrameCount();
    // Compared after the walk to see whether any entry started, which calls for a new pose even if
    // no playback asks for one.
    const int64_t started = entriesStarted_;
    for (Track& t : tracks_) {
        if (t.heldFrame != frame) AdvanceTrack(t, seconds);
    }
    // Between the frames of ambient clips (an idle alone) the bones keep their pose
    // untouched, so the scene sees no change and the frame's drawing is kept.
    bool pose = entriesStarted_ != started;
    for (const Track& t : tracks_) pose = pose || (t.current && t.playback.PosesNow());
    if (pose) ApplyPose();
    Drain();
    return HasWork();
}

// Spends one frame's time on a track, passing what is left over to the next entry. If 0.05 s
// arrive and the switch is 0.02 s away, the current entry gets 0.02 and its successor starts with
// 0.03, so chained clips do not drift by a part of a frame. Zero or negative time changes nothing:
// tracks cannot run backwards.
void SkeletonAnimation::AdvanceTrack(Track& t, double seconds) {
    if (seconds <= 0) return;
    double left = seconds;
    // Each round either uses up the frame or starts the next queued entry.
    for (size_t round = 0; round <= t.queue.size() + 1; ++round) {
        if (!t.current) {
            if (t.queue.empty()) return;
            t.idle += left;
            const double wait = t.queue.front()->delay_;
            if (t.idle < wait - kEpsilon) return;
            // Only the time beyond the delay belongs to the new entry.
            left = std::max(0.0, t.idle - wait);
            auto next = t.queue.front();
            t.queue.pop_front();
            StartEntry(t, next);
            continue;
        }
        if (!t.queue.empty()) {
            // Reached when the current entry came from the queue itself: AddAnimation fixes the
            // time only for the head behind an entry that is already playing.
            if (t.switchAt < 0) t.switchAt = SwitchTime(*t.current, *t.queue.front());
            const double until = std::max(0.0, t.switchAt - t.current->trackTime_);
            if (until <= left + kEpsilon) {
                // The outgoing entry is run up to the switch first, so whatever it reports is
                // queued ahead of the next entry's Start.
                Collect(t, until);
                left = std::max(0.0, left - until);
                auto next = t.queue.front();
                t.queue.pop_front();
                StartEntry(t, next);
                continue;
            }
        }
        Collect(t, left);
        return;
    }
}

// Advances the playback and turns what it reports into notices, in the order reported. Each notice
// shares the entry, which therefore outlives a track change made before delivery.
void SkeletonAnimation::Collect(Track& t, double seconds) {
    std::vector<ClipPlayback::Happening> happened;
    t.playback.Advance(seconds, happened);
    t.current->trackTime_ += seconds;
    for (const auto& h : happened) {
        if (h.event) {
            notices_.push_back({Notice::Kind::Event, t.current, h.event->name});
        } else {
            notices_.push_back({Notice::Kind::Complete, t.current, {}});
        }
    }
}

// Tracks are applied in rising order, so where two clips drive the same property the higher track
// wins.
void SkeletonAnimation::ApplyPose() {
    if (applying_) return;  // an Active curve woke a hook that changed the tracks
    applying_ = true;
    SetToSetupPose();
    for (Track& t : tracks_) {
        if (t.current) t.playback.Apply();
    }
    applying_ = false;
}

void SkeletonAnimation::Drain() {
    if (draining_) return;  // a listener's own SetAnimation: its notices join this loop
    draining_ = true;
    while (!notices_.empty()) {
        // Checked before every notice, because the listener just called may have destroyed the
        // character.
        if (IsRemoved() || Owner().IsBeingDestroyed()) {
            notices_.clear();
            break;
        }
        // Taken off the queue before delivery, as a listener may append further notices meanwhile.
        Notice n = std::move(notices_.front());
        notices_.pop_front();
        Deliver(n);
    }
    draining_ = false;
}

void SkeletonAnimation::Deliver(const Notice& n) {
    switch (n.kind) {
        case Notice::Kind::Start:
        case Notice::Kind::Complete: {
            // Listeners may add listeners; the ones added hear the next notice.
            const std::vector<Listener> listeners =
                n.kind == Notice::Kind::Start ? startListeners_ : completeListeners_;
            for (const Listener& l : listeners) l(*n.entry);
            break;
        }
        case Notice::Kind::Event: {
            std::vector<Ref<Behaviour>> targets;
            // Components are gathered as references first and each is checked again before its
            // call, since a handler may add or remove behaviours on this object.
            for (const auto& c : Owner().Components()) targets.emplace_back(c.get());
            for (const auto& ref : targets) {
                Behaviour* b = ref.Get();
                if (b && !b->IsRemoved()) b->OnAnimationEvent(n.event);
            }
            break;
        }
    }
}

}  // namespace gt
