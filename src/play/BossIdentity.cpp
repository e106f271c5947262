/*
 * Switches a boss, its backdrop and its cracked screen on and off, and can stop the boss being
 * drawn without deactivating it. AnimatedBG picks which of the two backdrops is touched, so it
 * must hold the same value when the boss is shown and when it is hidden.
 */
#include "play/BossIdentity.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void BossIdentity::ShowPlayer() {
    Owner().SetActive(true);
    if (AnimatedBG) {
        SetActive(TopBackground, true);
        return;
    }
    if (!staticBackgroundObject) return;
    staticBackgroundObject->SetActive(true);
    if (auto* image = staticBackgroundObject->GetComponent<SpriteRenderer>()) {
        image->sprite = backgrondSprite;
    }
}

void BossIdentity::HidePlayer() {
    Owner().SetActive(false);
    SetActive(AnimatedBG ? TopBackground : staticBackgroundObject, false);
}

void BossIdentity::ShowCrackScreen() {
    if (!CrackedGlass) return;
    if (SceneObject* parent = CrackedGlass->Parent()) parent->SetActive(true);
    // Switching the glass off and on again is what makes its CrackedGlass component pick a new
    // picture.
    CrackedGlass->SetActive(true);
}

void BossIdentity::HideCrackScreen() {
    if (!CrackedGlass) return;
    CrackedGlass->SetActive(false);
    if (SceneObject* parent = CrackedGlass->Parent()) parent->SetActive(false);
}

void BossIdentity::SetRenderersEnabled(bool on) {
    SpriteRenderer::EnableAllIn(Owner(), on);
}

}  // namespace gt
