/*
 * Runs the panel by showing one of its views at a time and by remembering which reward number is
 * on offer. SetBoosterRewardType or ShowBoosterTypeMapScreen stores the number, StartPlayingAd
 * hands it to the ads controller, and HideGiftImage or OnVideoFailedToShow then changes the view.
 * The panel listens for failed videos only between OnEnable and OnDisable.
 */
#include "monetization/WatchAdBooster.h"

#include "meta/CameraMovement.h"
#include "monetization/AdController.h"
#include "platform/core/Log.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"

namespace gt {
void WatchAdBooster::OnEnable() {
    SetActive(RewardDetails, true);
    SetActive(PlayDetails, false);
    SetActive(NoVideoAvailable, false);
    // The callback captures this panel, so OnDisable has to remove it; the number kept here is
    // what it removes it by.
    videoFailedListener_ =
        AdController::onVideoFailed.AddListener(this, [this] { OnVideoFailedToShow(); });
}

void WatchAdBooster::OnDisable() {
    AdController::onVideoFailed.RemoveListener(videoFailedListener_);
    videoFailedListener_ = 0;
}

// A number without a picture, such as 4, leaves the logo as it was.
void WatchAdBooster::SetLogo(int type) {
    if (!boosterLogo) return;
    switch (type) {
        case 0:
            boosterLogo->sprite = timeBooster;
            break;
        case 1:
            boosterLogo->sprite = multicolorBooster;
            break;
        case 2:
            boosterLogo->sprite = rawBooster;
            break;
        default:
            break;
    }
}

void WatchAdBooster::SetBoosterRewardType(int type) {
    // Stored before the number is checked: 4 is remembered too, but the return below then leaves
    // logo and texts untouched.
    whichBoosterType = type;
    const bool time = type == 0;
    switch (type) {
        case 2:
            Log::Info("raw destroy Booster Selected");
            break;
        case 1:
            Log::Info("multicolor Booster Selected");
            break;
        case 0:
            Log::Info("Extra Time booster ");
            break;
        default:
            return;
    }
    SetLogo(type);
    // Type 0 shows the time left with its question below. Types 1 and 2 put the question in the
    // main text, empty the description and hide the time.
    if (MainText) MainText->text = time ? "Current time left" : "watch ad for Booster?";
    if (DescriptionText) DescriptionText->text = time ? "watch ad for more time?" : "";
    if (TimeText) TimeText->Owner().SetActive(time);
}

void WatchAdBooster::ShowBoosterTypeMapScreen(int type) {
    whichBoosterType = type;
    SetActive(PlayDetails, false);
    SetActive(RewardDetails, true);
}

// Passes on the number stored last, which is 4 if no offer was ever set. Without a controller the
// press does nothing.
void WatchAdBooster::StartPlayingAd() {
    if (AdController::controller)
        AdController::controller->ShowRewardInterstitial(whichBoosterType);
}

void WatchAdBooster::HideGiftImage(int type) {
    SetActive(RewardDetails, false);
    // The logo follows the number passed in, not the stored whichBoosterType.
    SetLogo(type);
    SetActive(PlayDetails, true);
}

void WatchAdBooster::OnVideoFailedToShow() {
    SetActive(RewardDetails, false);
    SetActive(PlayDetails, false);
    SetActive(NoVideoAvailable, true);
}

void WatchAdBooster::CloseMenu() {
    Owner().SetActive(false);
    if (Owner().ChildCount() > 0) {
        // The first child is taken to be the sliding view, so the order of the panel's children
        // matters.
        if (auto* view = Owner().Child(0)->GetComponent<RectTransform>())
            view->SetAnchoredPosition({0, kHiddenViewY});
    }
    SetActive(RewardDetails, true);
    SetActive(PlayDetails, false);
    SetActive(NoVideoAvailable, false);
    if (CameraMovement::mcamera) CameraMovement::mcamera->UnfreezeMap();
}

}  // namespace gt
