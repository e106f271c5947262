#include "meta/ScreenFit.h"

#include <cfenv>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"

namespace gt {

float ScreenFit::RoundedHeightOverWidth(float w, float h) {
    if (w <= 0) return 0;
    const float ratio = h / w;
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double hundredths = std::nearbyint(static_cast<double>(ratio) * 100.0);
    std::fesetround(mode);
    return static_cast<float>(hundredths / 100.0);
}

bool ScreenFit::IsTall(float w, float h) {
    return RoundedHeightOverWidth(w, h) >= 2.0f;
}

bool ScreenFit::IsTall() {
    return IsTall(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

float ScreenFit::BaseRatio(float baseWidth, float baseHeight, float h) {
    // Multiplied first: 480 / 800 is not exact in floats, and 0.6f x 800 rounds up to just
    // above 480, which would make a 480 x 800 screen's percentScale fall short of 1.
    return baseWidth * h / baseHeight;
}

float ScreenFit::PercentScale(float w, float baseRatio) {
    return baseRatio > 0 ? w / baseRatio : 1;
}

float ScreenFit::PercentScale() {
    const float h = static_cast<float>(Screen::Height());
    return PercentScale(static_cast<float>(Screen::Width()),
                        BaseRatio(kReferenceWidth, kReferenceHeight, h));
}

void ScreenFit::ApplyTallScreenCameraFix() {
    if (!IsTall()) return;
    if (Camera* cam = Camera::Main()) cam->SetAspect(kTallCameraAspect);
}

float ScreenFit::CameraAspect() {
    return IsTall() ? kTallCameraAspect : Screen::Aspect();
}

}  // namespace gt
