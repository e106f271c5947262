#pragma once
// Base of the graphics laid out on a canvas (UIImage, UIText). They draw in hierarchy
// order within their canvas (later siblings on top) and, when they are raycast
// targets, catch the pointer: the front-most target under a press receives it, and
// whatever is behind it does not.
#include "platform/render/Graphic.h"

namespace gt {

class RectTransform;

class UIGraphic : public Graphic {
public:
    bool raycastTarget = true;

    bool IsUi() const override { return true; }
    // Whether a point of the object's own space (reference pixels) hits this graphic
    // laid out in `rect`.
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
    RectTransform* GetRectTransform() const;
};

}  // namespace gt
