#include "play/Timer.h"

#include "board/GameController.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
void SetActive(const Ref<SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void Timer::Awake() { timer = this; }

void Timer::OnDestroy() {
    if (timer == this) timer = nullptr;
}

void Timer::Pause() {
    GameController* game = GameController::action;
    if (!game || game->GameState != PLAYING) return;
    game->GameState = PAUSE;
    SetActive(FadePanel, true);
    SetActive(NoSelect, true);
    SetActive(PauseUI, true);
}

void Timer::Resume() {
    GameController* game = GameController::action;
    if (!game || game->GameState != PAUSE) return;
    game->GameState = PLAYING;
    Time::SetTimeScale(1);
    SetActive(FadePanel, false);
    SetActive(NoSelect, false);
    SetActive(PauseUI, false);
}

}  // namespace gt
