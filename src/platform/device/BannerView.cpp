/*
 * Shows the banner once the base class has handled a Loaded report, unless the ad is destroyed by
 * then.
 */
#include "platform/device/BannerView.h"

namespace gt {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdObject(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::Deliver(AdReportKind kind, const std::string& message) {
    AdObject::Deliver(kind, message);
    if (kind == AdReportKind::Loaded && !Destroyed()) Show();
}

}  // namespace gt
