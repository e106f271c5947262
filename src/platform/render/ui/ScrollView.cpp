/*
 * Moves a content rectangle behind a fixed viewport by writing the content's anchored position.
 * Drag events place the content from where the press started; Update springs or glides it when no
 * drag is on and, during one, samples the speed a release carries on with. Bounds brings both
 * rectangles into viewport space, and Overshoot turns them into the correction that dragging and
 * springing share. Update notices a move by comparing positions and fires onValueChanged from
 * there.
 */
#include "platform/render/ui/ScrollView.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
constexpr float kStopSpeed = 1;  // reference px per second below which a glide ends
constexpr float kSettle = 0.1f;  // reference px from the edge at which a spring-back snaps home

// How far a drag of `overshoot` past the edge shows: less and less the further it goes,
// never more than the viewport's size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // An overshoot of 100 in a 400 view shows as about 48.
    const float shown = (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
    return overshoot < 0 ? -shown : shown;
}

// Critically damped approach of `target` within about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot the target
        out = target;
        velocity = 0;
    }
    return out;
}

Rect Bounds4(const Transform2D& t, const Rect& r) {
    return t.Bounds(r);
}
}  // namespace

bool ScrollView::Bounds(Rect* view, Rect* contentRect) const {
    RectTransform* c = content.Get();
    if (!c) return false;
    if (c->Owner().Parent() != &Owner()) {
        if (!warnedContent_) {
            Log::Warnf("ScrollView on %s: content %s must be a direct child; not scrolling",
                       Owner().Name().c_str(), c->Owner().Name().c_str());
            warnedContent_ = true;
        }
        return false;
    }
    Transform2D self;
    if (!RectTransform::Resolve(Owner(), &self, view)) return false;
    Transform2D inView;
    Rect r;
    // An identity parent transform leaves the content in the viewport's own space, so scrolling
    // does not depend on screen scale. This treats the viewport as the parent, hence the
    // direct-child check above.
    RectTransform::Place(c->Owner(), Transform2D{}, *view, &inView, &r);
    *contentRect = Bounds4(inView, r);
    return true;
}

// The result is added to the content position. With a view from 0 to 400 and content 1000 high at
// y 50, the bottom edge shows a gap and y becomes -50. A disabled axis stays 0.
Vec2 ScrollView::Overshoot(const Rect& v, const Rect& c) const {
    Vec2 off{};
    if (horizontal) {
        if (c.w <= v.w || c.x > v.x)
            off.x = v.x - c.x;  // short content sits at the left
        else if (c.x + c.w < v.x + v.w)
            off.x = v.x + v.w - (c.x + c.w);
    }
    if (vertical) {
        const float top = c.y + c.h, viewTop = v.y + v.h;
        if (c.h <= v.h || top < viewTop)
            off.y = viewTop - top;  // short content sits at the top
        else if (c.y > v.y)
            off.y = v.y - c.y;
    }
    return off;
}

Vec2 ScrollView::ContentPosition() const {
    RectTransform* c = content.Get();
    return c ? c->AnchoredPosition() : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 p) {
    if (RectTransform* c = content.Get()) c->SetAnchoredPosition(p);
}

Vec2 ScrollView::NormalizedPosition() const {
    Rect v, c;
    if (!Bounds(&v, &c)) return {0, 1};
    // For a 400 view and 1000 content, y runs from 0 (value 0, bottom) to -600 (value 1, top). An
    // axis without overflow reports its start, which also avoids dividing by zero. While stretched
    // past an edge the value leaves 0..1.
    return {c.w > v.w ? (v.x - c.x) / (c.w - v.w) : 0, c.h > v.h ? (v.y - c.y) / (c.h - v.h) : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    Rect v, c;
    if (!Bounds(&v, &c)) return;
    Vec2 p = ContentPosition();
    // Shifts by the distance between the wanted and the present edge, so the content's pivot and
    // anchor need not be known.
    if (horizontal && c.w > v.w) p.x += (v.x - Clamp01(n.x) * (c.w - v.w)) - c.x;
    if (vertical && c.h > v.h) p.y += (v.y - Clamp01(n.y) * (c.h - v.h)) - c.y;
    StopMovement();
    SetContentPosition(p);
}

void ScrollView::Start() {
    // Makes the starting position count neither as a change to report nor as speed.
    previousPosition_ = reportedPosition_ = ContentPosition();
}

void ScrollView::OnPressInside(const PointerEvent& /*e*/) {
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    Transform2D self;
    Rect view;
    if (!content || !RectTransform::Resolve(Owner(), &self, &view)) return;
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so the list stays under it once it moves.
    dragStartPointer_ = self.ApplyInverse(Vec3(e.pressPosition)).xy();
    dragStartContent_ = ContentPosition();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    Transform2D self;
    Rect v, c;
    if (!dragging_ || !RectTransform::Resolve(Owner(), &self, &v) || !Bounds(&v, &c)) return;
    const Vec2 delta = self.ApplyInverse(Vec3(e.position)).xy() - dragStartPointer_;
    Vec2 target = dragStartContent_;
    if (horizontal) target.x += delta.x;
    if (vertical) target.y += delta.y;
    // Where the content would be, and how far past the edges that is.
    const Vec2 now = ContentPosition();
    const Rect moved{c.x + target.x - now.x, c.y + target.y - now.y, c.w, c.h};
    // The target is rebuilt from the drag's start on each event, so the rubber band applies to the
    // full overshoot and does not compound.
    const Vec2 off = Overshoot(v, moved);
    // Adding off alone would stop at the edge; taking the damped part back leaves that much
    // stretch showing.
    if (off.x != 0) target.x += off.x - RubberBand(off.x, v.w);
    if (off.y != 0) target.y += off.y - RubberBand(off.y, v.h);
    SetContentPosition(target);
}

void ScrollView::OnEndDrag(const PointerEvent& /*e*/) {
    // velocity_ is kept, as Update glides on with it.
    dragging_ = false;
}

void ScrollView::Update() {
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    Rect v, c;
    if (!Bounds(&v, &c)) return;
    Vec2 p = ContentPosition();
    if (!dragging_) {
        const Vec2 off = Overshoot(v, c);
        float* pos[2] = {&p.x, &p.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float offs[2] = {off.x, off.y};
        // Each axis does one thing a frame: spring back, snap the last fraction of a pixel, or
        // glide. Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
        // speed of 1000 is 135 after one second.
        for (int axis = 0; axis < 2; ++axis) {
            if (std::fabs(offs[axis]) >= kSettle) {
                *pos[axis] =
                    SmoothDamp(*pos[axis], *pos[axis] + offs[axis], *vel[axis], elasticity, dt);
            } else if (offs[axis] != 0) {
                *pos[axis] += offs[axis];
                *vel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                // Decay alone would only creep towards zero.
                if (std::fabs(*vel[axis]) < kStopSpeed) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        SetContentPosition(p);
    } else if (inertia && dt > 0) {
        // Follow the finger's recent speed, so a flick carries on after the release.
        const Vec2 speed = (p - previousPosition_) / dt;
        // Blends about a sixth of the new speed in per frame at 60 fps, and all of it from 0.1 s
        // up. A finger held still therefore bleeds the speed away before release.
        velocity_ = Vec2::Lerp(velocity_, speed, std::min(1.f, dt * 10));
    }
    // Stored outside drags too, so a new drag's first sample covers one frame only.
    previousPosition_ = p;
    if (p != reportedPosition_) {
        reportedPosition_ = p;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace gt
