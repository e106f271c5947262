/*
 * Converts between reference pixels and screen points by one height-based factor: a 1200 by 1600
 * screen has scale 2 and is 600 reference pixels wide. Clamping to 1 keeps the divisor above zero.
 */
#include "platform/render/ui/Canvas.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"

namespace gt {

float Canvas::Scale() {
    return static_cast<float>(std::max(1, Screen::Height())) / kReferenceHeight;
}

Rect Canvas::ReferenceRect() {
    return {0, 0, static_cast<float>(std::max(1, Screen::Width())) / Scale(), kReferenceHeight};
}

Transform2D Canvas::ToScreen() {
    Transform2D t;
    t.a = t.d = Scale();
    return t;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    return screen / Scale();
}
Vec2 Canvas::CanvasToScreen(Vec2 canvas) {
    return canvas * Scale();
}

}  // namespace gt
