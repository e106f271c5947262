#pragma once
// A screen-space canvas: put it on a root object and lay UI out under it with
// RectTransforms in reference pixels of a 480 × 800 portrait screen. The canvas maps
// reference pixels to the game view by Screen::Height() / 800, so the UI scales with
// the window; its width in reference pixels follows the game view's aspect (480 at
// the reference aspect). Its local space has the origin at the lower-left corner.
// Canvases draw above the world, lower sortOrder first. A canvas inside other UI (a
// layer made inside a panel) is laid out in its parent like any widget and sorted by its
// own sortOrder just the same; one under a world object covers the whole screen.
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

struct Transform2D;

class Canvas : public Behaviour {
public:
    const Canvas* AsCanvas() const override { return this; }
    static constexpr float kReferenceWidth = 480;
    static constexpr float kReferenceHeight = 800;

    int sortOrder = 0;

    // Screen points per reference pixel.
    static float Scale();
    // The canvas rectangle in reference pixels: (0, 0, width, 800).
    static Rect ReferenceRect();
    // Reference pixels to screen points.
    static Transform2D ToScreen();
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvas);
};

}  // namespace gt
