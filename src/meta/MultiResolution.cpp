#include "meta/MultiResolution.h"

#include "meta/ScreenFit.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void MultiResolution::OnEnable() {
    Fit();
}

void MultiResolution::Start() {
    Fit();
}

void MultiResolution::Fit() {
    if (fitted_) return;
    fitted_ = true;
    m_tranform = &Owner();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    baseRatio = ScreenFit::BaseRatio(BASE_WIDTH, BASE_HEIGHT, h);
    percentScale = ScreenFit::PercentScale(w, baseRatio);
    const Vec3 old = m_tranform->LocalScale();
    const float extra = ScreenFit::IsTall(w, h) ? kTallExtra : 0;
    m_tranform->SetLocalScale({old.x * percentScale + extra, old.y, 1});
}

}  // namespace gt
