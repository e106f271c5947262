#pragma once
// The map loader's side of the level list: holds the list for the whole run, seeds the
// default progress on the first run and reloads the list from the store.
// FIXME: becomes the map scene's behaviour (buttons, entry sequence) with the map screen.
#include <string>
#include <vector>

#include "meta/Player.h"

namespace gt {

class DataLoader {
public:
    static constexpr const char* KEY_DATA = "DATA";
    static constexpr const char* KEY_FRISTTIME = "one";
    static constexpr const char* KEY_MAPPOS = "mappos";  // reserved; nothing stores it yet

    // Index k holds level k + 1 once loaded; replaced whole by each load.
    static inline std::vector<PlayerRef> MyData;

    std::string datadefaut = DefaultProgress();

    // What a fresh installation starts from: level 1 open, every other level locked, no
    // stars or scores, each level's background from its range of the map.
    static const std::string& DefaultProgress();
    // The record of `level` (1..720) in the default progress, Level and Name included.
    static Player DefaultRecord(int level);

    // Stores the default progress under "DATA" unless "one" says it was stored before.
    static void SeedFirstRun();
    // Seeds on the first run, then replaces MyData with the stored list.
    static void LoadList();
};

}  // namespace gt
