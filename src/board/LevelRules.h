#pragma once
// The rules every shipped level file keeps beyond being readable: the house layout of the
// text, valid cell codes, a board in one piece whose every cell can be filled, matched and
// cleared, obstacles that can all be broken, enough free cells for the first fill to find a
// move, and boss values in range. The level generator, the level checker and the tests run
// the same checks. A rule broken is reported as one line "<file>: <what is wrong>".
#include <cstdint>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/Jewel.h"
#include "board/LevelText.h"

namespace gt {

class LevelRules {
public:
    static constexpr int kLevelCount = 720;
    static constexpr int kClassicLevel = 0;  // the level number that stands for the classic board
    static constexpr int kMaxCellType = 4;
    static constexpr int kLockEffect = Cell::kLock;
    static constexpr int kIceEffect = Cell::kIce;
    // A lock keeps the cells below it empty from the first fill until it breaks; more than
    // this many such cells in a column looks like a broken board.
    static constexpr int kMaxStartEmptyPerColumn = 2;
    // The first fill is replayed this many times with seeded colours; at least
    // kMinFillsWithMove of them must leave a move, or the game would spend its time
    // reshuffling.
    static constexpr int kFillTries = 64;
    static constexpr int kMinFillsWithMove = 32;
    static constexpr int kMinBossHealth = 100;
    static constexpr int kMaxBossHealth = 600;
    static constexpr int kMinBossTime = 90;
    static constexpr int kMaxBossTime = 180;
    static constexpr int kBossCount = 3;  // boss numbers run 1..kBossCount
    // Level 2's values are fixed in the game; its file states the same ones.
    static constexpr int kLevelTwoHealth = 100;
    static constexpr int kLevelTwoTime = 150;
    static constexpr int kLevelTwoBoss = 1;
    static constexpr int kMinClassicCells = 56;

    // "12.txt" for level 12, "classic.txt" for kClassicLevel.
    static std::string FileName(int levelNumber);
    // Every problem of one level file's text (empty when it keeps every rule).
    static std::vector<std::string> CheckText(const std::string& text, int levelNumber);
    // The problems of a read level that would leave it unplayable in the game: a board
    // without cells, a boss that could never be beaten or is not there, a clock that has
    // run out before play begins. The game refuses such a level with its error panel; the
    // other rules keep the shipped files tidy and fair, and the game plays files that break
    // only those.
    static std::vector<std::string> Unplayable(const LevelText& level, int levelNumber);
    // Every level file 1..kLevelCount and the classic board in a folder, plus files that are
    // missing or that no level uses.
    static std::vector<std::string> CheckFolder(const std::string& mapsDir);
    // How many of `tries` seeded first fills of `map` leave at least one move, filling and
    // searching the way the game does (columns from their highest lock up, colours that
    // complete no line with the two jewels to the left or below).
    static int FillsWithMove(const LevelText::Grid& map, int colours, int tries, uint64_t seed);

    static int CellType(int code) { return code < 11 ? code : code / 10; }
    static int CellEffect(int code) { return code < 11 ? 0 : code % 10; }
};

}  // namespace gt
