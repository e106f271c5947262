/*
 * Awake starts the title's tweens, and the end of the TitleImage drop calls TitleEnd, which sets
 * the flag Update waits for before it turns the wheel. Without a TitleImage, Awake sets up no call
 * to TitleEnd. The back key and the pop-up's methods share only the active state of PopupAlert.
 */
#include "meta/Home.h"

#include "meta/MusicController.h"
#include "meta/ScreenFit.h"
#include "monetization/AdController.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {
void Home::Awake() {
    ScreenFit::ApplyTallScreenCameraFix();
    if (TitleGroup) Tween::MoveLocalX(TitleGroup.Get(), 0, 1.5f).SetEase(Ease::OutCubic);
    if (TitleImage) {
        Tween::MoveLocalY(TitleImage.Get(), -50, 1).SetEase(Ease::OutBack).OnComplete([this] {
            TitleEnd();
        });
    }
}

void Home::TitleEnd() {
    startWheel = true;
    if (WheelObject && WheelObject->ChildCount() > 0) WheelObject->Child(0)->SetActive(true);
}

void Home::Start() {
    DialogTitle = Application::ProductName();
    if (Titletext) Titletext->text = DialogTitle;
    if (MessageText) MessageText->text = DialogMsg;
    if (AdController* ads = AdController::controller; ads && ads->admobOn) ads->HideAdmobBanner();
    if (MusicController::Music) MusicController::Music->PlayHomeMusic();
}

void Home::Update() {
    // While the pop-up is open the back key does nothing here; it does not close it.
    if (Input::BackPressed() && !(PopupAlert && PopupAlert->ActiveSelf())) ShowPopup();
    if (startWheel && WheelObject) {
        // 90 * 0.5 is 45 degrees a second whatever the frame rate: a 0.02 s frame turns the wheel
        // by 0.9 degrees.
        WheelObject->SetLocalRotation(WheelObject->LocalRotation() - 90 * Time::DeltaTime() * 0.5f);
    }
}

void Home::ShowPopup() {
    SetActive(PopupAlert, true);
}

void Home::ExitOK() {
    SetActive(PopupAlert, false);
    Prefs::Save();
    Application::Quit();
}

void Home::ClosePopup() {
    SetActive(PopupAlert, false);
}

void Home::OpenPolicy() {
    Application::OpenURL(PolicyUrl);
}

}  // namespace gt
