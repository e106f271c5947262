/*
 * Rescales the object once, from whichever of OnEnable and Start runs first.
 */
#include "meta/ScreenScaler.h"

#include "meta/ScreenFit.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void ScreenScaler::OnEnable() {
    Fit();
}

void ScreenScaler::Start() {
    Fit();
}

void ScreenScaler::Fit() {
    // The new scale is derived from the current one, so a second pass would compound it: 0.8 would
    // turn into 0.64.
    if (fitted_) return;
    fitted_ = true;
    m_tranform = &Owner();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const Vec2 reference = ReferenceSize();
    baseRatio = ScreenFit::BaseRatio(reference.x, reference.y, h);
    percentScale = ScreenFit::PercentScale(w, baseRatio);
    m_tranform->SetLocalScale(Scaled(m_tranform->LocalScale(), w, h));
}

}  // namespace gt
