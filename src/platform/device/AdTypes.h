#pragma once
// The vocabulary shared by the ad objects and the network behind them.
#include <map>
#include <string>
#include <vector>

namespace gt {

// What the game tells the network about the player when it asks for an ad. The game
// sends plain requests: no keywords, no targeting, no extras.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

enum class AdFormat { Banner, Interstitial, RewardInterstitial, RewardedVideo, Native };

// A banner's width follows the screen; the network picks its height.
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// What a rewarded video pays out, as the network names it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// The reports an ad object hears, always on the main thread.
enum class AdReportKind {
    Loaded,
    FailedToLoad,
    Opening,
    Started,
    Rewarded,
    Closed,
    LeftApplication
};

}  // namespace gt

namespace gt {

// A native ad as the network sends it: its texts, and its pictures by the names the SDK
// loads them under. An empty part is one this ad does not have; a panel shows only the
// parts there are.
struct NativeAdContent {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::vector<std::string> images;  // the main image first
    std::string icon;
    std::string adChoicesLogo;
    // Where a tap on the ad leads, and where its ad-choices mark does. They come from the
    // network, so the SDK opens them only as web addresses (Application::OpenAdURL).
    std::string clickUrl;
    std::string adChoicesUrl;
};

}  // namespace gt
