#pragma once
// Stretches its object sideways by the screen's percentScale when the scene starts (a
// little more on tall screens), for art that must span the width of a narrower screen
// and has nothing round in it to distort.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace gt {

class MultiResolution : public Behaviour {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;
    // Added to the sideways scale on tall screens.
    static constexpr float kTallExtra = 0.05f;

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
