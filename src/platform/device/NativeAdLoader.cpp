#include "platform/device/NativeAdLoader.h"

namespace gt {

void NativeAdLoader::Deliver(AdReportKind kind, const std::string& message) {
    AdObject::Deliver(kind, message);
    if (kind != AdReportKind::Loaded) return;
    ad_ = {"Test Ad", "A native ad from the test network.", "Open", "Test advertiser"};
    OnNativeAdLoaded.Invoke(ad_);
}

}  // namespace gt
