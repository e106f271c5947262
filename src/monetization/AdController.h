#pragma once
// The ads controller: one for the whole run. It keeps the ad flags that play reads and
// turns the ad network's reports into four game events that screens subscribe to while
// they are shown. (The ad formats themselves come with the ads work.)
#include <string>

#include "platform/render/ui/Signal.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class AdController : public Behaviour {
public:
    static inline AdController* controller = nullptr;
    // Fired in the order of subscription; firing with no subscribers does nothing.
    static inline Signal<> onInterstitialComplete;
    static inline Signal<> onInterstitialFailed;
    static inline Signal<int> onVideoCompleted;  // the reward booster number
    static inline Signal<> onVideoFailed;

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
    bool isIntrShowing = false;
    bool isRewardAd = false;
    int currentBooster = 4;  // 0 extra time, 1 multicolour, 2 row destroyer, 4 nothing
    bool fromPlayButtonClick = false;
    bool rewardBasedEventHandlersSet = false;

    // The controller object; a second copy met in a later scene removes itself.
    static AdController* Create();

    void Awake() override;
    void OnDestroy() override;

    // Offers the reward video for reward booster number bNumber; when none is ready the
    // failed-video event fires at once and another is asked for.
    void ShowRewardInterstitial(int bNumber);
    void LoadRewardInterstitial();
    void ResetBool();
    void CheckReward(int number);
    void FailedToLoad();

private:
    // FIXME: the ad network comes with the ads work; until then no video is ever ready.
    bool RewardInterstitialLoaded() const { return false; }
};

}  // namespace gt
