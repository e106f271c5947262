/*
 * Sets up the sound, music, button action and ad controllers through their own Create calls,
 * keeping no pointers.
 */
#include "scenes/RunObjects.h"

#include "meta/ButtonActionController.h"
#include "meta/MusicController.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"

namespace gt {
void CreateRunObjects() {
    SoundController::Create();
    MusicController::Create();
    ButtonActionController::Create();
    AdController::Create();
}
}  // namespace gt
