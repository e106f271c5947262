#pragma once
// Shrinks its object evenly by the screen's percentScale when the scene starts, on screens
// narrower than its reference size (x gets 0.01 more); on others it changes nothing. A
// panel laid out for 480 x 800 thus spans a narrower screen's width exactly.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace gt {

class Resolution : public Behaviour {
public:
    float BASE_WIDTH = 480;
    float BASE_HEIGHT = 800;
    Ref<SceneObject> m_tranform;
    float baseRatio = 0;
    float percentScale = 0;

    void Start() override;
};

}  // namespace gt
