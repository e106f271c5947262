/*
 * Keeps the game view's rectangle inside the window and converts points between the two. A resize
 * changes only the window size, while AdoptWindowShape also copies that size into the shape and
 * trims it to the aspect limits. Both end in Fit, which recomputes the viewport that the
 * conversions read.
 */
#include "platform/device/Screen.h"

#include <algorithm>
#include <cmath>

namespace gt {

void Screen::SetWindowSize(int width, int height) {
    // Sizes of zero or less become 1, so the aspect division in AdoptWindowShape never divides by
    // zero.
    windowW_ = width > 0 ? width : 1;
    windowH_ = height > 0 ? height : 1;
    Fit();
}

void Screen::AdoptWindowShape() {
    shapeW_ = windowW_;
    shapeH_ = windowH_;
    const float aspect = static_cast<float>(windowW_) / static_cast<float>(windowH_);
    if (aspect > kWidestAspect) {
        // A 1000 x 800 window gives 800 * 0.6 = 480, so the shape is 480 x 800.
        shapeW_ = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(windowH_) * kWidestAspect)));
    } else if (aspect < kNarrowestAspect) {
        shapeH_ = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(windowW_) / kNarrowestAspect)));
    }
    Fit();
}

void Screen::Reset() {
    windowW_ = kReferenceWidth;
    windowH_ = kReferenceHeight;
    AdoptWindowShape();
}

void Screen::Fit() {
    // Largest rectangle of the shape that fits, centred; whole pixels so that the bars
    // never bleed into the picture.
    const float sw = static_cast<float>(shapeW_), sh = static_cast<float>(shapeH_);
    const float s = std::min(static_cast<float>(windowW_) / sw, static_cast<float>(windowH_) / sh);
    const float w = std::min(static_cast<float>(windowW_), std::max(1.f, std::round(sw * s)));
    const float h = std::min(static_cast<float>(windowH_), std::max(1.f, std::round(sh * s)));
    viewport_ = {std::floor((static_cast<float>(windowW_) - w) / 2),
                 std::floor((static_cast<float>(windowH_) - h) / 2), w, h};
}

std::optional<Vec2> Screen::WindowToScreen(Vec2 p) {
    const Rect& v = viewport_;
    if (p.x < v.x || p.y < v.y || p.x >= v.x + v.w || p.y >= v.y + v.h) return std::nullopt;
    // y flips about the view's bottom edge: with v.y 0 and v.h 800, window y 799 becomes 1.
    return Vec2{p.x - v.x, v.y + v.h - p.y};
}

Vec2 Screen::ScreenToWindow(Vec2 s) {
    const Rect& v = viewport_;
    return {v.x + s.x, v.y + v.h - s.y};
}

}  // namespace gt
