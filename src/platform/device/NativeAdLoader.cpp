#include "platform/device/NativeAdLoader.h"

#include "platform/device/AdNetwork.h"

namespace gt {

void NativeAdLoader::Deliver(AdReportKind kind, const std::string& message) {
    if (kind != AdReportKind::Loaded) return AdObject::Deliver(kind, message);
    // A report heard twice brings no second ad: each filled load carries exactly one.
    AdNetwork* net = AdNetwork::Current();
    std::optional<NativeAdContent> content = net ? net->TakeNativeAd(Id()) : std::nullopt;
    if (!content) return;
    AdObject::Deliver(kind, message);
    if (Destroyed()) return;
    ad_ = std::make_shared<NativeAd>(net->NextNativeSerial(), std::move(*content));
    OnNativeAdLoaded.Invoke(ad_);
}

}  // namespace gt
