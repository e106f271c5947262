#include "monetization/AdController.h"

#include "platform/core/Log.h"
#include "platform/res/Settings.h"
#include "platform/scene/Scene.h"

namespace gt {

AdController* AdController::Create() {
    return CreateObject("AdController")->AddComponent<AdController>();
}

void AdController::Awake() {
    if (controller && controller != this) {
        gt::Destroy(&Owner());
        return;
    }
    controller = this;
    DontDestroyOnLoad(&Owner());
    isIntrShowing = false;
    admobOn = Settings::GetBool("ads_enabled", true);
    AdmobAppId = Settings::Get("ad_app_id");
    androidBanner = Settings::Get("ad_banner_unit");
    androidInterstitial = Settings::Get("ad_interstitial_unit");
    androidRewardVideoAd = Settings::Get("ad_rewarded_unit");
    nativeAndroidAd = Settings::Get("ad_native_unit");
    rewardInterstitial = Settings::Get("ad_rewarded_interstitial_unit", androidInterstitial);
}

void AdController::OnDestroy() {
    if (controller == this) controller = nullptr;
}

void AdController::ResetBool() {
    isRewardAd = false;
    isIntrShowing = false;
    onShareTouch = false;
}

void AdController::ShowRewardInterstitial(int bNumber) {
    currentBooster = bNumber;
    if (RewardInterstitialLoaded()) {
        isIntrShowing = true;
        isRewardAd = true;
        return;
    }
    Log::Info("Interstitial Ad is not loaded/failed to load so directly call event ");
    FailedToLoad();
    LoadRewardInterstitial();
}

void AdController::LoadRewardInterstitial() {}

void AdController::CheckReward(int number) {
    if (onVideoCompleted.ListenerCount() > 0) onVideoCompleted.Invoke(number);
}

void AdController::FailedToLoad() {
    if (onVideoFailed.ListenerCount() == 0) return;
    Log::Info("call failed video event ");
    onVideoFailed.Invoke();
}

}  // namespace gt
