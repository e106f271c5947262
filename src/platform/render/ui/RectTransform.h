#pragma once
// The rectangle of a UI object, in reference pixels of its canvas. The object's local
// position is the offset of its pivot from the anchor point (a 0..1 point of the
// parent's rectangle, the centre by default), so tweening the local position moves the
// "anchored position"; local scale and rotation apply about the pivot. With fillParent
// the rectangle is the parent's, whatever `size` says. An object under a canvas
// without a RectTransform fills its parent the same way.
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

struct Transform2D;

class RectTransform : public Behaviour {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0.5f, 0.5f};
    bool fillParent = false;
    // The parent's width whatever `size.x` says (a strip across the screen), anchored
    // sideways at its own pivot; the height and the vertical anchor are its own.
    bool fillWidth = false;

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The rectangle in the object's own space (the pivot at the origin).
    Rect LocalRect() const;
    // Axis-aligned bounds on screen (screen points); empty when not under a canvas.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in the object's own space (reference pixels from the pivot).
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool IsOnCanvas() const;

    // Layout of `obj` inside a parent whose own space maps to the screen by
    // `parentToScreen` and whose rectangle there is `parentRect`.
    static void Place(const SceneObject& obj, const Transform2D& parentToScreen,
                      const Rect& parentRect, Transform2D* toScreen, Rect* rect);
    // Layout of `obj` through its parents up to its canvas; false when there is none.
    static bool Resolve(const SceneObject& obj, Transform2D* toScreen, Rect* rect);
};

}  // namespace gt
