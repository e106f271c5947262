/*
 * Passes the app id to the current ad network, if there is one.
 */
#include "platform/device/MobileAds.h"

#include "platform/device/AdNetwork.h"

namespace gt {

void MobileAds::Initialize(const std::string& appId) {
    if (AdNetwork* net = AdNetwork::Current()) net->Initialize(appId);
}

}  // namespace gt
