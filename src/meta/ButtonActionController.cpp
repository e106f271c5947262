/*
 * Switches scenes and flips the stored settings behind the menu buttons. The first instance
 * registers itself in Click and survives scene loads, which makes it the single entry point for
 * other screens. Starting a level writes the mode and the record into PLayerInfo before asking for
 * the play scene. Functions that enter play or the home screen also set the time scale back to 1,
 * since a paused level may have left it at 0.
 */
#include "meta/ButtonActionController.h"

#include "meta/CameraMovement.h"
#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"
#include "platform/core/Time.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/UIImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {
void ClickSound() {
    if (SoundController::Sound) SoundController::Sound->Click();
}

void Flip(const char* key) {
    // A stored 1 becomes 0, and any other value becomes 1.
    Prefs::SetInt(key, Prefs::GetInt(key) == 1 ? 0 : 1);
}

constexpr const char* kSwitchSprites[] = {"icon_music", "icon_music_off", "icon_sound",
                                          "icon_sound_off"};
}  // namespace

ButtonActionController* ButtonActionController::Create() {
    SceneObject* obj = CreateObject("ButtonActionController");
    auto* nav = obj->AddComponent<ButtonActionController>();
    for (const char* name : kSwitchSprites) nav->ButtonSprite.push_back(Sprites::Get(name));
    return nav;
}

SpriteRef ButtonActionController::SwitchPicture(int index) {
    if (Click && index >= 0 && index < static_cast<int>(Click->ButtonSprite.size())) {
        return Click->ButtonSprite[static_cast<size_t>(index)];
    }
    // The mask keeps the index within the four names: 5 gives 1, and -1 gives 3.
    return Sprites::Get(kSwitchSprites[index & 3]);
}

void ButtonActionController::Awake() {
    // The instance that came first stays. The early return keeps the duplicate from taking over
    // Click or being kept across scenes.
    if (Click && Click != this) {
        gt::Destroy(&Owner());
        return;
    }
    Click = this;
    DontDestroyOnLoad(&Owner());
}

void ButtonActionController::OnDestroy() {
    // A duplicate removing itself gets here as well and must leave the registered instance alone.
    if (Click == this) Click = nullptr;
}

void ButtonActionController::ClassicScene(int level) {
    ClickSound();
    Time::SetTimeScale(1);
    PLayerInfo::MODE = 0;
    PLayerInfo::MapPlayer = PLayerInfo::ClassicRecord(level);
    // The best score has its own key in the store, so it is copied into the record before the
    // scene loads.
    PLayerInfo::MapPlayer->HightScore = Prefs::GetInt(PLayerInfo::KEY_CLASSIC_HISCORE);
    SceneManager::LoadScene("PlayScene");
}

void ButtonActionController::ClaimArcadeScene(PlayerRef record) {
    ClickSound();
    Time::SetTimeScale(1);
    PLayerInfo::MODE = 1;
    PLayerInfo::MapPlayer = std::move(record);
    // The load goes through a routine, which leaves an interstitial requested by ArcadeScene time
    // to open first.
    StartRoutine(GotoScreen("PlayScene"));
}

void ButtonActionController::ArcadeScene(PlayerRef record) {
    // The ad opens over the map in the next frame; the play scene loads once it closes.
    if (AdController* ads = AdController::controller; ads && ads->admobOn)
        ads->ShowAdmobInterstitial();
    ClaimArcadeScene(std::move(record));
}

// Mode 1 opens the map; other values go to the home screen. CameraMovement's move index is cleared
// in both cases.
void ButtonActionController::SelectMap(int mode) {
    ClickSound();
    if (mode == 1) {
        SceneManager::LoadScene("MapScene");
    } else {
        HomeScene();
    }
    CameraMovement::StarPointMoveIndex = -1;
}

void ButtonActionController::HomeScene() {
    ClickSound();
    Time::SetTimeScale(1);
    SceneManager::LoadScene("HomeScene");
}

void ButtonActionController::BackHomeScene() {
    ClickSound();
    Time::SetTimeScale(1);
    if (AdController::controller) AdController::controller->ShowAdmobInterstitial();
    SceneManager::LoadScene("HomeScene");
}

void ButtonActionController::BMusic(Button*) {
    Flip("MUSIC");
}

void ButtonActionController::BSound(UIImage* image) {
    // The stored 1 means off. Starting from 1, wasOff is true, 0 is written and the "on" picture
    // is shown.
    const bool wasOff = Prefs::GetInt("SOUND") == 1;
    Prefs::SetInt("SOUND", wasOff ? 0 : 1);
    if (image) image->sprite = SwitchPicture(wasOff ? kSoundOn : kSoundOff);
}

void ButtonActionController::MoreGame(Button*) {
    Flip("More");
}
void ButtonActionController::Rate(Button*) {
    Flip("Rate");
}

Routine ButtonActionController::GotoScreen(std::string name) {
    // Waiting zero seconds still gives up the current frame, so the load happens after the caller
    // has finished.
    co_await WaitSeconds(0);
    SceneManager::LoadScene(name);
}

}  // namespace gt
