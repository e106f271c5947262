/*
 * Shows and hides the panel for the booster in use and drives the arrows on the booster buttons.
 * Stored flags tie the two halves together: UseMultiColorBooster and UseRawBooster offer a booster
 * while its flag is 0, and ShowInstrucion sets the flag to 1 once that booster is in use, so a
 * spent grant is not offered again.
 */
#include "cascade/BoosterInstruction.h"

#include "board/GameController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {
using Booster = GameController::BoosterType;
Booster InUse() {
    return GameController::action ? GameController::action->currentBooster : Booster::None;
}
void SetArrow(const Ref<SceneObject>& button, bool on) {
    if (SceneObject* arrow = BoosterInstruction::ArrowOf(button)) arrow->SetActive(on);
}
}  // namespace

// Null when the button is missing or has fewer than two children; SetArrow then does nothing.
SceneObject* BoosterInstruction::ArrowOf(const Ref<SceneObject>& button) {
    return button && button->ChildCount() > 1 ? button->Child(1) : nullptr;
}

void BoosterInstruction::ShowInstrucion() {
    Owner().SetActive(true);
    if (SceneObject* hand = Hand()) {
        // A looping pointer, decoration like the idle rigs: posed at their rate.
        Tween::Scale(hand, {scale.x, scale.y, 1}, time)
            .SetLoop(-1)
            .SetSampleRate(AnimationClip::Builder::kAmbientRate);
    }
    if (InUse() == Booster::MultiColor) {
        SetArrow(MultiColorBooster, false);
        Prefs::SetInt("MultiBooster", 1);
    } else if (InUse() == Booster::Raw) {
        SetArrow(RawBooster, false);
        Prefs::SetInt("RawBooster", 1);
    }
}

void BoosterInstruction::HideInstruction() {
    Owner().SetActive(false);
    // OnDisable cancels the pulse but leaves the hand at whatever scale it had reached, so the
    // full size is restored here for the next pulse to start from.
    if (SceneObject* hand = Hand()) hand->SetLocalScale({1, 1, 1});
}

void BoosterInstruction::OnDisable() {
    if (SceneObject* hand = Hand()) Tween::CancelAll(hand);
    if (InUse() == Booster::MultiColor) SetArrow(MultiColorBooster, false);
    if (InUse() == Booster::Raw) SetArrow(RawBooster, false);
}

void BoosterInstruction::ShowMultiBoosterArrow() {
    SetArrow(MultiColorBooster, true);
}
void BoosterInstruction::ShowRawBoosterArrow() {
    SetArrow(RawBooster, true);
}

void BoosterInstruction::UseMultiColorBooster() {
    if (Prefs::GetInt("MultiBooster") != 0) return;
    SetActive(MultiColorBooster, true);
    // The button is shown even without a controller; the availability flag needs one.
    if (GameController::action) GameController::action->isMultiColorAvailable = true;
    ShowMultiBoosterArrow();
}

void BoosterInstruction::UseRawBooster() {
    if (Prefs::GetInt("RawBooster") != 0) return;
    SetActive(RawBooster, true);
    if (GameController::action) GameController::action->isRawAvailable = true;
    ShowRawBoosterArrow();
}

}  // namespace gt
