#pragma once
// The ads controller: one for the whole run. It keeps one interstitial, one reward
// interstitial and the bottom banner loaded or showing, shows an interstitial when the
// player comes back to the app, and turns the ad network's reports into four game
// events that screens subscribe to while they are shown.
#include <memory>
#include <string>
#include <vector>

#include "monetization/AdEvent.h"
#include "platform/device/AdTypes.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class AdObject;
class BannerView;
class InterstitialAd;
class RewardInterstitialAd;
class RewardBasedVideoAd;

class AdController : public Behaviour {
public:
    static inline AdController* controller = nullptr;
    // Fired in the order of subscription; firing with no subscribers does nothing.
    static inline AdEvent<> onInterstitialComplete;
    static inline AdEvent<> onInterstitialFailed;
    static inline AdEvent<int> onVideoCompleted;  // the reward booster number
    static inline AdEvent<> onVideoFailed;

    bool isTopBannerShowing = false;
    bool isBottomBannerShowing = false;
    bool admobOn = true;
    bool facebookOn = true;
    bool onShareTouch = false;
    std::string AdmobAppId;
    std::string androidBanner;
    std::string androidInterstitial;
    std::string androidRewardVideoAd;
    std::string nativeAndroidAd;
    std::string rewardInterstitial;
    std::string iosBanner;
    std::string iosInterstitial;
    std::unique_ptr<BannerView> bannerViewAdmob;
    std::unique_ptr<InterstitialAd> interstitialAdMob;
    std::unique_ptr<RewardInterstitialAd> interstitialReward;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::string FBBanner;
    std::string FBInterstitial;
    bool isIntrShowing = false;
    bool isRewardAd = false;
    int currentBooster = 4;  // 0 extra time, 1 multicolour, 2 row destroyer, 4 nothing
    bool fromPlayButtonClick = false;
    bool rewardBasedEventHandlersSet = false;

    // The controller object; a second copy met in a later scene removes itself.
    static AdController* Create();
    AdController();
    ~AdController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void ResetBool();

    void loadAdmobInterstitial();
    void ShowAdmobInterstitial();
    void FailedFullScreenAd();
    void FullScreenAdCompleteAction();

    void LoadRewardInterstitial();
    // Offers the reward ad for reward booster number bNumber; when none is ready the
    // failed-video event fires at once and another is asked for.
    void ShowRewardInterstitial(int bNumber);
    void FailedToLoad();
    void CheckReward(int number);

    void ShowAdmobBanner();
    void LoadAdmodBanner();
    void HideAdmobBanner();

    void RequestRewardBasedVideo();
    void buildRewardVideo();

    // Kept for the screens that call them; the game makes no top banner, and the native
    // panels load their own ads.
    void LoadAdmodTopBanner() {}
    void HideTopBanner() {}
    void RequestNativeExpressAdViewPause() {}
    void ShowNativeAdmob() {}
    void HideNativeAdmob() {}
    void showRewardVideo(int) {}

    // The network's reports.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleAdLoadedTop();
    void HandleAdFailedToLoadTop(const std::string& message);
    void HandleAdOpenedTop();
    void HandleAdClosedTop();
    void HandleAdLeftApplicationTop();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardInterstitialLoaded();
    void HandleRewardInterstitialFailedToLoad(const std::string& message);
    void HandleRewardInterstitialOpened();
    void HandleRewardInterstitialClosed();
    void HandleRewardInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    static AdRequest createAdRequest() { return AdRequest{}; }
    // An ad replaced while one of its own reports may still be running is freed a frame
    // later, never under its own feet.
    void Retire(std::unique_ptr<AdObject> ad);
    std::vector<std::unique_ptr<AdObject>> retired_;
    // A reward is paid once for each reward ad that opened: a report the network sends
    // twice, or a close without an opening, pays nothing more.
    bool rewardAdOpen_ = false;
    bool videoRewardDue_ = false;
};

}  // namespace gt
