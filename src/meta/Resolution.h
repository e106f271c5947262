#pragma once
// Shrinks its object evenly by the screen's percentScale when the scene starts, on screens
// narrower than its reference size (x gets 0.01 more); on others it changes nothing. A
// panel laid out for 480 x 800 thus spans a narrower screen's width exactly.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace gt {

class Resolution : public Behaviour {
public:
    // Set before the object is first shown (in the scene builder, or while it is hidden).
    float BASE_WIDTH = 480;
    float BASE_HEIGHT = 800;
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
