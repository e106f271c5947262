#include "platform/device/Screen.h"

#include <cmath>

namespace gt {

void Screen::SetWindowSize(int width, int height) {
    windowW_ = width > 0 ? width : 1;
    windowH_ = height > 0 ? height : 1;
    Fit();
}

void Screen::SetAspect(float widthOverHeight) {
    if (widthOverHeight > 0) aspect_ = widthOverHeight;
    Fit();
}

void Screen::Reset() {
    windowW_ = kReferenceWidth;
    windowH_ = kReferenceHeight;
    aspect_ = static_cast<float>(kReferenceWidth) / kReferenceHeight;
    Fit();
}

void Screen::Fit() {
    // Largest rectangle of the aspect that fits, centred; whole pixels so that the
    // bars never bleed into the picture.
    float w = static_cast<float>(windowW_);
    float h = w / aspect_;
    if (h > static_cast<float>(windowH_)) {
        h = static_cast<float>(windowH_);
        w = h * aspect_;
    }
    w = std::round(w);
    h = std::round(h);
    viewport_ = {std::floor((static_cast<float>(windowW_) - w) / 2),
                 std::floor((static_cast<float>(windowH_) - h) / 2), w, h};
}

std::optional<Vec2> Screen::WindowToScreen(Vec2 p) {
    const Rect& v = viewport_;
    if (p.x < v.x || p.y < v.y || p.x >= v.x + v.w || p.y >= v.y + v.h) return std::nullopt;
    return Vec2{p.x - v.x, v.y + v.h - p.y};
}

Vec2 Screen::ScreenToWindow(Vec2 s) {
    const Rect& v = viewport_;
    return {v.x + s.x, v.y + v.h - s.y};
}

}  // namespace gt
