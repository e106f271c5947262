#pragma once
// The booster instruction panel: while a booster waits for its jewel, a hand pulses over
// the board to say "tap a jewel". It also switches the arrows on the booster buttons,
// which tell the player a booster is ready (the arrow is a button's second child).
#include "platform/core/Math.h"
#include "platform/render/ui/UIImage.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class BoosterInstruction : public Behaviour {
public:
    Ref<UIImage> handImage;
    float time = 1.0f;       // seconds of one pulse
    Vec2 scale{0.3f, 0.3f};  // the hand's scale at the end of a pulse
    Ref<SceneObject> MultiColorBooster;
    Ref<SceneObject> RawBooster;

    // Shows the panel for the booster now in use and marks its stored grant as used.
    void ShowInstrucion();
    void HideInstruction();
    void OnDisable() override;

    void ShowMultiBoosterArrow();
    void ShowRawBoosterArrow();
    // For the scene: a booster waiting in the store becomes available on its button.
    void UseMultiColorBooster();
    void UseRawBooster();

    static SceneObject* ArrowOf(const Ref<SceneObject>& button);

private:
    SceneObject* Hand() const { return handImage ? &handImage->Owner() : nullptr; }
};

}  // namespace gt
