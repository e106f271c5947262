// Any text read as a level file: the reader, the playability rules and the level checker
// either accept it or say why, and never crash, hang or read out of bounds. The first
// byte picks the level number, so ordinary, boss and classic rules all get exercised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/LevelRules.h"
#include "board/LevelText.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (gt::Log::SetQuiet(true), true);
    (void)quiet;
    if (size == 0) return 0;
    const int level = data[0] % 8;  // 0 classic, 2 and 3, 6 bosses, the rest ordinary
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool boss = gt::IsBossLevelNumber(level) && level != 2;
    if (auto read = gt::ParseLevelText(text, "fuzz.txt", boss)) {
        (void)gt::LevelRules::Unplayable(*read, level);
    }
    (void)gt::LevelRules::CheckText(text, level);
    return 0;
}
