#include "meta/ButtonActionController.h"

#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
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

void ButtonActionController::SelectMap(int mode) {
    if (mode != 1) {
        HomeScene();
        return;
    }
    if (SoundController::Sound) SoundController::Sound->Click();
    LoadOrLeave("MapScene");
}

void ButtonActionController::HomeScene() {
    if (SoundController::Sound) SoundController::Sound->Click();
    Time::SetTimeScale(1);
    LoadOrLeave("HomeScene");
}

// FIXME: the home and map screens come with the map work; until then leaving a level for
// them ends the game.
void ButtonActionController::LoadOrLeave(const std::string& name) {
    if (SceneManager::Has(name)) {
        SceneManager::LoadScene(name);
        return;
    }
    Log::Infof("No %s yet: leaving the game", name.c_str());
    Application::Quit();
}

void ButtonActionController::BMusic(Button*) {
    Prefs::SetInt("MUSIC", Prefs::GetInt("MUSIC") == 1 ? 0 : 1);
}

Routine ButtonActionController::GotoScreen(std::string name) {
    co_await WaitSeconds(0);
    SceneManager::LoadScene(name);
}

}  // namespace gt
