#pragma once
// The game view: the portrait area of the window that the game draws into. The
// window is letterboxed to the main camera's aspect; screen points are pixels of
// the game view with the origin at its lower-left corner, as touch input reports them.
#include <optional>

#include "platform/core/Math.h"

namespace gt {

class Screen {
public:
    static constexpr int kReferenceWidth = 480;
    static constexpr int kReferenceHeight = 800;

    static int Width() { return static_cast<int>(viewport_.w); }
    static int Height() { return static_cast<int>(viewport_.h); }
    static int WindowWidth() { return windowW_; }
    static int WindowHeight() { return windowH_; }
    // The game view inside the window, in window pixels with y down.
    static Rect Viewport() { return viewport_; }
    static float Aspect() { return aspect_; }

    // Engine side: the window changed size, or the camera asked for another aspect.
    static void SetWindowSize(int width, int height);
    static void SetAspect(float widthOverHeight);
    static void Reset();

    // A window pixel as a screen point; empty when it lies in the letterbox bars.
    static std::optional<Vec2> WindowToScreen(Vec2 windowPixel);
    // Screen point to window pixel (y down).
    static Vec2 ScreenToWindow(Vec2 screenPoint);

private:
    static void Fit();
    static inline int windowW_ = kReferenceWidth;
    static inline int windowH_ = kReferenceHeight;
    static inline float aspect_ = static_cast<float>(kReferenceWidth) / kReferenceHeight;
    static inline Rect viewport_{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace gt
