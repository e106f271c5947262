#pragma once
// The native-ad panel's scaler: sideways by the screen's percentScale when the scene
// starts, and on the map a little smaller both ways, where the panel shares the level
// pop-up.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace gt {

class NativeAdMultiResolution : public Behaviour {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;
    static constexpr float kMapShrink = 0.05f;

    Ref<SceneObject> m_tranform;
    float baseRatio = 0;
    float percentScale = 0;

    // Once, when the scene starts or, for an object first shown later, as it is shown:
    // a panel opened mid-frame never draws a frame at its unscaled size.
    void OnEnable() override;
    void Start() override;

private:
    void Fit();
    bool fitted_ = false;
};

}  // namespace gt
