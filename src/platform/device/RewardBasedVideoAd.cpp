/*
 * Passes each report to AdObject's common handling first, then raises the signal for a start or a
 * payout.
 */
#include "platform/device/RewardBasedVideoAd.h"

#include "platform/device/AdNetwork.h"

namespace gt {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    if (AdNetwork* net = AdNetwork::Current()) return net->RewardedVideo();
    // Without a network nothing ever loads; the object still answers.
    static RewardBasedVideoAd detached;
    return detached;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    // The unit id goes in before Load, so the load starts with this call's unit already in place.
    SetUnitId(unitId);
    Load(request);
}

void RewardBasedVideoAd::Deliver(AdReportKind kind, const std::string& message) {
    AdObject::Deliver(kind, message);
    if (kind == AdReportKind::Started) OnAdStarted.Invoke();
    if (kind == AdReportKind::Rewarded) OnAdRewarded.Invoke(AdReward{"coins", 1});
}

}  // namespace gt
