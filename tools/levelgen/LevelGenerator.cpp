#include "LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include "../balance/Target.h"
#include "LevelRng.h"
#include "ShapeBook.h"
#include "board/LevelRules.h"
#include "board/LevelText.h"

namespace gt {
namespace {

constexpr int kW = LevelText::kColumns;
constexpr int kH = LevelText::kRows;
constexpr int kFirstLockLevel = 15;
constexpr int kFirstIceLevel = 30;
constexpr int kFirstDeepLevel = 15;     // the first layers that take two hits
constexpr int kFirstDeepestLevel = 40;  // and three
// Up to this difficulty the layers sit in the middle or scattered inside, off the edges
// and the corners, where a player who does not plan makes few lines; over the next
// kCentralWidth they move out to anywhere.
constexpr int kCentralBelow = 300;
constexpr int kCentralWidth = 300;
constexpr int kAttempts = 400;

using Grid = LevelText::Grid;
using Mask = ShapeBook::Mask;

// What one level asks for; the attempts loosen it when the rules keep refusing.
struct Plan {
    bool boss = false;
    int minHoles = 0;
    int maxHoles = 0;
    int layered = 0;  // cells that carry layers
    int maxType = 2;
    int deep3 = 0;         // chance in 100 of a layered cell being type 3 (two hits)
    int deep4 = 0;         // and of type 4 (three hits)
    bool central = false;  // layers only where lines are easy to make
    int locks = 0;
    int ice = 0;
};

// `outline` is the difficulty of the level's place on the curve and sets its holes; `d`, the
// same with the level's trim, sets the rest, so a trim leaves the outline as it was.
Plan PlanFor(int n, int outline, int d, LevelRng& rng) {
    // Everything that makes a star level hard follows its difficulty, nothing the place in
    // the map: the easiest board is whole, with a few layers in the middle and no obstacles.
    const int progress = n * 1000 / LevelRules::kLevelCount;
    Plan plan;
    plan.boss = IsBossLevelNumber(n);
    plan.maxHoles = outline * 12 / 1000;
    plan.minHoles = plan.maxHoles / 3;
    plan.layered = std::max(2, 2 + d * 26 / 1000 + rng.Range(-1, 1));
    plan.maxType = n < kFirstDeepLevel ? 2 : (n < kFirstDeepestLevel ? 3 : 4);
    plan.deep3 = d * 40 / 1000;
    plan.deep4 = std::max(0, (d - 400) * 40 / 1000);
    // Layers off the edges on easy boards, then more and more often anywhere.
    plan.central = rng.Below(kCentralWidth) >= d - kCentralBelow;
    // Each lock and each ice is a big step for the player; the fraction of the next one is
    // a chance, so the difficulty rises smoothly between whole obstacles.
    if (n >= kFirstLockLevel) {
        plan.locks = n < kFirstLockLevel + 7 ? 1 : (d * 6 + rng.Below(1000)) / 1000;
    }
    if (n >= kFirstIceLevel) {
        plan.ice = n < kFirstIceLevel + 6 ? 1 : (d * 6 + rng.Below(1000)) / 1000;
    }
    if (plan.boss) {
        // A boss is beaten by destroying jewels: its health and clock carry the difficulty,
        // so every boss board is alike in what slows the player: big, with a hole or three,
        // a lock or two and an ice or two, and layers only now and then, for looks.
        plan.maxHoles = 3;
        plan.minHoles = 0;
        plan.layered = rng.Percent(40) ? 4 + progress * 12 / 1000 : 0;
        plan.central = false;
        plan.locks = n >= kFirstLockLevel ? rng.Range(1, 2) : 0;
        plan.ice = n >= kFirstIceLevel ? rng.Range(1, 2) : 0;
    }
    return plan;
}

int Mirror(int x) {
    return kW - 1 - x;
}

// Orders the cells for the layers: the first `count` of the order get them.
std::vector<std::pair<int, int>> LayerOrder(const Mask& cells, bool firstLevel, bool central,
                                            LevelRng& rng) {
    // The first level puts its layers in the middle, where the player looks first.
    int pattern = firstLevel ? 0 : rng.Below(10);
    if (central && pattern != 0) pattern = 10;
    const bool symmetric = firstLevel || rng.Percent(70);
    std::array<std::array<int, kH>, kW> key{};
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) key[x][y] = static_cast<int>(rng.Next() >> 1);
    }
    auto score = [&](int x, int y) {
        const int dx = std::abs(x - 3), dy = std::abs(y - 4);
        switch (pattern) {
            case 0:
                return -(dx + dy);  // centre
            case 1:
                return -y;  // bottom rows
            case 2:
                return y;  // top rows
            case 3:
                return -std::min({x, kW - 1 - x, y, kH - 1 - y});  // outer ring
            case 4:
                return (x + y) % 2;  // checker
            case 5:
                return x % 2 == 0 ? 1 : 0;  // columns
            case 6:
                return y % 2 == 0 ? 1 : 0;  // rows
            case 7:
                return -std::min(std::abs(dx - dy), 9);  // diagonals
            case 8:
                return dx;  // sides
            case 10:
                return std::min({x, kW - 1 - x, y, kH - 1 - y, 1});  // scattered off the edges
            default:
                return 0;  // scattered
        }
    };
    std::vector<std::tuple<int, int, int, int>> order;  // -score, tie key, x, y
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            if (!cells[x][y]) continue;
            const int tie = symmetric ? key[std::min(x, Mirror(x))][y] : key[x][y];
            order.emplace_back(-score(x, y), tie, std::min(x, Mirror(x)), x * kH + y);
        }
    }
    std::sort(order.begin(), order.end());
    std::vector<std::pair<int, int>> out;
    for (const auto& o : order) out.push_back({std::get<3>(o) / kH, std::get<3>(o) % kH});
    return out;
}

int DrawType(const Plan& plan, LevelRng& rng) {
    const int r = rng.Below(100);
    if (plan.maxType >= 4 && r < plan.deep4) return 4;
    if (plan.maxType >= 3 && r < plan.deep4 + plan.deep3) return 3;
    return 2;
}

void LayLayers(const Mask& cells, const Plan& plan, int n, LevelRng& rng, LevelRng& typeRng,
               Grid& type) {
    int cellCount = 0;
    for (const auto& column : cells) {
        for (bool c : column) cellCount += c ? 1 : 0;
    }
    // At most two cells in three: the star needs plain ground to come down.
    int counted = std::min(plan.layered, cellCount * 2 / 3);
    const std::vector<std::pair<int, int>> order = LayerOrder(cells, n == 1, plan.central, rng);
    // Mirror partners share their type so symmetric patterns stay symmetric.
    std::array<std::array<int, kH>, kW> pairType{};
    for (int i = 0; i < counted && i < static_cast<int>(order.size()); ++i) {
        const auto [x, y] = order[i];
        int& t = pairType[std::min(x, Mirror(x))][y];
        if (t == 0) t = DrawType(plan, typeRng);
        type[x][y] = t;
        // Do not split a mirror pair at the cut.
        if (i + 1 == counted && i + 1 < static_cast<int>(order.size()) &&
            order[i + 1] == std::make_pair(Mirror(x), y)) {
            ++counted;
        }
    }
}

bool FreeCell(const Mask& cells, const Grid& effect, int x, int y) {
    return x >= 0 && x < kW && y >= 0 && y < kH && cells[x][y] && effect[x][y] == 0;
}

// A lock keeps the cells under it empty until it breaks, so locks go low in their columns.
bool LockFits(const Mask& cells, const Grid& effect, int x, int y) {
    if (!FreeCell(cells, effect, x, y)) return false;
    int below = 0;
    for (int b = 0; b < y; ++b) below += cells[x][b] ? 1 : 0;
    return below <= LevelRules::kMaxStartEmptyPerColumn;
}

void PlaceLocks(const Mask& cells, int locks, LevelRng& rng, Grid& effect) {
    const bool symmetric = rng.Percent(70);
    for (int guard = 0; guard < 200 && locks > 0; ++guard) {
        const int x = rng.Below(kW);
        const int y = rng.Below(kH);
        if (!LockFits(cells, effect, x, y)) continue;
        effect[x][y] = LevelRules::kLockEffect;
        --locks;
        if (symmetric && locks > 0 && LockFits(cells, effect, Mirror(x), y)) {
            effect[Mirror(x)][y] = LevelRules::kLockEffect;
            --locks;
        }
    }
}

void PlaceIce(const Mask& cells, int ice, LevelRng& rng, Grid& effect) {
    const int pattern = rng.Below(4);
    for (int guard = 0; guard < 300 && ice > 0; ++guard) {
        const int x = rng.Below(kW);
        const int y = rng.Below(kH);
        if (!FreeCell(cells, effect, x, y)) continue;
        if (pattern == 0) {  // a short band along a row
            for (int bx = x; bx < kW && ice > 0 && FreeCell(cells, effect, bx, y); ++bx) {
                effect[bx][y] = LevelRules::kIceEffect;
                --ice;
                if (bx - x >= 2) break;
            }
        } else if (pattern == 1) {  // a pair of columns' worth, mirrored
            effect[x][y] = LevelRules::kIceEffect;
            --ice;
            if (ice > 0 && FreeCell(cells, effect, Mirror(x), y)) {
                effect[Mirror(x)][y] = LevelRules::kIceEffect;
                --ice;
            }
        } else {  // scattered
            effect[x][y] = LevelRules::kIceEffect;
            --ice;
        }
    }
}

std::string ToText(const Grid& codes, bool boss, int health, int time, int bossNumber) {
    std::string text;
    for (int y = kH - 1; y >= 0; --y) {
        for (int x = 0; x < kW; ++x) {
            text += std::to_string(codes[x][y]);
            text += x + 1 < kW ? '\t' : '\n';
        }
    }
    if (boss) {
        text += std::to_string(health) + "\t" + std::to_string(time) + "\t" +
                std::to_string(bossNumber);
    }
    return text;
}

struct BossLine {
    int health = 0;
    int time = 0;
    int number = 0;
};

// A point of a measured curve: the casual bot's win rate (per mille) at a setting.
struct CurvePoint {
    int win;
    int setting;
};

// Reads a curve of points sorted by falling win rate at `win`, straight between points.
int Interpolate(const CurvePoint* curve, size_t count, int win) {
    if (win >= curve[0].win) return curve[0].setting;
    for (size_t i = 1; i < count; ++i) {
        if (win >= curve[i].win) {
            const CurvePoint& a = curve[i - 1];
            const CurvePoint& b = curve[i];
            return a.setting + (b.setting - a.setting) * (a.win - win) / (a.win - b.win);
        }
    }
    return curve[count - 1].setting;
}

// The star levels' difficulty (the setting PlanFor reads) at which the casual bot wins
// this often: measured with the balancer on stretches of the map generated at one setting,
// and between 400 and 500 on the whole map (every star level's setting against its rate).
constexpr CurvePoint kStarCurve[] = {
    {970, 0},   {950, 100}, {900, 220}, {860, 320}, {850, 400}, {810, 450},
    {760, 465}, {740, 475}, {560, 500}, {400, 560}, {330, 650}, {260, 750},
};

// The jewels a casual player destroys in a boss level, per 100 s of the clock, that the
// given share of tries reaches: the boss's health for a win rate is this times the time.
constexpr CurvePoint kBossCurve[] = {
    {1000, 120}, {970, 150}, {860, 175}, {780, 183}, {740, 194}, {700, 203},
    {650, 215},  {600, 225}, {550, 232}, {450, 245}, {300, 260}, {0, 290},
};

BossLine BossValuesFor(int n, int win, bool calibrating, LevelRng& rng) {
    if (n == 2) return {LevelRules::kLevelTwoHealth, LevelRules::kLevelTwoTime, 1};
    const int ordinal = n / 3;  // 1 for level 3; level 2 is boss 0
    BossLine b;
    b.number = ordinal % LevelRules::kBossCount + 1;
    // Longer fights further into the map; every fourth boss is a sprint.
    int time = 110 + 60 * n / LevelRules::kLevelCount + rng.Range(-2, 2) * 5;
    if (ordinal % 4 == 0) time = time * 2 / 3;
    b.time = std::clamp(time / 5 * 5, LevelRules::kMinBossTime, LevelRules::kMaxBossTime);
    const int perHundred = Interpolate(kBossCurve, std::size(kBossCurve), win);
    const int health = calibrating ? LevelRules::kMaxBossHealth : b.time * perHundred / 100;
    b.health =
        std::clamp((health + 5) / 10 * 10, LevelRules::kMinBossHealth, LevelRules::kMaxBossHealth);
    return b;
}

// Levels the careful bot could not win on any of its 8 seeds at their first setting, each
// with how many steps easier it is made. The map as it stands (trims included) needs none:
// the careful bot wins every level on at least 6 of 8 seeds.
constexpr std::array<std::pair<int, int>, 0> kEased{};

}  // namespace

int LevelGenerator::TargetWin(int n) {
    return static_cast<int>(balance::TargetWinRate(n) * 1000 + 0.5);
}

int LevelGenerator::Trim(int n) const {
    const auto it = trims_.find(n);
    return it == trims_.end() ? 0 : it->second;
}

std::string LevelGenerator::TrimsPath() {
    return std::string(GT_SOURCE_ASSETS_DIR) + "/../tools/levelgen/trims.txt";
}

bool LevelGenerator::ReadTrims(const std::string& path, std::map<int, int>* trims,
                               std::string* error) {
    std::ifstream in(path);
    if (!in) return true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0, trim = 0;
        std::string rest;
        if (!(fields >> level >> trim) || (fields >> rest) || level < 1 ||
            level > LevelRules::kLevelCount || std::abs(trim) > kMaxTrim) {
            *error = path + ":" + std::to_string(number) +
                     " is not \"level trim\" (|trim| <= " + std::to_string(kMaxTrim) + "): " + line;
            return false;
        }
        (*trims)[level] = trim;
    }
    return true;
}

int LevelGenerator::TunedWin(int n) const {
    return std::clamp(TargetWin(n) + Trim(n), 0, 1000);
}

int LevelGenerator::Difficulty(int n) const {
    if (flat_ >= 0) return flat_;
    int d = Interpolate(kStarCurve, std::size(kStarCurve), TunedWin(n));
    for (const auto& [level, steps] : kEased) {
        if (level == n) d -= steps * kEaseStep;
    }
    return std::clamp(d, 0, 1000);
}

std::string LevelGenerator::Level(int n, std::vector<std::string>& problems) {
    const uint64_t seed = seed_ * 1000003ULL + static_cast<uint64_t>(n);
    // One stream for each part of the board, so that a level made a little harder or easier
    // keeps its outline and the places of its layers and obstacles: only their number and
    // depth change, and a trim measured on the level still fits it after the change.
    LevelRng rng(seed);
    LevelRng shapeRng(seed ^ 0x5a17e0u), layerRng(seed ^ 0x1a7e25u), typeRng(seed ^ 0x7e9e5u),
        lockRng(seed ^ 0x10c45u), iceRng(seed ^ 0x1ce5u);
    const int outline =
        flat_ >= 0 ? flat_ : Interpolate(kStarCurve, std::size(kStarCurve), TargetWin(n));
    Plan plan = PlanFor(n, outline, Difficulty(n), rng);
    int win = TunedWin(n);
    for (const auto& [level, steps] : kEased) {
        if (level == n) win += steps * kEaseStep;  // a tenth more of the tries
    }
    const BossLine bossLine = BossValuesFor(n, std::min(win, 1000), flat_ >= 0, rng);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0 && attempt % 40 == 0) {  // ask for less until a board passes
            plan.locks = std::max(0, plan.locks - 1);
            plan.ice = std::max(0, plan.ice - 1);
            plan.maxHoles = std::max(plan.minHoles, plan.maxHoles - 1);
        }
        // The first boards teach the game on the whole board.
        const ShapeBook::Shape shape =
            n <= 3 ? ShapeBook::Full()
                   : ShapeBook::Pick(shapeRng, plan.minHoles, plan.maxHoles, lastShape_);
        Grid type{};
        Grid effect{};
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) type[x][y] = shape.cells[x][y] ? 1 : 0;
        }
        LayLayers(shape.cells, plan, n, layerRng, typeRng, type);
        PlaceLocks(shape.cells, plan.locks, lockRng, effect);
        PlaceIce(shape.cells, plan.ice, iceRng, effect);

        Grid codes{};
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) {
                if (effect[x][y] == 0) {
                    codes[x][y] = type[x][y];
                } else {
                    // Off boss levels every obstacle sits on a layered cell: a plain cell
                    // under an obstacle is counted by the game but could never be cleared.
                    const int t = plan.boss ? type[x][y] : std::max(type[x][y], 2);
                    codes[x][y] = t * 10 + effect[x][y];
                }
            }
        }
        const std::string text =
            ToText(codes, plan.boss, bossLine.health, bossLine.time, bossLine.number);
        problems = LevelRules::CheckText(text, n);
        if (problems.empty()) {
            lastShape_ = shape.name;
            return text;
        }
    }
    return {};
}

std::string LevelGenerator::Classic() {
    Grid codes{};
    for (auto& column : codes) column.fill(1);
    return ToText(codes, false, 0, 0, 0);
}

}  // namespace gt
