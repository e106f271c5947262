#pragma once
// An interstitial that the game pays for watching: the game grants its reward when the
// ad closes, so the test page says "reward after closing".
#include "platform/device/InterstitialAd.h"

namespace gt {

class RewardInterstitialAd : public InterstitialAd {
public:
    explicit RewardInterstitialAd(std::string unitId)
        : InterstitialAd(AdFormat::RewardInterstitial, std::move(unitId)) {}
};

}  // namespace gt
