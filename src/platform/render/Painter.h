#pragma once
// What a Graphic draws with: textured rectangles and convex polygons in an object's
// local space, mapped to screen points (game-view pixels, origin lower-left, y up) by
// a transform. A renderer implements the two primitives; sprites, nine-slices and
// fills are built on them here, so every backend draws them the same way.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"

namespace gt {

// Where and how one graphic is drawn this frame.
struct PaintContext {
    Transform2D toScreen;         // local space (y up) to screen points
    Rect rect;                    // laid-out rectangle in local space (UI graphics)
    Color tint = Color::White();  // multiplied into the graphic's colour (pressed looks)
};

class Painter {
public:
    virtual ~Painter() = default;

    // Target pixels per screen point: 1 in the window, other values for screenshots of
    // another size. Text is rasterised at screen size times this, so it stays crisp.
    virtual float PixelScale() const = 0;

    // The `src` pixels of `texture` (y down) stretched over `local` (y up).
    virtual void DrawImage(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                           const Transform2D& toScreen, Color tint) = 0;
    // A convex polygon (points in local space), textured by mapping `local` onto `src`.
    virtual void DrawPolygon(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                             const Vec2* points, int count, const Transform2D& toScreen,
                             Color tint) = 0;

    // A whole sprite over `local`.
    void DrawSprite(const Sprite& sprite, Rect local, const Transform2D& toScreen, Color tint);
    // Nine-slice: corners keep their size (borders in pixels times `borderScale`, shrunk
    // together when the rectangle is too small), edges stretch one way, the centre both
    // (unless not `fillCenter`).
    void DrawSliced(const Sprite& sprite, Rect local, float borderScale,
                    const Transform2D& toScreen, Color tint, bool fillCenter = true);
    // The part of a sprite that a fill amount reveals (see UIImage).
    enum class Fill { Horizontal, Vertical, Radial360 };
    void DrawFilled(const Sprite& sprite, Rect local, Fill method, int origin, bool clockwise,
                    float amount, const Transform2D& toScreen, Color tint);

protected:
    // While the pieces of a sliced picture are drawn: local units per texel of its
    // corners, so that a renderer that draws from smaller copies of a texture takes every
    // piece from the corners' copy (an edge squeezed one way taken from a smaller copy
    // would blur the other way and stand out as a band). 0 otherwise.
    float slicedUnitsPerTexel_ = 0;
};

}  // namespace gt
