/*
 * Plays one clip on one object in two separate steps: Advance moves the play head and collects the
 * events and pass ends it meets, and Apply writes the pose at the head into the bound objects.
 * Start must come first, since it resolves the curve paths into the bindings that Apply walks.
 * Time within a pass counts up even on backward passes; the direction is worked out from the pass
 * number where clip time or event order is needed. The epoch tells a running loop that a callback
 * has restarted or stopped the playback.
 */
#include "platform/anim/ClipPlayback.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
// Frame times are sums of 1/60 s; this absorbs their rounding so that a 0.2 s clip
// ends on frame 12 and an event at 0.1 s fires on frame 6.
constexpr double kEpsilon = 1e-4;

bool IsGraphicProperty(ClipProperty p) {
    return p == ClipProperty::Alpha || p == ClipProperty::ColorR || p == ClipProperty::ColorG ||
           p == ClipProperty::ColorB;
}
}  // namespace

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, SceneObject& root,
                         WrapMode wrap) {
    clip_ = std::move(clip);
    wrap_ = wrap;
    passTime_ = 0;
    posedTime_ = 0;
    played_ = 0;
    pass_ = 0;
    eventCursor_ = 0;
    holding_ = false;
    playing_ = clip_ != nullptr;
    // Moves on even for a null clip, so an Apply still running further up the stack sees that its
    // bindings were replaced.
    ++epoch_;
    // Bindings point into the curves of the previous clip, which may be gone once clip_ is
    // reassigned.
    bindings_.clear();
    if (clip_) Bind(root);
}

void ClipPlayback::Bind(SceneObject& root) {
    std::map<std::string, SceneObject*> found;  // a clip names each path many times
    for (const ClipCurve& curve : clip_->Curves()) {
        auto it = found.find(curve.path);
        if (it == found.end()) {
            SceneObject* target = curve.path.empty() ? &root : root.FindChild(curve.path);
            if (!target) {
                Log::Warnf("Clip '%s' on '%s': no object at '%s'; its curves are skipped",
                           clip_->Name().c_str(), root.Name().c_str(), curve.path.c_str());
            }
            // A missing object is stored as null too, so a path used by several curves is searched
            // for and warned about once per Start.
            it = found.emplace(curve.path, target).first;
        }
        SceneObject* target = it->second;
        if (!target) continue;
        // The curve pointer refers into the clip's own vector and is valid as long as clip_ holds
        // that clip.
        Binding b{&curve, target, nullptr};
        if (IsGraphicProperty(curve.property)) {
            // Looked up for each curve, so a Tint on an object without a Graphic warns three
            // times.
            b.graphic = target->GetComponent<Graphic>();
            if (!b.graphic) {
                Log::Warnf("Clip '%s': '%s' has no graphic to fade or tint", clip_->Name().c_str(),
                           target->Name().c_str());
                continue;
            }
        }
        bindings_.push_back(b);
    }
}

float ClipPlayback::ClipTime() const {
    if (!clip_) return 0;
    const double length = clip_->Length();
    // The head can stand past the end, and the clamp keeps the result inside the clip. On a
    // backward pass of a 0.3 s clip, 0.1 s into the pass gives 0.2.
    const double t = std::clamp(passTime_, 0.0, length);
    return static_cast<float>(Backward() ? length - t : t);
}

void ClipPlayback::FireDueEvents(std::vector<Happening>& out) {
    const auto& events = clip_->Events();
    const double length = clip_->Length();
    while (eventCursor_ < events.size()) {
        // The cursor counts in the order of the pass, so a backward pass reads the list from its
        // end. In a 1 s clip an event at 0.7 is then due 0.3 s into the pass.
        const ClipEvent& e =
            Backward() ? events[events.size() - 1 - eventCursor_] : events[eventCursor_];
        const double at = Backward() ? length - e.time : e.time;
        if (at > passTime_ + kEpsilon) break;
        // The happening points into the clip's event list, so whoever reads it must keep the clip
        // alive.
        out.push_back({&e});
        ++eventCursor_;
    }
}

// The head turns at the end it just reached; events sitting there already fired.
void ClipPlayback::SkipTurningPointEvents() {
    // Runs after pass_ has moved on, so Backward() already gives the new direction. With events at
    // 0.5 and 1 in a 1 s clip, the first backward pass skips the one at 1, now 0 s away, and fires
    // the one at 0.5 again.
    const auto& events = clip_->Events();
    const double length = clip_->Length();
    while (eventCursor_ < events.size()) {
        const ClipEvent& e =
            Backward() ? events[events.size() - 1 - eventCursor_] : events[eventCursor_];
        const double at = Backward() ? length - e.time : e.time;
        if (at > kEpsilon) break;
        ++eventCursor_;
    }
}

void ClipPlayback::Advance(double seconds, std::vector<Happening>& out) {
    // An event at 0 is not fired by Start; it waits for the first Advance with a positive step.
    if (!playing_ || !clip_ || seconds <= 0) return;
    played_ += seconds;
    // A held clip goes on adding to its played time but reports no further events or pass ends.
    if (holding_) return;
    const double length = clip_->Length();
    passTime_ += seconds;
    // A long frame (or a very short looping clip) can cross several passes; each fires
    // all of its events. A zero-length loop ends one pass per frame, never spinning.
    for (int guard = 0; guard < 10000; ++guard) {
        // For a 0.5 s loop at 0.4 that advances by 0.7, the head goes to 1.1, then 0.6, then 0.1:
        // two passes end and the third has begun, with each pass's events placed before its end.
        FireDueEvents(out);
        if (passTime_ < length - kEpsilon) return;
        out.push_back({nullptr});
        if (wrap_ == WrapMode::Once || wrap_ == WrapMode::ClampForever) {
            // Overshoot is cut off so that the held pose is exactly the one at the clip's end.
            passTime_ = length;
            if (wrap_ == WrapMode::Once) {
                playing_ = false;
            } else {
                holding_ = true;
            }
            return;
        }
        ++pass_;
        eventCursor_ = 0;
        if (wrap_ == WrapMode::PingPong) SkipTurningPointEvents();
        // The overshoot carries into the next pass, so loops do not drift. A pass may end up to
        // kEpsilon early, which would make the difference slightly negative without the max.
        passTime_ = length > kEpsilon ? std::max(0.0, passTime_ - length) : 0.0;
        if (length <= kEpsilon) return;
    }
}

// At 20 poses a second a running clip poses on frames 6 and 9, but one that ends on frame 7 shows
// its end on frame 7.
bool ClipPlayback::PosesNow() const {
    // A clip that has come to its end shows its last pose at once.
    return !clip_ || !playing_ || holding_ || PosesOnFrame(clip_->SampleRate(), Time::FrameCount());
}

void ClipPlayback::Apply() {
    if (!clip_) return;
    // Between sampled frames the old time is kept and the same values are written again. Start
    // sets it to 0, so the first pose is right on whichever frame it is applied.
    if (PosesNow()) posedTime_ = ClipTime();
    const float t = posedTime_;
    const uint64_t epoch = epoch_;
    // A hook may start another clip during the loop and release this one; the local reference
    // keeps the curves alive until the loop returns.
    const std::shared_ptr<const AnimationClip> keepAlive = clip_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        SceneObject* obj = b.object.Get();
        if (!obj || obj->IsBeingDestroyed()) continue;
        const float v = b.curve->Evaluate(t);
        // Read afresh for each curve, so an X curve followed by a Y curve on the same object keeps
        // the x just written.
        Vec3 p = obj->LocalPosition();
        Vec3 s = obj->LocalScale();
        switch (b.curve->property) {
            case ClipProperty::PositionX:
                p.x = v;
                obj->SetLocalPosition(p);
                break;
            case ClipProperty::PositionY:
                p.y = v;
                obj->SetLocalPosition(p);
                break;
            case ClipProperty::PositionZ:
                p.z = v;
                obj->SetLocalPosition(p);
                break;
            case ClipProperty::ScaleX:
                s.x = v;
                obj->SetLocalScale(s);
                break;
            case ClipProperty::ScaleY:
                s.y = v;
                obj->SetLocalScale(s);
                break;
            case ClipProperty::ScaleZ:
                s.z = v;
                obj->SetLocalScale(s);
                break;
            case ClipProperty::Rotation:
                obj->SetLocalRotation(v);
                break;
            case ClipProperty::Alpha:
            case ClipProperty::ColorR:
            case ClipProperty::ColorG:
            case ClipProperty::ColorB: {
                Graphic* g = b.graphic.Get();
                // The graphic can be gone although its object is still there.
                if (!g) break;
                if (b.curve->property == ClipProperty::Alpha) g->color.a = v;
                if (b.curve->property == ClipProperty::ColorR) g->color.r = v;
                if (b.curve->property == ClipProperty::ColorG) g->color.g = v;
                if (b.curve->property == ClipProperty::ColorB) g->color.b = v;
                break;
            }
            case ClipProperty::Active: {
                const bool active = v >= 0.5f;
                // Skips objects already in the wanted state, so the switch is made on a change and
                // not on each frame.
                if (obj->ActiveSelf() == active) break;
                // Switching objects runs their OnEnable/OnDisable, which may restart us.
                obj->SetActive(active);
                // A restart has cleared bindings_, and with it the entry b refers to, so the loop
                // must leave before touching either again. The remaining curves are not written.
                if (epoch_ != epoch) return;
                break;
            }
        }
    }
}

}  // namespace gt
