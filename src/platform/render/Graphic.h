#pragma once
// Base of every drawn component (world sprites, world text, UI images and texts):
// the tint that animations fade and the sort order that draw order starts from.
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Painter;
struct PaintContext;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    int sortingOrder = 0;  // higher draws later (on top); world graphics only

    // Draws itself. `ctx` maps the object's local space to screen points; a UI
    // graphic also gets its laid-out rectangle there.
    virtual void Paint(Painter& /*painter*/, const PaintContext& /*ctx*/) const {}
    // UI graphics are drawn by the canvas they sit under, world graphics by the camera.
    virtual bool IsUi() const { return false; }
};

}  // namespace gt
