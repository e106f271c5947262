#pragma once
// What the three screen scalers share: once, when the scene starts or, for an object first
// shown later, as it is shown (so a panel opened mid-frame never draws a frame at its
// unscaled size), each works out the screen's baseRatio and percentScale against its
// reference size and gives its object a new local scale by its own rule.
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace gt {

class ScreenScaler : public Behaviour {
public:
    Ref<SceneObject> m_tranform;
    float baseRatio = 0;
    float percentScale = 0;

    void OnEnable() override;
    void Start() override;

protected:
    virtual Vec2 ReferenceSize() const = 0;
    // The new local scale, from the old one and the screen's size in pixels; baseRatio and
    // percentScale are already set.
    virtual Vec3 Scaled(Vec3 old, float width, float height) const = 0;

private:
    void Fit();
    bool fitted_ = false;
};

}  // namespace gt
