#include "LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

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
constexpr int kAttempts = 400;

using Grid = LevelText::Grid;
using Mask = ShapeBook::Mask;

// What one level asks for; the attempts loosen it when the rules keep refusing.
struct Plan {
    bool boss = false;
    int minHoles = 0;
    int maxHoles = 0;
    int countedPermille = 0;  // share of the cells that carry layers
    int maxType = 2;
    int locks = 0;
    int ice = 0;
};

Plan PlanFor(int n, LevelRng& rng) {
    const int p = LevelGenerator::Pressure(n);
    Plan plan;
    plan.boss = IsBossLevelNumber(n);
    plan.maxHoles = 4 + p * 26 / 1000;
    plan.minHoles = std::max(0, plan.maxHoles / 2 - 4);
    plan.countedPermille = std::clamp(150 + p * 500 / 1000 + rng.Range(-60, 60), 100, 800);
    plan.maxType = p < 15 ? 2 : (p < 60 ? 3 : 4);
    if (n >= kFirstLockLevel) {
        plan.locks = n < kFirstLockLevel + 7 ? rng.Range(1, 2) : 1 + p * 8 / 1000 + rng.Range(0, 2);
    }
    if (n >= kFirstIceLevel) {
        plan.ice = n < kFirstIceLevel + 6 ? 2 : 1 + p * 10 / 1000 + rng.Range(0, 2);
    }
    if (plan.boss) {
        // A boss is beaten by destroying jewels: big boards, fewer obstacles, and layers only
        // now and then, for looks.
        plan.maxHoles = plan.maxHoles * 2 / 3;
        plan.minHoles /= 2;
        plan.countedPermille = rng.Percent(40) ? plan.countedPermille / 2 : 0;
        plan.locks /= 2;
        plan.ice /= 2;
    }
    return plan;
}

int Mirror(int x) {
    return kW - 1 - x;
}

// Orders the cells for the layers: the first `count` of the order get them.
std::vector<std::pair<int, int>> LayerOrder(const Mask& cells, bool firstLevel, LevelRng& rng) {
    // The first level puts its layers in the middle, where the player looks first.
    const int pattern = firstLevel ? 0 : rng.Below(10);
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

int DrawType(const Plan& plan, int p, LevelRng& rng) {
    const int w2 = 100;
    const int w3 = plan.maxType >= 3 ? 20 + p / 10 : 0;
    const int w4 = plan.maxType >= 4 ? p / 12 : 0;
    const int r = rng.Below(w2 + w3 + w4);
    return r < w2 ? 2 : (r < w2 + w3 ? 3 : 4);
}

void LayLayers(const Mask& cells, const Plan& plan, int n, LevelRng& rng, Grid& type) {
    const int p = LevelGenerator::Pressure(n);
    int cellCount = 0;
    for (const auto& column : cells) {
        for (bool c : column) cellCount += c ? 1 : 0;
    }
    int counted = cellCount * plan.countedPermille / 1000;
    if (!plan.boss) counted = std::max(counted, 3);
    const std::vector<std::pair<int, int>> order = LayerOrder(cells, n == 1, rng);
    // Mirror partners share their type so symmetric patterns stay symmetric.
    std::array<std::array<int, kH>, kW> pairType{};
    for (int i = 0; i < counted && i < static_cast<int>(order.size()); ++i) {
        const auto [x, y] = order[i];
        int& t = pairType[std::min(x, Mirror(x))][y];
        if (t == 0) t = DrawType(plan, p, rng);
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

BossLine BossValuesFor(int n, LevelRng& rng) {
    if (n == 2) return {LevelRules::kLevelTwoHealth, LevelRules::kLevelTwoTime, 1};
    const int ordinal = n / 3;  // 1 for level 3; level 2 is boss 0
    BossLine b;
    b.number = ordinal % LevelRules::kBossCount + 1;
    int health = 100 + 350 * n / LevelRules::kLevelCount + rng.Range(-2, 2) * 10;
    health = (health + 5) / 10 * 10;
    int time = 100 + health / 5 + rng.Range(-1, 1) * 5;
    // Every fourth boss is a sprint: less health, much less time.
    if (ordinal % 4 == 0) {
        health = (health * 3 / 4 + 5) / 10 * 10;
        time = time * 2 / 3;
    }
    b.health = std::clamp(health, LevelRules::kMinBossHealth, LevelRules::kMaxBossHealth);
    b.time = std::clamp(time / 5 * 5, LevelRules::kMinBossTime, LevelRules::kMaxBossTime);
    return b;
}

}  // namespace

int LevelGenerator::Pressure(int n) {
    // The swing grows over the first hundred levels so the first boards stay gentle.
    const int swing = (n % 10 - 4) * 12 * std::min(n, 100) / 100;
    return std::clamp(n * 1000 / LevelRules::kLevelCount + swing, 0, 1000);
}

std::string LevelGenerator::Level(int n, std::vector<std::string>& problems) {
    LevelRng rng(seed_ * 1000003ULL + static_cast<uint64_t>(n));
    Plan plan = PlanFor(n, rng);
    const BossLine bossLine = BossValuesFor(n, rng);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0 && attempt % 40 == 0) {  // ask for less until a board passes
            plan.locks = std::max(0, plan.locks - 1);
            plan.ice = std::max(0, plan.ice - 1);
            plan.maxHoles = std::max(plan.minHoles, plan.maxHoles - 1);
        }
        // The first boards teach the game on the whole board.
        const ShapeBook::Shape shape =
            n <= 3 ? ShapeBook::Full()
                   : ShapeBook::Pick(rng, plan.minHoles, plan.maxHoles, lastShape_);
        Grid type{};
        Grid effect{};
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) type[x][y] = shape.cells[x][y] ? 1 : 0;
        }
        LayLayers(shape.cells, plan, n, rng, type);
        PlaceLocks(shape.cells, plan.locks, rng, effect);
        PlaceIce(shape.cells, plan.ice, rng, effect);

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
