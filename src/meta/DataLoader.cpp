#include "meta/DataLoader.h"

#include <iterator>
#include <string>

#include "meta/PlayerUtils.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {

// The map's stretches of scenery: levels up to `last` use `background`.
struct BackgroundRange {
    int last;
    int background;
};

constexpr BackgroundRange kBackgrounds[] = {
    {24, 0},  {46, 3},  {48, 1},  {85, 2},  {101, 0}, {121, 1},
    {140, 2}, {181, 3}, {223, 2}, {241, 1}, {279, 0}, {720, 2},
};

int DefaultBackground(int level) {
    for (const BackgroundRange& range : kBackgrounds) {
        if (level <= range.last) return range.background;
    }
    return kBackgrounds[std::size(kBackgrounds) - 1].background;
}

}  // namespace

Player DataLoader::DefaultRecord(int level) {
    Player record;
    record.Level = level;
    record.Name = std::to_string(level);
    record.Locked = level != 1;
    record.Background = DefaultBackground(level);
    return record;
}

const std::string& DataLoader::DefaultProgress() {
    static const std::string text = [] {
        std::string all;
        for (int level = 1; level <= PlayerUtils::kRecords; ++level) {
            all += DefaultRecord(level).ToSaveString();
        }
        return all;
    }();
    return text;
}

void DataLoader::SeedFirstRun() {
    if (Prefs::GetInt(KEY_FRISTTIME) != 0) return;
    Prefs::SetString(KEY_DATA, DefaultProgress());
    Prefs::SetInt(KEY_FRISTTIME, 1);
    // One commit for both keys: the flag is never on disk without the progress it vouches for.
    Prefs::Save();
}

void DataLoader::LoadList() {
    SeedFirstRun();
    MyData = PlayerUtils().Load();
}

}  // namespace gt
