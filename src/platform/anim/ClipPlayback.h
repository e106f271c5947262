#pragma once
// One clip playing on one object: the clip's curves bound to the objects and graphics
// they drive, the play head, and the events and pass ends the head moves past.
// Animation and SkeletonAnimation share it; it never calls game code itself, so the
// owner decides when the pose is applied and when the happenings are delivered.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Object.h"

namespace gt {

class SceneObject;
class Graphic;

class ClipPlayback {
public:
    // Something the play head passed during Advance, in the order it passed them.
    struct Happening {
        const ClipEvent* event = nullptr;  // null: a pass of the clip ended
    };

    // Binds the clip to `root` (missing targets are logged and skipped) at time 0.
    void Start(std::shared_ptr<const AnimationClip> clip, SceneObject& root, WrapMode wrap);
    void Stop() {
        playing_ = false;
        ++epoch_;
    }

    bool IsPlaying() const { return playing_; }
    const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
    // Changes with every Start and Stop: a happening loop stops when it moves.
    uint64_t Epoch() const { return epoch_; }
    // Seconds into the clip (counting down on the backward passes of PingPong).
    float ClipTime() const;
    // Seconds played since Start, across passes.
    double PlayedTime() const { return played_; }
    // A ClampForever clip that reached its end (still playing, holding its pose).
    bool IsHolding() const { return holding_; }

    // Moves the head on; a Once clip stops at its end. Appends what it passed to `out`.
    void Advance(double seconds, std::vector<Happening>& out);
    // Writes the pose at the head into the bound objects. Stops early if a property
    // change (an Active curve) restarts or stops this playback through game hooks.
    // A clip with a sample rate takes the head's time only on its frames and writes the
    // pose it took last on the others (the time-0 pose right after Start).
    void Apply();
    // Whether Apply would take a new pose in this frame: false only for a clip with a
    // sample rate, still running, between its frames (its objects already show the pose).
    bool PosesNow() const;

private:
    struct Binding {
        const ClipCurve* curve = nullptr;
        Ref<SceneObject> object;
        Ref<Graphic> graphic;  // for colour and alpha curves
    };
    void Bind(SceneObject& root);
    bool Backward() const { return wrap_ == WrapMode::PingPong && pass_ % 2 == 1; }
    void FireDueEvents(std::vector<Happening>& out);
    void SkipTurningPointEvents();

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Binding> bindings_;
    WrapMode wrap_ = WrapMode::Once;
    double passTime_ = 0;  // seconds into this pass, always counting up
    float posedTime_ = 0;  // the clip time of the pose written, for clips with a sample rate
    double played_ = 0;
    int64_t pass_ = 0;
    size_t eventCursor_ = 0;  // events of this pass already passed, in pass order
    uint64_t epoch_ = 0;
    bool playing_ = false;
    bool holding_ = false;
};

}  // namespace gt
