/*
 * Puts pointer releases and direct Click calls through the same check, and drops the pressed look
 * if interactable goes false during a press.
 */
#include "platform/render/ui/Button.h"

namespace gt {

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerUp(const PointerEvent& /*e*/, bool over) {
    if (over) Click();
}

float Button::PressScale() const {
    return IsPressedInside() && interactable ? pressedScale : 1;
}

Color Button::PressTint() const {
    return IsPressedInside() && interactable ? pressedTint : Color::White();
}

}  // namespace gt
