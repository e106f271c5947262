#pragma once
// Asks one ad unit for a native ad, whose parts the game lays out in a panel of its own.
// Each load that is filled hands over one new ad; a loader destroyed before its ad
// arrives hears nothing more, and the ad it asked for is never shown.
#include <memory>

#include "platform/device/AdObject.h"
#include "platform/device/NativeAd.h"

namespace gt {

class NativeAdLoader : public AdObject {
public:
    explicit NativeAdLoader(std::string unitId) : AdObject(AdFormat::Native, std::move(unitId)) {}
    // The last ad that arrived (null before the first).
    const std::shared_ptr<NativeAd>& Ad() const { return ad_; }

    Signal<std::shared_ptr<NativeAd>> OnNativeAdLoaded;

    void Deliver(AdReportKind kind, const std::string& message) override;

private:
    std::shared_ptr<NativeAd> ad_;
};

}  // namespace gt
