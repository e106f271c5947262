/*
 * Keeps one ad's loaded and destroyed state and passes its requests to the current network, which
 * answers later through Deliver. Without a network the object still works, with id 0 and requests
 * that do nothing. Destruction is final: Load and Show are ignored after it.
 */
#include "platform/device/AdObject.h"

#include "platform/device/AdNetwork.h"

namespace gt {

AdObject::AdObject(AdFormat format, std::string unitId)
    : format_(format),
      unitId_(std::move(unitId)),
      id_(AdNetwork::Current() ? AdNetwork::Current()->Register(this) : 0) {}

AdObject::~AdObject() {
    Destroy();
}

void AdObject::Load(const AdRequest&) {
    if (destroyed_) return;
    if (AdNetwork* net = AdNetwork::Current()) net->RequestLoad(*this);
}

void AdObject::Show() {
    if (destroyed_ || !loaded_) return;
    // A banner stays loaded while it shows; a full-screen ad is used up by its showing.
    if (format_ != AdFormat::Banner) loaded_ = false;
    if (AdNetwork* net = AdNetwork::Current()) net->RequestShow(*this);
}

void AdObject::Destroy() {
    // The destructor calls this too, so an ad destroyed earlier by hand is not unregistered twice.
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    if (AdNetwork* net = AdNetwork::Current()) net->Unregister(this);
}

void AdObject::Deliver(AdReportKind kind, const std::string& message) {
    switch (kind) {
        case AdReportKind::Loaded:
            // Set before the signal, so a handler can call Show at once.
            loaded_ = true;
            OnAdLoaded.Invoke();
            break;
        case AdReportKind::FailedToLoad:
            OnAdFailedToLoad.Invoke(message);
            break;
        case AdReportKind::Opening:
            OnAdOpening.Invoke();
            break;
        case AdReportKind::Closed:
            OnAdClosed.Invoke();
            break;
        case AdReportKind::LeftApplication:
            OnAdLeavingApplication.Invoke();
            break;
        case AdReportKind::Started:
        // Accepted without a signal here; a subclass that cares overrides Deliver.
        case AdReportKind::Rewarded:
            break;
    }
}

}  // namespace gt
