#pragma once
// The rewarded video: one object for the app, loaded for a unit with each request. It
// reports besides the common reports when the video starts and when it has paid out
// (the video watched until its close control shows).
#include "platform/device/AdObject.h"

namespace gt {

class RewardBasedVideoAd : public AdObject {
public:
    RewardBasedVideoAd() : AdObject(AdFormat::RewardedVideo, "") {}
    // The app's one rewarded video (made on first use, gone with the engine's network).
    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, const std::string& unitId);

    Signal<> OnAdStarted;
    Signal<AdReward> OnAdRewarded;

    void Deliver(AdReportKind kind, const std::string& message) override;
};

}  // namespace gt
