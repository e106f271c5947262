#pragma once
// The ads SDK's entry: it is started once with the app's id before any ad loads.
#include <string>

namespace gt {

class MobileAds {
public:
    static void Initialize(const std::string& appId);
};

}  // namespace gt
