#include "meta/ButtonActionController.h"

#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"

namespace gt {

ButtonActionController* ButtonActionController::Create() {
    return CreateObject("ButtonActionController")->AddComponent<ButtonActionController>();
}

void ButtonActionController::Awake() {
    if (Click && Click != this) {
        gt::Destroy(&Owner());
        return;
    }
    Click = this;
    DontDestroyOnLoad(&Owner());
}

void ButtonActionController::OnDestroy() {
    if (Click == this) Click = nullptr;
}

void ButtonActionController::ClassicScene(int level) {
    if (SoundController::Sound) SoundController::Sound->Click();
    Time::SetTimeScale(1);
    PLayerInfo::MODE = 0;
    PLayerInfo::MapPlayer = PLayerInfo::ClassicRecord(level);
    PLayerInfo::MapPlayer->HightScore = Prefs::GetInt(PLayerInfo::KEY_CLASSIC_HISCORE);
    SceneManager::LoadScene("PlayScene");
}

void ButtonActionController::ClaimArcadeScene(PlayerRef record) {
    if (SoundController::Sound) SoundController::Sound->Click();
    Time::SetTimeScale(1);
    PLayerInfo::MODE = 1;
    PLayerInfo::MapPlayer = std::move(record);
    StartRoutine(GotoScreen("PlayScene"));
}

void ButtonActionController::ArcadeScene(PlayerRef record) { ClaimArcadeScene(std::move(record)); }

Routine ButtonActionController::GotoScreen(std::string name) {
    co_await WaitSeconds(0);
    SceneManager::LoadScene(name);
}

}  // namespace gt
