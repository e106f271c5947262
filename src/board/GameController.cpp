#include "board/GameController.h"

#include "board/GribManager.h"
#include "meta/PLayerInfo.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/res/Settings.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr const char* kStorePath = "/store/apps/details?id=";

std::string StoreWebAddress() { return Settings::Get("store_web_url", "https://play.google.com"); }

void SetActive(const Ref<SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void GameController::Awake() {
    action = this;
    isWin = false;
    Sharelink = StoreWebAddress() + kStorePath;
}

void GameController::OnDestroy() {
    if (action == this) action = nullptr;
}

void GameController::Start() { StartRoutine(StartSequence()); }

std::string GameController::BoardName() {
    if (PLayerInfo::MODE == 1 && PLayerInfo::MapPlayer) return PLayerInfo::MapPlayer->Name;
    return "classic";
}

Routine GameController::StartSequence() {
    GribManager* grid = GribManager::cell;
    if (grid) grid->StartRoutine(grid->GribMapCreate(BoardName()));
    // The reader runs before the build's first wait, so a bad file is known already.
    if (!grid || grid->LoadFailed()) {
        ShowLoadError();
        co_return;
    }
    co_await WaitSeconds(1.5f);

    EffectSpawner* effects = EffectSpawner::effect;
    Timer* timer = Timer::timer;
    const int level = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 0;
    if (level == 1 || level == 2) {
        if (effects) effects->isInfoShowing = true;
        if (level == 1) SetActive(FirstLevelPopup, true);
        if (timer) SetActive(timer->NoSelect, true);
    } else {
        if (timer) SetActive(timer->NoSelect, false);
        HideFirstLevelPopup();
    }

    GameState = 0;

    const std::string product = Application::ProductName();
    subject = product;
    shareText = "Play with me with new free game " + product;
    Sharelink = StoreWebAddress() + kStorePath + Application::Identifier();
    gameLink = "Download the game on play store at  " + Sharelink;
}

void GameController::ShowLoadError() {
    Log::Errorf("Level '%s' could not be loaded", BoardName().c_str());
    SetActive(LoadErrorPanel, true);
    if (Timer::timer) SetActive(Timer::timer->NoSelect, true);
}

void GameController::Update() { backpress(); }

void GameController::backpress() {
    if (!Input::BackPressed() || !Timer::timer) return;
    if (GameState == 0) {
        Timer::timer->Pause();
    } else if (GameState == 1) {
        Timer::timer->Resume();
    }
}

void GameController::SetLevelParams(int bNumber, int bossPower, int timer) {
    if (EffectSpawner::effect) EffectSpawner::effect->bossNumber = bNumber;
    bossHealth = bossPower;
    healthOnText = bossPower;
    if (Timer::timer) Timer::timer->GameTime = timer;
}

void GameController::HideFirstLevelPopup() {
    SetActive(FirstLevelPopup, false);
    if (Timer::timer) SetActive(Timer::timer->NoSelect, false);
    if (EffectSpawner::effect) EffectSpawner::effect->isInfoShowing = false;
}

// FIXME: match resolution comes with the swap-and-cascade work.
void GameController::JewelProcess(const JewelList&, SceneObject*) {}
// FIXME: the star goal comes with the star-jewel work.
void GameController::WinChecker() {}

}  // namespace gt
