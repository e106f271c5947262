// Any stored progress text: the reader always gives all 720 records, and what it gives,
// once saved, reads back the same (the next save repairs a damaged list for good).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "meta/PlayerUtils.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace {
gt::Engine& Headless() {
    static std::unique_ptr<gt::Engine> engine = [] {
        gt::EngineConfig c;
        c.headless = true;
        c.quiet = true;
        return std::make_unique<gt::Engine>(c);
    }();
    return *engine;
}

bool Same(const gt::Player& a, const gt::Player& b) {
    return a.Level == b.Level && a.Name == b.Name && a.Locked == b.Locked && a.Stars == b.Stars &&
           a.HightScore == b.HightScore && a.Background == b.Background;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Headless();
    gt::Log::SetQuiet(true);
    gt::Prefs::SetString("DATA", std::string(reinterpret_cast<const char*>(data), size));
    gt::PlayerUtils utils;
    const auto first = utils.Load();
    if (first.size() != gt::PlayerUtils::kRecords) __builtin_trap();
    for (size_t i = 0; i < first.size(); ++i) {
        if (!first[i] || first[i]->Level != static_cast<int>(i) + 1) __builtin_trap();
    }
    utils.Save(first);
    const auto again = gt::PlayerUtils().Load();
    for (size_t i = 0; i < first.size(); ++i) {
        if (!Same(*first[i], *again[i])) __builtin_trap();
    }
    return 0;
}
