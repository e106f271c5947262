#pragma once
// A full-screen ad of one ad unit, shown between screens.
#include "platform/device/AdObject.h"

namespace gt {

class InterstitialAd : public AdObject {
public:
    explicit InterstitialAd(std::string unitId)
        : AdObject(AdFormat::Interstitial, std::move(unitId)) {}

protected:
    InterstitialAd(AdFormat format, std::string unitId) : AdObject(format, std::move(unitId)) {}
};

}  // namespace gt
