/*
 * Runs the level map: it places the camera over the scrolled map, turns presses into level button
 * events and opens the level, rating and reward panels. The scroll container's offset determines
 * the camera's height, so a new position is set on the container first and then taken over by
 * CameraPosUpdate. PopUpShow keeps the chosen record in map, from which ArcadeScene and
 * OnClaimClick start the level. Booster grants are stored flags, where 0 means a booster is
 * waiting and 1 means there is none.
 */
#include "meta/CameraMovement.h"

#include <algorithm>
#include <cstdio>

#include "meta/ButtonActionController.h"
#include "meta/DataLoader.h"
#include "meta/Map.h"
#include "meta/MusicController.h"
#include "meta/ScreenFit.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"
#include "monetization/NativeAdManager.h"
#include "monetization/WatchAdBooster.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/ScrollView.h"
#include "platform/render/ui/UIText.h"
#include "platform/render/ui/UiEvents.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {
constexpr float kFrozenDim = 0.6f;

void ClickSound() {
    if (SoundController::Sound) SoundController::Sound->Click();
}

// Null if the popup is missing, has too few children or the child lacks a T, so callers can fill
// in whatever parts exist.
template <class T>
T* PopUpPart(const Ref<SceneObject>& popup, int child) {
    if (!popup || child >= popup->ChildCount()) return nullptr;
    return popup->Child(child)->GetComponent<T>();
}
}  // namespace

void CameraMovement::Awake() {
    mcamera = this;
    ScreenFit::ApplyTallScreenCameraFix();
}

void CameraMovement::OnDestroy() {
    // A newer map camera may already have registered itself; its entry is left in place.
    if (mcamera == this) mcamera = nullptr;
    // The players go back to where they were made, so the next scene hears them there.
    if (SoundController::Sound) SoundController::Sound->resetPosition();
    if (MusicController::Music) MusicController::Music->resetPosition();
}

void CameraMovement::Start() {
    // The players must be found before setLastpos, which ends in CameraPosUpdate and moves them to
    // the camera. PlayBGmusic needs MusicObject too.
    soundObject = FindObject("Sound");
    MusicObject = FindObject("Music");
    setLastpos();
    SetPoint();
    if (AdController* ads = AdController::controller; ads && ads->admobOn) ads->HideAdmobBanner();
    PlayBGmusic();
    CompletedLevel = Prefs::GetInt("LevelComplete");
    RateUrl = Application::StoreLink();
    // Grants left over from before are withdrawn whenever the map starts; a new one has to be
    // earned here before the next level.
    ResetBoosterValue();
}

void CameraMovement::OnEnable() {
    // The returned handles are kept because OnDisable needs them to remove exactly these
    // listeners.
    rewardListener_ =
        AdController::onVideoCompleted.AddListener(this, [this](int n) { BoosterReward(n); });
    failedListener_ = AdController::onVideoFailed.AddListener(this, [this] { VideoFailed(); });
}

void CameraMovement::OnDisable() {
    AdController::onVideoCompleted.RemoveListener(rewardListener_);
    AdController::onVideoFailed.RemoveListener(failedListener_);
    rewardListener_ = failedListener_ = 0;
}

void CameraMovement::ResetBoosterValue() {
    for (const char* key : {"ExtraTime", "MultiBooster", "RawBooster"}) Prefs::SetInt(key, 1);
}

void CameraMovement::ShowRewardPopup() {
    SetActive(watchAdPanel, true);
    const int last = Prefs::GetInt("boosterNumber");
    // Rotates through the boosters on successive offers: 0 is followed by 1, 1 by 2, and 2 by 0.
    // The number is stored at once, so the rotation continues in the next session.
    const int next = last < 2 ? last + 1 : 0;
    Prefs::SetInt("boosterNumber", next);
    if (watchAdBooster) watchAdBooster->ShowBoosterTypeMapScreen(next);
    if (!watchAdView) return;
    RectTransform* view = watchAdView.Get();
    const Vec2 from = view->AnchoredPosition();
    // Ends a slide still running from an earlier offer, so that two tweens do not fight over the
    // panel. The new one starts from wherever the panel is now and keeps its x.
    Tween::CancelAll(&view->Owner());
    Tween::Value(&view->Owner(), from.y, 0, 0.5f, [view, x = from.x](float y) {
        view->SetAnchoredPosition({x, y});
    }).SetEase(Ease::OutBack);
}

// Writes 0, "waiting", to the flag of the earned booster; BoosterInstruction offers the
// multi-colour and raw ones while their flags read 0. An unknown number stores nothing.
void CameraMovement::BoosterReward(int number) {
    if (watchAdBooster) watchAdBooster->HideGiftImage(number);
    switch (number) {
        case 0:
            Prefs::SetInt("ExtraTime", 0);
            break;
        case 1:
            Prefs::SetInt("MultiBooster", 0);
            break;
        case 2:
            Prefs::SetInt("RawBooster", 0);
            break;
        default:
            break;
    }
}

void CameraMovement::VideoFailed() {
    if (watchAdBooster) watchAdBooster->OnVideoFailedToShow();
}

void CameraMovement::InterstitialClosed() {
    ShowRewardPopup();
}

// Without the ad there is no reward offer, so the chosen level starts directly.
void CameraMovement::InterstitialFailedToShow() {
    Log::Info("Interstial failed to show direct start game");
    if (map && ButtonActionController::Click) ButtonActionController::Click->ArcadeScene(map);
}

void CameraMovement::setLastpos() {
    float p = Prefs::GetFloat("LASTPOS", kDefaultLastPos);
    // These heights are replaced for the camera only. Exact comparison works because all four
    // values have an exact binary form and the default is a constant.
    if (p == 0.5f || p == 2.0f || p == 3.0f || p == 3.5f) p = kReplacedLastPos;
    if (container) {
        Vec2 at = container->AnchoredPosition();
        // The marker keeps the stored height; the camera opens within its range, so the
        // map does not spring back as it opens.
        at.y = OffsetFor(std::clamp(p, cameraBottom, cameraTop));
        container->SetAnchoredPosition(at);
    }
    // Called even without a container, so the camera, sound players and visible rows are still set
    // up.
    CameraPosUpdate();
}

void CameraMovement::SetPoint() {
    if (!StarPoint) return;
    const float z = StarPoint->Position().z;
    StarPoint->SetLocalPosition({Prefs::GetFloat("LASTPOSX", kDefaultLastPosX),
                                 Prefs::GetFloat("LASTPOS", kDefaultLastPos), z});
}

// Brings everything that depends on the scroll offset into line: the camera's height, the sound
// players' position and the rows around the view. Without a container it uses the offset that
// belongs to height 0.
void CameraMovement::CameraPosUpdate() {
    const float offset = container ? container->AnchoredPosition().y : OffsetFor(0);
    Vec3 at = Owner().LocalPosition();
    at.y = CameraYFor(offset);
    Owner().SetLocalPosition(at);
    if (setstate) movement = true;
    for (const Ref<SceneObject>& player : {soundObject, MusicObject}) {
        if (player) player->SetPosition(Owner().Position());
    }
    if (DataLoader* data = DataLoader::Data) {
        const Camera* cam = GetComponent<Camera>();
        // The visible half-height decides which rows are needed; 5 stands in when this object has
        // no camera.
        data->ShowRowsAround(at.y, cam ? cam->orthographicSize : 5);
    }
}

void CameraMovement::Update() {
    RouteTouches();
    if (!Input::BackPressed()) return;
    // Back closes an open level popup first, and leaves for the home screen when none is open.
    if (isPopup) {
        UnfreezeMap();
    } else if (ButtonActionController::Click) {
        ButtonActionController::Click->HomeScene();
    }
}

// Sends a press to the level button under the pointer and the matching release to that same
// button, even if the pointer has moved off it by then.
void CameraMovement::RouteTouches() {
    if (Input::PointerDown()) {
        // Forgets the previous button at each new press, so a release after a press beside the
        // buttons reaches none.
        pressed_ = Ref<Map>();
        // Only a press that the UI handed to the map's scroll view lies on the map: one
        // on a panel, a control or the freezing overlay stays there.
        if (!scroll || UiEvents::PressedHandler() != scroll.Get()) return;
        const Camera* cam = GetComponent<Camera>();
        if (!cam) return;
        const Vec3 world =
            cam->ScreenToWorldPoint({Input::PointerPosition().x, Input::PointerPosition().y, 0});
        Collider2D* hit = Physics2D::OverlapPoint(world.xy());
        Map* button = hit ? hit->GetComponent<Map>() : nullptr;
        if (!button) return;
        pressed_ = button;
        button->OnMouseDown();
    } else if (Input::PointerUp() && pressed_) {
        Map* button = pressed_.Get();
        // Emptied before the call, since the handler may open a popup or change the scene; the
        // local pointer carries the button over.
        pressed_ = Ref<Map>();
        button->OnMouseUp();
    }
}

// Opens the level popup for a record and freezes the map behind it. A null record is ignored and
// leaves the state as it was.
void CameraMovement::PopUpShow(PlayerRef record) {
    if (!record) return;
    isPopup = true;
    FreezeMap();
    map = record;
    const int kStars[] = {kStar1, kStar2, kStar3};
    for (int k = 0; k < 3; ++k) {
        if (auto* img = PopUpPart<UIImage>(PopUp, kStars[k]); img && star.size() >= 2) {
            // The first sprite is the earned star and the second the unearned one. A record with 2
            // stars shows earned, earned, unearned.
            img->sprite = star[k < record->Stars ? 0 : 1];
        }
    }
    if (auto* best = PopUpPart<UIText>(PopUp, kBest))
        best->text = std::to_string(record->HightScore);
    if (auto* level = PopUpPart<UIText>(PopUp, kLevel)) {
        char text[16];
        // Pads to two digits: 7 becomes "07", while 123 stays "123".
        std::snprintf(text, sizeof text, "%02d", record->Level);
        level->text = text;
    }
    // The ad is created before the popup starts to grow, and PopupDone shows it when the growth is
    // complete.
    if (nativeAdManager) nativeAdManager->CreateNativeAd();
    if (!PopUp) return;
    PopUp->SetActive(true);
    Tween::CancelAll(PopUp.Get());
    // Grows from the current scale. Closing the popup sets that to zero, which is why it opens
    // from nothing the next time.
    Tween::Scale(PopUp.Get(), {1, 1, 1}, 1).SetEase(Ease::OutBack).OnComplete([this] {
        PopupDone();
    });
}

void CameraMovement::PopupDone() {
    if (nativeAdManager) nativeAdManager->NativeAdShow();
}

void CameraMovement::RemoveNativeAd() {
    if (nativeAdManager) nativeAdManager->DestroyingNativeAd();
}

// Dimming and blocking go together: while the overlay takes the touches, the scroll view is not
// the pressed handler and RouteTouches ignores the press.
void CameraMovement::SetBlocking(bool on) {
    if (!fade) return;
    fade->raycastTarget = on;
    fade->color.a = on ? kFrozenDim : 0;
}

void CameraMovement::FreezeMap() {
    DataLoader::enableclick = false;
    SetBlocking(true);
}

// Closes the popup completely: ad, tween, blocker and click lock. Cancelling the tween also
// matters because its completion would otherwise show the ad over a closed popup.
void CameraMovement::UnfreezeMap() {
    ClickSound();
    RemoveNativeAd();
    if (PopUp) {
        Tween::CancelAll(PopUp.Get());
        PopUp->SetActive(false);
        PopUp->SetLocalScale({0, 0, 0});
    }
    isPopup = false;
    DataLoader::enableclick = true;
    SetBlocking(false);
}

// Hides the popup but leaves the map frozen, unlike UnfreezeMap, because the reward panel opens
// right after it.
void CameraMovement::HideLevelPopup() {
    if (PopUp) {
        Tween::CancelAll(PopUp.Get());
        PopUp->SetActive(false);
        PopUp->SetLocalScale({0, 0, 0});
    }
    isPopup = false;
}

void CameraMovement::ArcadeScene() {
    if (!map) return;
    Log::Infof("clicked level %d", map->Level % 2);
    // Even levels first offer a booster for a video when the ads are on and the device is
    // online. With the ads off there is no video to offer, so they start as odd levels do.
    const AdController* ads = AdController::controller;
    // With ads on and a connection, level 4 gets the offer and level 7 starts directly.
    const bool offer =
        map->Level % 2 == 0 && Application::IsNetworkReachable() && ads && ads->admobOn;
    if (!offer) {
        if (ButtonActionController::Click) ButtonActionController::Click->ArcadeScene(map);
        return;
    }
    RemoveNativeAd();
    HideLevelPopup();
    ShowRewardPopup();
}

// Uses the claim route, which loads the level without asking for an interstitial.
void CameraMovement::OnClaimClick() {
    if (map && ButtonActionController::Click) ButtonActionController::Click->ClaimArcadeScene(map);
}

// Due at multiples of rateEvery until "Rated" is set: with a value of 5, level 10 is due and level
// 12 is not. rateEvery must not be zero, as it is a divisor.
bool CameraMovement::itsTimeForRating() const {
    const bool due =
        CompletedLevel >= 1 && CompletedLevel % rateEvery == 0 && Prefs::GetInt("Rated") == 0;
    Log::Info(due ? "Yes its time to rate" : "No its not time to rate");
    return due;
}

// Keeps the record so that HideRateUsMenu can go on to the level popup the player asked for.
void CameraMovement::ShowRateUsMenu(PlayerRef record) {
    if (!RateUsMenu) return;
    map = std::move(record);
    RateUsMenu->SetActive(true);
}

void CameraMovement::BRatee() {
    Log::Infof("Rateurl - %s", RateUrl.c_str());
    ClickSound();
    Application::OpenURL(RateUrl);
    Prefs::SetInt("Rated", 1);
    HideRateUsMenu();
}

// Both answers end here, BRatee after opening the store page, and both continue to the level
// popup.
void CameraMovement::HideRateUsMenu() {
    if (RateUsMenu) RateUsMenu->SetActive(false);
    PopUpShow(map);
}

void CameraMovement::PlayBGmusic() {
    if (!MusicObject) return;
    if (auto* music = MusicObject->GetComponent<MusicController>()) music->PlayHomeMusic();
}

}  // namespace gt
