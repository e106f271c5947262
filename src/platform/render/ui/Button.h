#pragma once
// A button: onClick fires when a press that began on the button is released over it;
// released elsewhere, or taken over by a scroll, it does nothing. While held it draws
// slightly smaller and darker. Give its object a raycast-target UIImage (its face).
#include "platform/render/ui/PointerHandler.h"
#include "platform/render/ui/Signal.h"

namespace gt {

class Button : public PointerHandler {
public:
    Signal<> onClick;
    float pressedScale = 0.95f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};

    // Fires onClick as a tap would (when interactable).
    void Click();

    void OnPointerUp(const PointerEvent& e, bool over) override;
    float PressScale() const override;
    Color PressTint() const override;
};

}  // namespace gt
