#pragma once
// Asks one ad unit for native ads, whose parts the game lays out in its own panels.
#include "platform/device/AdObject.h"

namespace gt {

class NativeAdLoader : public AdObject {
public:
    explicit NativeAdLoader(std::string unitId) : AdObject(AdFormat::Native, std::move(unitId)) {}
    // The last ad that arrived.
    const NativeAdContent& Ad() const { return ad_; }

    Signal<NativeAdContent> OnNativeAdLoaded;

    void Deliver(AdReportKind kind, const std::string& message) override;

private:
    NativeAdContent ad_;
};

}  // namespace gt
