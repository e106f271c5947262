/*
 * Runs the interstitial, banner and rewarded ads through one controller object that outlives scene
 * changes. A load method retires the old ad, builds a new one, subscribes to its reports and
 * starts loading; the Handle methods turn reports into flags, game events and the next load.
 * Asking for a full-screen ad that is not ready takes the failure path and starts another load.
 * The flags isIntrShowing, isRewardAd and onShareTouch keep a return to the app from opening an
 * interstitial, and currentBooster carries the booster number from the show call to the payout.
 */
#include "monetization/AdController.h"

#include "platform/core/Log.h"
#include "platform/device/BannerView.h"
#include "platform/device/InterstitialAd.h"
#include "platform/device/MobileAds.h"
#include "platform/device/RewardBasedVideoAd.h"
#include "platform/device/RewardInterstitialAd.h"
#include "platform/res/Settings.h"
#include "platform/scene/Scene.h"

namespace gt {

AdController* AdController::Create() {
    return CreateObject("AdController")->AddComponent<AdController>();
}

// Both are defaulted here and not in the header, because destroying the unique_ptr members needs
// the complete ad types, which the header only forward-declares.
AdController::AdController() = default;
AdController::~AdController() = default;

void AdController::Awake() {
    // A duplicate removes its whole object and returns before it touches the shared pointer or the
    // ad library, so the first controller keeps its place and its loaded ads.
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
    // Falls back to the ordinary interstitial's unit, which therefore has to be read first.
    rewardInterstitial = Settings::Get("ad_rewarded_interstitial_unit", androidInterstitial);
    MobileAds::Initialize(AdmobAppId);
}

void AdController::Start() {
    // Stops a duplicate turned away in Awake from loading ads of its own before its object is
    // gone.
    if (controller != this) return;
    loadAdmobInterstitial();
    LoadRewardInterstitial();
}

void AdController::Update() {
    // This is where replaced ads are really freed; Retire calls Destroy on them but keeps the
    // objects alive until here.
    retired_.clear();
}

void AdController::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer, or the surviving controller could no
    // longer be reached through it.
    if (controller == this) controller = nullptr;
}

void AdController::Retire(std::unique_ptr<AdObject> ad) {
    // The first load of each kind comes here with an empty pointer, as there is nothing to replace
    // yet.
    if (!ad) return;
    ad->Destroy();
    retired_.push_back(std::move(ad));
}

void AdController::OnApplicationPause(bool paused) {
    if (paused || controller != this) return;
    // Coming back from an ad or from sharing must not open another ad. The flags are cleared by a
    // delayed call, so further resumes before it runs are held back too. The close handlers do not
    // clear isIntrShowing; that is left to ResetBool.
    if (isIntrShowing || isRewardAd || onShareTouch) {
        Log::Info("GameResumed in if returns");
        Invoke([this] { ResetBool(); }, 3);
        return;
    }
    ShowAdmobInterstitial();
}

void AdController::ResetBool() {
    isRewardAd = false;
    isIntrShowing = false;
    onShareTouch = false;
}

// --- interstitial ---------------------------------------------------------------------

void AdController::loadAdmobInterstitial() {
    Retire(std::move(interstitialAdMob));
    interstitialAdMob = std::make_unique<InterstitialAd>(androidInterstitial);
    InterstitialAd& ad = *interstitialAdMob;
    // Listeners go on before Load, so that no report of this load can arrive unheard.
    ad.OnAdLoaded.AddListener(this, [this] { HandleInterstitialLoaded(); });
    ad.OnAdFailedToLoad.AddListener(this,
                                    [this](std::string m) { HandleInterstitialFailedToLoad(m); });
    ad.OnAdOpening.AddListener(this, [this] { HandleInterstitialOpened(); });
    ad.OnAdClosed.AddListener(this, [this] { HandleInterstitialClosed(); });
    ad.OnAdLeavingApplication.AddListener(this, [this] { HandleInterstitialLeftApplication(); });
    ad.Load(createAdRequest());
}

void AdController::ShowAdmobInterstitial() {
    if (interstitialAdMob && interstitialAdMob->IsLoaded()) {
        // Set before Show, so that a resume caused by the ad itself already finds the flag up.
        isIntrShowing = true;
        interstitialAdMob->Show();
        return;
    }
    Log::Info("Interstitial Ad is not loaded/failed to load so directly call event ");
    // Whoever waits for the interstitial is told at once that none will come, and only then is the
    // next one requested.
    FailedFullScreenAd();
    loadAdmobInterstitial();
}

void AdController::FailedFullScreenAd() {
    // Interstitials tried on a resume also end up here. Without fromPlayButtonClick they fire
    // nothing, so a missing resume ad does not set off what subscribers do after a press of play.
    if (onInterstitialFailed.ListenerCount() == 0 || !fromPlayButtonClick) return;
    Log::Info("Failed to show interstitial event");
    onInterstitialFailed.Invoke();
    fromPlayButtonClick = false;
}

void AdController::FullScreenAdCompleteAction() {
    if (onInterstitialComplete.ListenerCount() == 0 || !fromPlayButtonClick) return;
    Log::Info("call interstitial complete event ");
    // Dropped before the event fires, so a listener that raises the flag again for another ad does
    // not have it cleared when it returns.
    fromPlayButtonClick = false;
    onInterstitialComplete.Invoke();
}

// --- reward interstitial --------------------------------------------------------------

void AdController::LoadRewardInterstitial() {
    Retire(std::move(interstitialReward));
    interstitialReward = std::make_unique<RewardInterstitialAd>(rewardInterstitial);
    RewardInterstitialAd& ad = *interstitialReward;
    ad.OnAdLoaded.AddListener(this, [this] { HandleRewardInterstitialLoaded(); });
    ad.OnAdFailedToLoad.AddListener(
        this, [this](std::string m) { HandleRewardInterstitialFailedToLoad(m); });
    ad.OnAdOpening.AddListener(this, [this] { HandleRewardInterstitialOpened(); });
    ad.OnAdClosed.AddListener(this, [this] { HandleRewardInterstitialClosed(); });
    ad.OnAdLeavingApplication.AddListener(this,
                                          [this] { HandleRewardInterstitialLeftApplication(); });
    ad.Load(createAdRequest());
}

void AdController::ShowRewardInterstitial(int bNumber) {
    // Stored before the ready check because the payout reads it much later: after
    // ShowRewardInterstitial(2) the ad opens, and its closing calls CheckReward(2).
    currentBooster = bNumber;
    if (interstitialReward && interstitialReward->IsLoaded()) {
        isIntrShowing = true;
        isRewardAd = true;
        interstitialReward->Show();
        return;
    }
    Log::Info("Interstitial Ad is not loaded/failed to load so directly call event ");
    FailedToLoad();
    LoadRewardInterstitial();
}

// Called when a show request finds no ready ad, not when the network reports a failed load; that
// report is only logged. The play-button flag has no say here.
void AdController::FailedToLoad() {
    if (onVideoFailed.ListenerCount() == 0) return;
    Log::Info("call failed video event ");
    onVideoFailed.Invoke();
}

// Both reward paths meet here: the reward interstitial when it closes and the rewarded video when
// its reward is reported.
void AdController::CheckReward(int number) {
    if (onVideoCompleted.ListenerCount() > 0) onVideoCompleted.Invoke(number);
}

// --- bottom banner --------------------------------------------------------------------

void AdController::ShowAdmobBanner() {
    if (isBottomBannerShowing) {
        Log::Info("Bottom is Already Showing Return");
        return;
    }
    LoadAdmodBanner();
}

void AdController::LoadAdmodBanner() {
    Retire(std::move(bannerViewAdmob));
    // The banner has no separate show step in this class; its place and size are fixed at
    // construction and Load is the last call made for it.
    bannerViewAdmob =
        std::make_unique<BannerView>(androidBanner, AdSize::SmartBanner, AdPosition::Bottom);
    BannerView& ad = *bannerViewAdmob;
    ad.OnAdLoaded.AddListener(this, [this] { HandleAdLoaded(); });
    ad.OnAdFailedToLoad.AddListener(this, [this](std::string m) { HandleAdFailedToLoad(m); });
    ad.OnAdOpening.AddListener(this, [this] { HandleAdOpened(); });
    ad.OnAdClosed.AddListener(this, [this] { HandleAdClosed(); });
    ad.OnAdLeavingApplication.AddListener(this, [this] { HandleAdLeftApplication(); });
    ad.Load(createAdRequest());
}

void AdController::HideAdmobBanner() {
    if (!bannerViewAdmob) return;
    Log::Info("Hide Banner");
    // Hiding gives the banner up entirely. The move leaves the member null, so a second call
    // returns at the check above, and a later load has to build a new banner.
    Retire(std::move(bannerViewAdmob));
}

// --- rewarded video -------------------------------------------------------------------

void AdController::RequestRewardBasedVideo() {
    rewardBasedVideo = &RewardBasedVideoAd::Instance();
    buildRewardVideo();
    // The video ad is one shared instance that this class does not own, so it is reloaded and
    // never retired. Its listeners therefore go on only once; added again, they would run twice
    // for one report.
    if (rewardBasedEventHandlersSet) return;
    RewardBasedVideoAd& v = *rewardBasedVideo;
    v.OnAdLoaded.AddListener(this, [this] { HandleRewardBasedVideoLoaded(); });
    v.OnAdFailedToLoad.AddListener(
        this, [this](std::string m) { HandleRewardBasedVideoFailedToLoad(m); });
    v.OnAdOpening.AddListener(this, [this] { HandleRewardBasedVideoOpened(); });
    v.OnAdStarted.AddListener(this, [this] { HandleRewardBasedVideoStarted(); });
    v.OnAdRewarded.AddListener(this, [this](AdReward r) { HandleRewardBasedVideoRewarded(r); });
    v.OnAdClosed.AddListener(this, [this] { HandleRewardBasedVideoClosed(); });
    v.OnAdLeavingApplication.AddListener(this, [this] { HandleRewardBasedVideoLeftApplication(); });
    rewardBasedEventHandlersSet = true;
}

void AdController::buildRewardVideo() {
    Log::Info("Adunit rbuildRewardVideoewo - " + androidRewardVideoAd);
    // Lets this be called directly, before RequestRewardBasedVideo has set the pointer.
    if (!rewardBasedVideo) rewardBasedVideo = &RewardBasedVideoAd::Instance();
    rewardBasedVideo->LoadAd(createAdRequest(), androidRewardVideoAd);
}

// --- the network's reports --------------------------------------------------------------

void AdController::HandleAdLoaded() {
    Log::Info("Admob - HandleAdLoaded event received.");
}
void AdController::HandleAdFailedToLoad(const std::string& message) {
    Log::Info("Admob - HandleFailedToReceiveAd event received with message: " + message);
    isBottomBannerShowing = false;
}
void AdController::HandleAdOpened() {
    Log::Info("Admob - HandleAdOpened event received");
    isBottomBannerShowing = true;
}
void AdController::HandleAdClosed() {
    Log::Info("Admob - HandleAdClosed event received");
    isBottomBannerShowing = false;
}
void AdController::HandleAdLeftApplication() {
    Log::Info("Admob - HandleAdLeftApplication event received");
    isBottomBannerShowing = false;
}

void AdController::HandleAdLoadedTop() {
    Log::Info("Admob - HandleAdLoadedTop event received.");
}
void AdController::HandleAdFailedToLoadTop(const std::string& message) {
    Log::Info("Admob - HandleFailedToReceiveAdTop event received with message: " + message);
    isTopBannerShowing = false;
}
void AdController::HandleAdOpenedTop() {
    Log::Info("Admob - HandleAdOpenedTop event received");
    isTopBannerShowing = true;
}
void AdController::HandleAdClosedTop() {
    Log::Info("Admob - HandleAdClosedTop event received");
    isTopBannerShowing = false;
}
void AdController::HandleAdLeftApplicationTop() {
    Log::Info("Admob - HandleAdLeftApplicationTop event received");
    isTopBannerShowing = false;
}

void AdController::HandleInterstitialLoaded() {
    Log::Info("Admob - HandleInterstitialLoaded event received.");
}
// A failed load is not retried from here. The next show attempt finds nothing loaded and requests
// a new ad itself.
void AdController::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Info("Admob - HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdController::HandleInterstitialOpened() {
    Log::Info("Admob - HandleInterstitialOpened event received");
}
void AdController::HandleInterstitialClosed() {
    Log::Info("Admob - HandleInterstitialClosed event received");
    FullScreenAdCompleteAction();
    // The completion event goes first, and the replacement is loaded by a delayed call, outside
    // this close report. Until then the member still holds the ad that was just closed.
    Invoke([this] { loadAdmobInterstitial(); }, 1);
}
void AdController::HandleInterstitialLeftApplication() {
    Log::Info("Admob - HandleInterstitialLeftApplication event received");
}

void AdController::HandleRewardInterstitialLoaded() {
    Log::Info("Admob - HandleRewardInterstitialLoaded event received.");
}
void AdController::HandleRewardInterstitialFailedToLoad(const std::string& message) {
    Log::Info("Admob - HandleRewardInterstitialFailedToLoad event received with message: " +
              message);
}
void AdController::HandleRewardInterstitialOpened() {
    Log::Info("Admob - HandleRewardInterstitialOpened event received");
    // Arms the payout that the close report will make; an ad that never opened leaves it unarmed.
    rewardAdOpen_ = true;
}
void AdController::HandleRewardInterstitialClosed() {
    Log::Info("Admob - HandleRewardInterstitialClosed event received");
    // The flag is read and cleared before paying, so a repeated close finds it false even if it
    // comes while listeners run: open, close, close pays once.
    const bool pay = rewardAdOpen_;
    rewardAdOpen_ = false;
    if (pay) CheckReward(currentBooster);
    Invoke([this] { LoadRewardInterstitial(); }, 1);
}
void AdController::HandleRewardInterstitialLeftApplication() {
    Log::Info("Admob - HandleRewardInterstitialLeftApplication event received");
}

void AdController::HandleRewardBasedVideoLoaded() {
    Log::Info("HandleRewardBasedVideoLoaded event received");
}
void AdController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdController::HandleRewardBasedVideoOpened() {
    Log::Info("HandleRewardBasedVideoOpened event received");
    // Arms one payout for this opening; the reward report uses it up.
    videoRewardDue_ = true;
}
void AdController::HandleRewardBasedVideoStarted() {
    Log::Info("HandleRewardBasedVideoStarted event received");
}
void AdController::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    Log::Infof("HandleRewardBasedVideoRewarded event received for %g %s", reward.amount,
               reward.type.c_str());
    const bool pay = videoRewardDue_;
    videoRewardDue_ = false;
    // The amount and type sent by the network are only logged. What gets paid is decided by
    // currentBooster, which starts at 4 until a reward request changes it.
    if (pay) CheckReward(currentBooster);
}
void AdController::HandleRewardBasedVideoClosed() {
    Log::Info("HandleRewardBasedVideoClosed event received");
    // Marks a rewarded ad as just seen, so a resume after this goes to the delayed reset and not
    // to an interstitial.
    isRewardAd = true;
    // The shared instance is loaded again straight away, so the next video can be on its way
    // before it is asked for.
    buildRewardVideo();
}
void AdController::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace gt
