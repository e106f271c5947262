#pragma once
// How the desktop's simulated ad network behaves: how often it has an ad, how long an
// answer takes, and which fault it injects. From assets/settings.ini ("ads_fill",
// "ads_latency", "ads_fault", "ads_close_after") and the --ads flag
// ("fill=0.7,latency=0.4,fail=timeout"); "native=full" makes every native test ad complete
// (by default some come without a part, "native=mixed").
#include <cstdint>
#include <string>

namespace gt {

enum class AdFault {
    None,
    NoFill,            // every load fails with "No fill"
    Timeout,           // a load is never answered
    Duplicate,         // every report arrives twice
    CloseWithoutOpen,  // a shown full-screen ad reports closed without ever opening
};

struct AdNetworkConfig {
    double fill = 1.0;     // share of loads that get an ad, 0 to 1
    double latency = 0.5;  // seconds from a load to its answer
    AdFault fault = AdFault::None;
    double closeAfter = 3.0;      // seconds before a full-screen ad's close control shows
    bool autoClose = false;       // headless: the close control is taken a second after it shows
    uint32_t seed = 7;            // the fill draws
    bool nativeComplete = false;  // native ads always carry every part ("native=full")

    static AdNetworkConfig FromSettings();
    // Applies "key=value,key=value" over this config; false (with `error`) when a part
    // is not understood, leaving the config as it was.
    bool ApplyFlag(const std::string& flag, std::string* error);
    static bool ParseFault(const std::string& name, AdFault* fault);
    static const char* FaultName(AdFault fault);
};

}  // namespace gt
