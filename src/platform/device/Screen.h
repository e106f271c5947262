#pragma once
// The game view: the portrait area of the window that the game draws into. Its shape is
// the window's, taken when a scene is loaded (as a phone's screen is fixed for the run of
// a scene): a window resized later is letterboxed to that shape, and the next scene adopts
// the new one. Shapes wider than the 480 x 800 reference, or taller than the narrowest
// phones, are letterboxed to those limits. Screen points are pixels of the game view with
// the origin at its lower-left corner, as touch input reports them.
#include <optional>

#include "platform/core/Math.h"

namespace gt {

class Screen {
public:
    static constexpr int kReferenceWidth = 480;
    static constexpr int kReferenceHeight = 800;
    // The widest and the narrowest game views (width / height): the reference portrait,
    // and a little narrower than the longest phones (9 : 21).
    static constexpr float kWidestAspect = static_cast<float>(kReferenceWidth) / kReferenceHeight;
    static constexpr float kNarrowestAspect = 0.42f;

    static int Width() { return static_cast<int>(viewport_.w); }
    static int Height() { return static_cast<int>(viewport_.h); }
    static int WindowWidth() { return windowW_; }
    static int WindowHeight() { return windowH_; }
    // The game view inside the window, in window pixels with y down.
    static Rect Viewport() { return viewport_; }
    // Width / height of the game view.
    static float Aspect() { return static_cast<float>(shapeW_) / static_cast<float>(shapeH_); }

    // Engine side: the window changed size (the view keeps its shape and is letterboxed).
    static void SetWindowSize(int width, int height);
    // A scene is being loaded: the view takes the window's shape, within the limits.
    static void AdoptWindowShape();
    // The reference window, 480 x 800, and its shape.
    static void Reset();

    // A window pixel as a screen point; empty when it lies in the letterbox bars.
    static std::optional<Vec2> WindowToScreen(Vec2 windowPixel);
    // Screen point to window pixel (y down).
    static Vec2 ScreenToWindow(Vec2 screenPoint);

private:
    static void Fit();
    static inline int windowW_ = kReferenceWidth;
    static inline int windowH_ = kReferenceHeight;
    // The shape as a size in pixels, so that a view as large as the window it was taken
    // from covers it exactly.
    static inline int shapeW_ = kReferenceWidth;
    static inline int shapeH_ = kReferenceHeight;
    static inline Rect viewport_{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace gt
