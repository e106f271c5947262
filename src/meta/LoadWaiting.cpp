/*
 * Counts frames, not loading work: at 60 frames a second the 120 steps last two seconds.
 */
#include "meta/LoadWaiting.h"

#include "meta/ScreenFit.h"
#include "platform/scene/SceneManager.h"

namespace gt {

void LoadWaiting::Awake() {
    ScreenFit::ApplyTallScreenCameraFix();
}

void LoadWaiting::Start() {
    StartRoutine(Fill());
}

Routine LoadWaiting::Fill() {
    for (int i = 0;;) {
        if (loadbar) loadbar->fillAmount += 1.0f / kSteps;
        co_await EndOfFrame();
        // The counter ends the loop, so a missing bar or rounding in its sum cannot.
        if (++i == kSteps) {
            SceneManager::LoadScene("HomeScene");
            co_return;
        }
    }
}

}  // namespace gt
