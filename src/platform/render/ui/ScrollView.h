#pragma once
// A scrolling viewport: put it on the object whose rectangle is the visible window and
// point `content` at a direct child holding the items. What lies outside the viewport
// is clipped (drawing and touches). Dragging moves the content along the enabled axes;
// past an edge it stretches like a rubber band and springs back within `elasticity`
// seconds on release, and a flick glides on (inertia) and slows by decelerationRate
// per second. onValueChanged reports the normalized position (0..1; x 0 is the left
// end, y 1 the top) in the frame the content moved. Runs on unscaled time.
#include "platform/core/Math.h"
#include "platform/render/ui/PointerHandler.h"
#include "platform/render/ui/Signal.h"
#include "platform/scene/Object.h"

namespace gt {

class RectTransform;

class ScrollView : public PointerHandler {
public:
    bool ClipsChildren() const override { return true; }
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    Signal<Vec2> onValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void Start() override;
    void Update() override;
    bool WantsDrag() const override { return interactable; }
    void OnPressInside(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnPointerCancel() override { dragging_ = false; }

private:
    // Viewport and content rectangles in the viewport's own space; false when the
    // content is missing or not a direct child.
    bool Bounds(Rect* view, Rect* contentRect) const;
    // How far the content must move (per axis) to sit within the viewport again.
    Vec2 Overshoot(const Rect& view, const Rect& contentRect) const;
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);

    bool dragging_ = false;
    Vec2 dragStartPointer_{};  // viewport space
    Vec2 dragStartContent_{};
    Vec2 velocity_{};
    Vec2 previousPosition_{};
    Vec2 reportedPosition_{};
    mutable bool warnedContent_ = false;
};

}  // namespace gt
