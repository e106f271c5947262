#pragma once
// A banner of one ad unit: a strip the width of the screen at the top or bottom. It
// shows as soon as its ad arrives and until it is destroyed.
#include "platform/device/AdObject.h"

namespace gt {

class BannerView : public AdObject {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    void Deliver(AdReportKind kind, const std::string& message) override;

private:
    AdSize size_;
    AdPosition position_;
};

}  // namespace gt
