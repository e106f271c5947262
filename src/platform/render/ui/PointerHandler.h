#pragma once
// Base of the UI widgets that take the pointer (Button, Slider, ScrollView). UiEvents
// hands a press to the nearest interactable handler at or above the raycast target
// that was hit, and a drag to the nearest handler that wants drags (a scroll view
// takes over a drag that began on a button inside it and cancels that button's press).
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

// Pointer positions are screen points (game-view pixels, origin lower-left).
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event of this press
};

class PointerHandler : public Behaviour {
public:
    const PointerHandler* AsPointerHandler() const override { return this; }
    // Whether the widget's children draw only inside its rectangle (a scrolling list).
    virtual bool ClipsChildren() const { return false; }
    bool interactable = true;

    bool IsPressed() const { return pressed_; }
    // Pressed and the pointer still over this handler.
    bool IsPressedInside() const { return pressed_ && inside_; }

    // The press began on this handler.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    // The press ended; `over` when it was released over this same handler.
    virtual void OnPointerUp(const PointerEvent& /*e*/, bool /*over*/) {}
    // The press was taken over by a drag or its object went away.
    virtual void OnPointerCancel() {}
    // A press began on this handler or on anything inside it.
    virtual void OnPressInside(const PointerEvent& /*e*/) {}

    virtual bool WantsDrag() const { return false; }
    // Drags from the first moment of the press instead of after a few pixels of travel.
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}

    // How the subtree is drawn right now (a pressed button shrinks and darkens a little);
    // a look only, the object itself is not changed.
    virtual float PressScale() const { return 1; }
    virtual Color PressTint() const { return Color::White(); }

    // UiEvents side: the state of the press this handler holds.
    void SetPressState(bool pressed, bool inside) {
        pressed_ = pressed;
        inside_ = inside;
    }

private:
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace gt
