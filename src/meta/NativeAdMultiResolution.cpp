#include "meta/NativeAdMultiResolution.h"

#include "meta/ScreenFit.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void NativeAdMultiResolution::OnEnable() {
    Fit();
}

void NativeAdMultiResolution::Start() {
    Fit();
}

void NativeAdMultiResolution::Fit() {
    if (fitted_) return;
    fitted_ = true;
    m_tranform = &Owner();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    baseRatio = ScreenFit::BaseRatio(BASE_WIDTH, BASE_HEIGHT, h);
    percentScale = ScreenFit::PercentScale(w, baseRatio);
    const Vec3 old = m_tranform->LocalScale();
    if (SceneManager::ActiveSceneName() == "MapScene") {
        Log::Info("its a map scene");
        m_tranform->SetLocalScale({old.x * percentScale - kMapShrink, old.y - kMapShrink, 1});
    } else {
        m_tranform->SetLocalScale({old.x * percentScale, old.y, 1});
    }
}

}  // namespace gt
