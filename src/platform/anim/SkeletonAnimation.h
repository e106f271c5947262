#pragma once
// A skeletal character: builds the rig of a SkeletonData under its object (one child
// object a bone, drawn by a SpriteRenderer) and plays its animations on numbered
// tracks. Each track has a current entry and a queue; higher tracks are applied over
// lower ones, on top of the setup pose, every frame. A non-looping entry holds its last
// pose once it ends. Start listeners hear every entry that starts, in the order they
// start; clip events reach OnAnimationEvent of the behaviours on this object.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipPlayback.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class SpriteRenderer;

class SkeletonAnimation : public Behaviour {
public:
    using Listener = std::function<void(const TrackEntry&)>;
    static constexpr int kMaxTracks = 8;

    bool useUnscaledTime = false;
    float timeScale = 1;

    // Builds the rig under this object, replacing an earlier one, in the setup pose.
    void SetSkeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Skeleton() const { return data_.get(); }
    SceneObject* Bone(std::string_view name) const;
    // Draw order of the whole character: bone orders are added to `base`.
    void SetSortingOrder(int base);
    void SetToSetupPose();

    // Plays `name` on `track` now, dropping what was queued there; its first frame
    // shows at once. Unknown names are logged and change nothing (null is returned).
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the last entry on `track`: `delay` seconds after that entry
    // ends (for a looping one, after the loop it is in when its turn comes). On an empty
    // track it starts after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay = 0);
    std::shared_ptr<TrackEntry> Current(int track) const;
    const std::string& CurrentName(int track) const;  // "" for an empty track
    void ClearTrack(int track);
    void ClearTracks();
    bool HasAnimation(std::string_view name) const;

    void OnStart(Listener listener) { startListeners_.push_back(std::move(listener)); }
    // An entry played one pass to its end (every loop, for a looping entry).
    void OnComplete(Listener listener) { completeListeners_.push_back(std::move(listener)); }

private:
    friend class AnimationSystem;
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        ClipPlayback playback;
        double switchAt = -1;    // current's track time at which the queue's head starts
        double idle = 0;         // seconds an empty track has waited for its head
        int64_t heldFrame = -1;  // set in this frame from game code: its step is spent
    };
    struct Notice {
        enum class Kind { Start, Event, Complete } kind;
        std::shared_ptr<TrackEntry> entry;
        std::string event;
    };
    struct BoneObject {
        Ref<SceneObject> object;
        Ref<SpriteRenderer> renderer;
        size_t bone = 0;
    };

    bool AdvanceFrame();  // false once no track has anything left to do
    bool HasWork() const;
    void Register();
    Track* TrackAt(int track, const char* caller);
    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop,
                                          float delay, const char* caller) const;
    void StartEntry(Track& t, std::shared_ptr<TrackEntry> entry);
    double SwitchTime(const TrackEntry& current, const TrackEntry& next) const;
    void AdvanceTrack(Track& t, double seconds);
    void Collect(Track& t, double seconds);
    void ApplyPose();
    void Drain();
    void Deliver(const Notice& n);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<BoneObject> bones_;
    std::vector<Ref<SceneObject>> rigRoots_;
    int sortingBase_ = 0;
    std::array<Track, kMaxTracks> tracks_;  // fixed: hooks may add tracks mid-walk
    std::deque<Notice> notices_;
    std::vector<Listener> startListeners_;
    std::vector<Listener> completeListeners_;
    bool draining_ = false;
    bool applying_ = false;
    bool registered_ = false;
    int64_t entriesStarted_ = 0;
};

}  // namespace gt
