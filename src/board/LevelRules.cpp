/*
 * Checks level files against a set of rules and gathers each broken one as a line of text.
 * CheckFolder reads the files and hands each to CheckText, which tests the layout, then parses the
 * text and stops if that fails, since the later checks need a grid. Those checks take the level
 * data and an add callback, report through it and change nothing, so their order only sets the
 * order of the messages. One of them replays seeded first fills through BoardModel. Unplayable
 * stands apart and tests a parsed level for a much shorter list of faults.
 */
#include "board/LevelRules.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>

#include "board/BoardModel.h"
#include "platform/core/Log.h"

namespace gt {
namespace {

using Grid = LevelText::Grid;
constexpr int kW = LevelText::kColumns;
constexpr int kH = LevelText::kRows;

enum class Kind { Ordinary, Boss, Classic };
using Add = std::function<void(const std::string&)>;

Kind KindOf(int levelNumber) {
    if (levelNumber == LevelRules::kClassicLevel) return Kind::Classic;
    return IsBossLevelNumber(levelNumber) ? Kind::Boss : Kind::Ordinary;
}

bool OnBoard(int x, int y) {
    return x >= 0 && x < kW && y >= 0 && y < kH;
}
// Asks OnBoard before it reads the grid, so callers may pass neighbours that lie outside the
// board. Code 0 is a hole and counts as no cell.
bool IsCell(const Grid& g, int x, int y) {
    return OnBoard(x, y) && g[x][y] >= 1;
}
int Effect(const Grid& g, int x, int y) {
    return LevelRules::CellEffect(g[x][y]);
}

// Names a cell the way a person editing the file finds it.
std::string Where(int x, int y) {
    return Log::Format("cell (%d,%d) [line %d, field %d]", x, y, kH - y, x + 1);
}

constexpr int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // above, below, right, left

// Returns views into s, so the text behind s must outlive the result. Empty pieces are kept: "a\n"
// cut at the line feed gives "a" and an empty piece, and an empty s gives one empty piece.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// The house layout: nine lines of seven tab-separated codes, top row first, plain line
// feeds; a boss file adds a tenth line "health<TAB>time<TAB>boss number" with nothing after.
void CheckLayout(const std::string& text, bool bossLine, const Add& add) {
    if (text.find('\r') != std::string::npos) {
        add("carriage return in the text; level files end their lines with a plain line feed");
    }
    const bool endsWithLineFeed = !text.empty() && text.back() == '\n';
    if (bossLine && endsWithLineFeed) {
        add("line feed after the boss line; a boss file ends with its boss number");
    }
    if (!bossLine && !endsWithLineFeed) add("no line feed after the ninth line");
    std::vector<std::string_view> lines = Split(text, '\n');
    // Split leaves an empty piece after a final line feed; dropping it makes nine closed lines
    // count as nine, not ten.
    if (endsWithLineFeed) lines.pop_back();
    const size_t wanted = bossLine ? kH + 1 : kH;
    if (lines.size() != wanted) {
        add(Log::Format("%zu lines, %zu expected", lines.size(), wanted));
    }
    for (size_t i = 0; i < lines.size() && i < wanted; ++i) {
        std::string_view line = lines[i];
        // The carriage return was reported once for the whole text; without this cut the last
        // field of each such line would be reported as well.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = Split(line, '\t');
        const size_t wantedFields = i < static_cast<size_t>(kH) ? kW : 3;
        if (fields.size() != wantedFields) {
            add(Log::Format("line %zu has %zu fields, %zu expected", i + 1, fields.size(),
                            wantedFields));
            continue;
        }
        for (size_t f = 0; f < fields.size(); ++f) {
            std::string_view v = fields[f];
            // "0" passes and "07" does not, although ReadWholeNumber would read it as 7: the house
            // layout is stricter than the parser.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos ||
                (v.size() > 1 && v[0] == '0')) {
                add(Log::Format("line %zu, field %zu \"%.*s\" is not a plain number", i + 1, f + 1,
                                static_cast<int>(v.size()), v.data()));
            }
        }
    }
}

// Walks the board in file order, top row first, and reports at most one fault per cell, the first
// that fits in the chain below.
void CheckCodes(const Grid& g, Kind kind, const Add& add) {
    for (int y = kH - 1; y >= 0; --y) {
        for (int x = 0; x < kW; ++x) {
            const int code = g[x][y];
            const int type = LevelRules::CellType(code);
            const int effect = LevelRules::CellEffect(code);
            std::string fault;
            if (code == 0) continue;
            if (kind == Kind::Classic && code != 1) {
                fault = "the classic board holds only plain cells (code 1)";
            } else if (code == 10) {
                // Tested before the type limit, because CellType returns 10 for this code and the
                // next branch would then report it as a type above 4.
                fault = "code 10 is no cell code (type 0)";
            } else if (type > LevelRules::kMaxCellType) {
                fault = Log::Format("code %d has type %d, above %d", code, type,
                                    LevelRules::kMaxCellType);
            } else if (code >= 11 && effect != LevelRules::kLockEffect &&
                       effect != LevelRules::kIceEffect) {
                fault = Log::Format("code %d carries effect %d, neither lock (4) nor ice (5)", code,
                                    effect);
            } else if (kind == Kind::Ordinary && code >= 11 && type == 1) {
                // Codes 14 and 15 end here on an ordinary board, since CheckText counts each code
                // from 2 up; a boss board may hold them.
                fault = Log::Format("code %d is counted but can never be cleared (type 1)", code);
            }
            if (!fault.empty()) add(Where(x, y) + ": " + fault);
        }
    }
}

// Flood fill from the first cell found, going through side neighbours only, so cells that touch
// just at a corner count as cut off. Reports one cut-off cell at most.
void CheckInOnePiece(const Grid& g, const Add& add) {
    std::array<std::array<bool, kH>, kW> seen{};
    std::vector<std::pair<int, int>> stack;
    for (int x = 0; x < kW && stack.empty(); ++x) {
        for (int y = 0; y < kH && stack.empty(); ++y) {
            if (IsCell(g, x, y)) {
                stack.push_back({x, y});
                seen[x][y] = true;
            }
        }
    }
    if (stack.empty()) {
        add("the board has no cell");
        return;
    }
    const auto first = stack.front();
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        for (const auto& s : kSteps) {
            int nx = x + s[0], ny = y + s[1];
            if (IsCell(g, nx, ny) && !seen[nx][ny]) {
                seen[nx][ny] = true;
                stack.push_back({nx, ny});
            }
        }
    }
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            if (IsCell(g, x, y) && !seen[x][y]) {
                add("the board is not in one piece: " + Where(x, y) + " is cut off from " +
                    Where(first.first, first.second));
                return;
            }
        }
    }
}

// Length of the straight run of cells through (x, y) along (dx, dy) that pass `ok`.
int RunThrough(int x, int y, int dx, int dy, const std::function<bool(int, int)>& ok) {
    // Starts at 1 for (x, y) itself, which is not tested here; InLineOfThree does that first. With
    // cells at x = 2, 3 and 4, a run through x = 3 counts one step each way and gives 3.
    int n = 1;
    for (int cx = x + dx, cy = y + dy; OnBoard(cx, cy) && ok(cx, cy); cx += dx, cy += dy) ++n;
    for (int cx = x - dx, cy = y - dy; OnBoard(cx, cy) && ok(cx, cy); cx -= dx, cy -= dy) ++n;
    return n;
}

bool InLineOfThree(int x, int y, const std::function<bool(int, int)>& ok) {
    return ok(x, y) && (RunThrough(x, y, 1, 0, ok) >= 3 || RunThrough(x, y, 0, 1, ok) >= 3);
}

// A cell whose jewel can never be part of a line cannot lose its layers to a match, and a
// jewel nobody can match is dead weight on the board.
void CheckLinesOfThree(const Grid& g, const Add& add) {
    // Effects are ignored here: a locked or iced cell counts like a free one, and CheckObstacles
    // deals with whether it can be opened.
    auto cell = [&](int x, int y) { return IsCell(g, x, y); };
    for (int y = kH - 1; y >= 0; --y) {
        for (int x = 0; x < kW; ++x) {
            if (cell(x, y) && !InLineOfThree(x, y, cell)) {
                add(Where(x, y) + " lies in no row or column of three cells");
            }
        }
    }
}

// Highest row of column x with a lock still standing, or -1.
int HighestLock(const Grid& g, const std::array<std::array<int, kH>, kW>& effect, int x) {
    for (int y = kH - 1; y >= 0; --y) {
        if (IsCell(g, x, y) && effect[x][y] == LevelRules::kLockEffect) return y;
    }
    return -1;
}

// Refill creates jewels in every empty cell of a column from its highest lock up, falling
// through holes; below that lock nothing arrives until the lock breaks. An effect breaks when
// a jewel beside it is destroyed, so it can be broken once a neighbour is a filled, free cell
// that lies in a line of three filled, free cells. Breaking only ever frees more cells, so
// repeating until nothing changes finds everything the player can ever reach.
void CheckObstacles(const Grid& g, const Add& add) {
    // A working copy of the effects, with holes at 0. The loop below clears entries as obstacles
    // break, and what is still nonzero at the end can never be broken.
    std::array<std::array<int, kH>, kW> effect{};
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) effect[x][y] = IsCell(g, x, y) ? Effect(g, x, y) : 0;
    }
    for (int x = 0; x < kW; ++x) {
        const int lock = HighestLock(g, effect, x);
        int startEmpty = 0;
        // Counts the cells below the highest lock, lower locked ones included. With no lock, lock
        // is -1 and the loop does not run.
        for (int y = 0; y < lock; ++y) startEmpty += IsCell(g, x, y) ? 1 : 0;
        if (startEmpty > LevelRules::kMaxStartEmptyPerColumn) {
            add(
                Log::Format("column %d starts with %d empty cells under the lock at row %d "
                            "(at most %d)",
                            x, startEmpty, lock, LevelRules::kMaxStartEmptyPerColumn));
        }
    }
    std::array<int, kW> lockRow{};
    auto filledFree = [&](int x, int y) {
        // IsCell has to come first, as the neighbours tried below may be off the board and would
        // index lockRow outside its range. A column without a lock has lockRow -1, so its whole
        // height passes.
        return IsCell(g, x, y) && y >= lockRow[x] && effect[x][y] == 0;
    };
    for (bool changed = true; changed;) {
        changed = false;
        // Lock rows are renewed once per pass, so cells under a broken lock count as filled from
        // the next pass on. The last pass changes nothing, which leaves lockRow up to date for the
        // report below.
        for (int x = 0; x < kW; ++x) lockRow[x] = HighestLock(g, effect, x);
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) {
                if (effect[x][y] == 0) continue;
                for (const auto& s : kSteps) {
                    // A lock at (0,4) beside filled, free cells at (1,4), (2,4) and (3,4) breaks
                    // here, because its right neighbour lies in a run of three.
                    if (InLineOfThree(x + s[0], y + s[1], filledFree)) {
                        effect[x][y] = 0;
                        changed = true;
                        break;
                    }
                }
            }
        }
    }
    for (int y = kH - 1; y >= 0; --y) {
        for (int x = 0; x < kW; ++x) {
            if (effect[x][y] == LevelRules::kLockEffect) {
                add("the lock on " + Where(x, y) + " can never be broken");
            } else if (effect[x][y] != 0) {
                add("the ice on " + Where(x, y) + " can never be broken");
            } else if (IsCell(g, x, y) && y < lockRow[x]) {
                add(Where(x, y) + " lies under a lock that never breaks and is never filled");
            }
        }
    }
}

// Each range is tested on its own, so one file can give three messages. Level 2 is compared with
// its fixed values instead and skips the ranges.
void CheckBossValues(const LevelText& level, int levelNumber, const Add& add) {
    if (levelNumber == 2) {
        if (level.bossPower != LevelRules::kLevelTwoHealth ||
            level.timer != LevelRules::kLevelTwoTime ||
            level.bNumber != LevelRules::kLevelTwoBoss) {
            add(Log::Format(
                "boss line %d %d %d differs from the values the game uses for "
                "level 2 (%d %d %d)",
                level.bossPower, level.timer, level.bNumber, LevelRules::kLevelTwoHealth,
                LevelRules::kLevelTwoTime, LevelRules::kLevelTwoBoss));
        }
        return;
    }
    if (level.bossPower < LevelRules::kMinBossHealth ||
        level.bossPower > LevelRules::kMaxBossHealth) {
        add(Log::Format("boss health %d outside %d..%d", level.bossPower,
                        LevelRules::kMinBossHealth, LevelRules::kMaxBossHealth));
    }
    if (level.timer < LevelRules::kMinBossTime || level.timer > LevelRules::kMaxBossTime) {
        add(Log::Format("level time %d s outside %d..%d", level.timer, LevelRules::kMinBossTime,
                        LevelRules::kMaxBossTime));
    }
    if (level.bNumber < 1 || level.bNumber > LevelRules::kBossCount) {
        add(Log::Format("boss number %d outside 1..%d", level.bNumber, LevelRules::kBossCount));
    }
}

// The first fill, replayed with the game's own fill and move rules, with a small seeded
// generator of our own so the verdict is the same on every machine.
class FillReplay {
public:
    FillReplay(const Grid& g, int colours, uint64_t seed)
        : board_(g), colours_(colours), s_(seed) {}

    bool FillHasMove() {
        board_.Clear();
        board_.Fill(colours_, [this](int n) {
            // Scales a 32-bit draw to 0..n-1: with n = 5 and a draw of 2^31 the product is 2.5 *
            // 2^32 and the shift leaves 2. The cast to 64 bits keeps the product from wrapping.
            return static_cast<int>((static_cast<uint64_t>(Next()) * n) >> 32);
        });
        return BoardRules::FindMove(board_).has_value();
    }

private:
    uint32_t Next() {  // SplitMix64
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }

    BoardModel board_;
    int colours_;
    uint64_t s_;
};

}  // namespace

std::string LevelRules::FileName(int levelNumber) {
    return levelNumber == kClassicLevel ? "classic.txt" : std::to_string(levelNumber) + ".txt";
}

int LevelRules::FillsWithMove(const LevelText::Grid& map, int colours, int tries, uint64_t seed) {
    // One replay serves all tries, its generator running on from fill to fill; a new one in each
    // round would start from the same seed and repeat the same fill.
    FillReplay replay(map, colours, seed);
    int withMove = 0;
    for (int i = 0; i < tries; ++i) withMove += replay.FillHasMove() ? 1 : 0;
    return withMove;
}

// Uses wider limits than CheckText: outside level 2, a boss health of 50 passes here but is
// reported by CheckBossValues. The messages carry no file name.
std::vector<std::string> LevelRules::Unplayable(const LevelText& level, int levelNumber) {
    std::vector<std::string> problems;
    int cells = 0;
    for (const auto& column : level.map) {
        for (int code : column) cells += code >= 1 ? 1 : 0;
    }
    if (cells == 0) problems.push_back("the board has no cell");
    if (KindOf(levelNumber) == Kind::Boss && levelNumber != 2) {
        if (level.bossPower < 1) problems.push_back(Log::Format("boss health %d", level.bossPower));
        if (level.timer < 1) problems.push_back(Log::Format("level time %d s", level.timer));
        if (level.bNumber < 1 || level.bNumber > kBossCount) {
            problems.push_back(
                Log::Format("boss number %d outside 1..%d", level.bNumber, kBossCount));
        }
    }
    return problems;
}

std::vector<std::string> LevelRules::CheckText(const std::string& text, int levelNumber) {
    const std::string file = FileName(levelNumber);
    const Kind kind = KindOf(levelNumber);
    std::vector<std::string> problems;
    Add add = [&](const std::string& what) { problems.push_back(file + ": " + what); };

    // Runs on the raw text before parsing, so layout faults are listed even when the file cannot
    // be read. An ordinary file with extra numbers after the grid still parses, and this check is
    // what reports them.
    CheckLayout(text, kind == Kind::Boss, add);
    std::optional<LevelText> level;
    {
        LogCapture capture;
        level = ParseLevelText(text, file, kind == Kind::Boss);
        if (!level) {
            for (const std::string& line : capture.Lines()) add("unreadable: " + line);
            return problems;
        }
    }
    const Grid& g = level->map;
    CheckCodes(g, kind, add);
    CheckInOnePiece(g, add);
    CheckLinesOfThree(g, add);
    CheckObstacles(g, add);

    int cells = 0;
    int counted = 0;
    for (const auto& column : g) {
        for (int code : column) {
            cells += code >= 1 ? 1 : 0;
            counted += code >= 2 ? 1 : 0;
        }
    }
    if (kind == Kind::Ordinary && counted == 0) {
        add("no counted cell (code 2 or more): the star would never come");
    }
    if (kind == Kind::Classic && cells < kMinClassicCells) {
        add(Log::Format("the classic board has %d cells, at least %d wanted", cells,
                        kMinClassicCells));
    }
    const int colours = kind == Kind::Classic ? Jewel::kClassicColours : Jewel::kArcadeColours;
    // The level number in the seed gives each level its own series, and the same one on each run,
    // so a verdict does not change between runs.
    const int moves = FillsWithMove(g, colours, kFillTries, 0x6C65766CULL + levelNumber);
    if (moves < kMinFillsWithMove) {
        add(
            Log::Format("only %d of %d first fills leave a move (%d needed): too few free cells "
                        "side by side",
                        moves, kFillTries, kMinFillsWithMove));
    }
    if (kind == Kind::Boss) CheckBossValues(*level, levelNumber, add);
    return problems;
}

std::vector<std::string> LevelRules::CheckFolder(const std::string& mapsDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    std::set<std::string> expected;
    for (int n = 0; n <= kLevelCount; ++n) {
        const std::string name = FileName(n);
        expected.insert(name);
        // Binary mode keeps carriage returns in the text on platforms that would translate them,
        // so CheckLayout can see them.
        std::ifstream in(fs::path(mapsDir) / name, std::ios::binary);
        if (!in) {
            problems.push_back(name + ": missing");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        for (std::string& p : CheckText(text.str(), n)) problems.push_back(std::move(p));
    }
    std::error_code ec;
    // A set, because directory order is unspecified; the names come out sorted and the report is
    // stable.
    std::set<std::string> strays;
    // With ec given, a folder that cannot be opened yields an empty range instead of an exception,
    // and the fault is reported after the loop.
    for (const auto& entry : fs::directory_iterator(mapsDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!expected.count(name)) strays.insert(name);
    }
    if (ec) problems.push_back(mapsDir + ": cannot list the folder: " + ec.message());
    for (const std::string& name : strays) problems.push_back(name + ": no level uses this file");
    return problems;
}

}  // namespace gt
