/*
 * Turns text into the simulated network's behaviour. Settings and the flag share one path:
 * FromSettings joins four settings into the same "key=value" list the flag uses, and ApplyFlag
 * splits that list and checks each part. It works on a copy that replaces the config only once all
 * parts are accepted, so a bad list never leaves a half-changed config.
 */
#include "platform/device/AdNetworkConfig.h"

#include <cstdlib>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/res/Settings.h"

namespace gt {
namespace {
bool ParseFraction(const std::string& text, double lo, double hi, double* out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod gives 0 for it and leaves end on the terminator, which
    // would pass as a valid 0. Trailing characters fail, so "0.5s" is refused; lo and hi
    // themselves are accepted.
    if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}
}  // namespace

bool AdNetworkConfig::ParseFault(const std::string& name, AdFault* fault) {
    static const struct {
        const char* name;
        AdFault fault;
    } kNames[] = {{"none", AdFault::None},
                  {"nofill", AdFault::NoFill},
                  {"timeout", AdFault::Timeout},
                  {"duplicate", AdFault::Duplicate},
                  {"closewithoutopen", AdFault::CloseWithoutOpen}};
    for (const auto& n : kNames) {
        if (name == n.name) {
            *fault = n.fault;
            return true;
        }
    }
    return false;
}

const char* AdNetworkConfig::FaultName(AdFault fault) {
    switch (fault) {
        case AdFault::NoFill:
            return "nofill";
        case AdFault::Timeout:
            return "timeout";
        case AdFault::Duplicate:
            return "duplicate";
        case AdFault::CloseWithoutOpen:
            return "closewithoutopen";
        case AdFault::None:
            break;
    }
    return "none";
}

AdNetworkConfig AdNetworkConfig::FromSettings() {
    AdNetworkConfig c;
    std::string flag = "fill=" + Settings::Get("ads_fill", "1") +
                       ",latency=" + Settings::Get("ads_latency", "0.5") +
                       ",fail=" + Settings::Get("ads_fault", "none") +
                       ",close=" + Settings::Get("ads_close_after", "3");
    std::string error;
    // One bad setting drops all four: ads_fill=2 beside ads_latency=0.2 gives fill 1 and latency
    // 0.5.
    if (!c.ApplyFlag(flag, &error)) {
        Log::Errorf("Ad network settings: %s; using the defaults", error.c_str());
        c = AdNetworkConfig{};
    }
    return c;
}

bool AdNetworkConfig::ApplyFlag(const std::string& flag, std::string* error) {
    AdNetworkConfig next = *this;
    std::stringstream parts(flag);
    std::string part;
    // An empty flag has no parts and succeeds without a change, while an empty part between two
    // commas matches no key and fails. A key given twice keeps its last value.
    while (std::getline(parts, part, ',')) {
        const size_t eq = part.find('=');
        const std::string key = part.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : part.substr(eq + 1);
        bool ok = false;
        if (key == "fill") ok = ParseFraction(value, 0, 1, &next.fill);
        if (key == "latency") ok = ParseFraction(value, 0, 60, &next.latency);
        if (key == "close") ok = ParseFraction(value, 0, 60, &next.closeAfter);
        if (key == "fail") ok = ParseFault(value, &next.fault);
        if (key == "native" && (value == "full" || value == "mixed")) {
            next.nativeComplete = value == "full";
            ok = true;
        }
        if (!ok) {
            if (error) {
                *error = "'" + part +
                         "' is not fill=0..1, latency=SECONDS, close=SECONDS or "
                         "fail=none|nofill|timeout|duplicate|closewithoutopen or native=full|mixed";
            }
            return false;
        }
    }
    *this = next;
    return true;
}

}  // namespace gt
