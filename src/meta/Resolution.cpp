#include "meta/Resolution.h"

#include "meta/ScreenFit.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void Resolution::OnEnable() {
    Fit();
}

void Resolution::Start() {
    Fit();
}

void Resolution::Fit() {
    if (fitted_) return;
    fitted_ = true;
    m_tranform = &Owner();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    baseRatio = ScreenFit::BaseRatio(BASE_WIDTH, BASE_HEIGHT, h);
    percentScale = ScreenFit::PercentScale(w, baseRatio);
    if (percentScale >= 1.0f) return;
    const Vec3 old = m_tranform->LocalScale();
    m_tranform->SetLocalScale({old.x * percentScale + 0.01f, old.y * percentScale, 1});
}

}  // namespace gt
