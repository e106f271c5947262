/*
 * Builds the board for a named level: text is read and checked, then turned into cell objects,
 * border pieces and crash effects, and finally jewels. GribMapCreate runs these stages in order as
 * a routine, and the later stages work from the map that MapReader returned. MapReader also passes
 * boss and clock settings to the shared GameController and Timer, but only once the level has been
 * accepted. Map codes drive everything: 0 is a hole, 1 or more is a cell, and 2 or more also
 * counts towards CellNotEmpty.
 */
#include "board/GribManager.h"

#include <charconv>

#include "board/GameController.h"
#include "board/JewelSpawner.h"
#include "board/LevelRules.h"
#include "board/LevelText.h"
#include "platform/core/Log.h"
#include "platform/core/Wired.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr int kDefaultLevelTime = 150;

// The whole name must be a number that fits an int: "12" gives 12, while "classic", "12b" and an
// empty name give nullopt.
std::optional<int> LevelNumber(const std::string& name) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
    return n;
}
}  // namespace

void GribManager::Awake() {
    cell = this;
}

void GribManager::OnDestroy() {
    // The shared pointer is cleared only if it still points here, so a manager that has since
    // replaced this one stays registered.
    if (cell == this) cell = nullptr;
}

Routine GribManager::GribMapCreate(std::string MapName) {
    GribCell = {};
    std::optional<BoardArray<int>> map = MapReader(MapName);
    if (!map) {
        // A refused map ends the routine before any cell, border or jewel is made; the flag is
        // what records the failure.
        loadFailed_ = true;
        co_return;
    }
    Map = *map;
    co_await EndOfFrame();
    GribCreate(Map);
    co_await EndOfFrame();
    BorderCreate(Map);
    co_await EndOfFrame();
    EffectCrash(Map);
    co_await WaitSeconds(1.0f);
    if (JewelSpawner* s = Wired(JewelSpawner::spawn, "JewelSpawner::spawn")) s->JewelMapCreate(Map);
    co_await EndOfFrame();
    // The spawner is looked up again because the routine was suspended since the last use, and the
    // object may have gone in between.
    if (JewelSpawner* s = JewelSpawner::spawn) s->EnableAllJewel();
}

std::optional<BoardArray<int>> GribManager::MapReader(const std::string& mapName) {
    const std::string resource = "Maps/" + mapName;
    std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) return std::nullopt;  // LoadText has named the missing file
    const std::optional<int> number = LevelNumber(mapName);
    // Level 2 is a boss level with fixed values; its file need not carry them.
    const bool fileHasBoss = number && *number % 3 == 0;
    std::optional<LevelText> level = ParseLevelText(*text, resource + ".txt", fileHasBoss);
    if (!level) return std::nullopt;
    // Names without a number are checked under the classic level's rules.
    const std::vector<std::string> problems =
        LevelRules::Unplayable(*level, number.value_or(LevelRules::kClassicLevel));
    if (!problems.empty()) {
        for (const std::string& p : problems)
            Log::Errorf("%s.txt cannot be played: %s", resource.c_str(), p.c_str());
        return std::nullopt;
    }

    GameController* game = GameController::action;
    // Boss and clock settings are applied only to numbered levels. Level 6 takes its boss values
    // and time from its file, level 2 gets the fixed 1, 100 and 150, and level 4 gets just the 150
    // default and no boss.
    if (number && game) {
        if (*number % 3 == 0) {
            game->isBossLevel = true;
            game->SetLevelParams(level->bNumber, level->bossPower, level->timer);
        } else {
            if (Timer::timer) Timer::timer->GameTime = kDefaultLevelTime;
            if (*number == 2) {
                game->isBossLevel = true;
                game->SetLevelParams(1, 100, kDefaultLevelTime);
            } else {
                game->isBossLevel = false;
            }
        }
    }
    return level->map;
}

void GribManager::GribCreate(const BoardArray<int>& map) {
    GameController* game = GameController::action;
    if (game) game->CellNotEmpty = 0;
    GribCellObj = {};
    EffectSpawner* effects = EffectSpawner::effect;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const int code = map[x][y];
            if (code >= 2 && game) ++game->CellNotEmpty;
            if (code >= 1) CellInstantiate(x, y, code);
            if (effects)
                effects->JewelCrashArray[x][y] =
                    effects->JewelCash({static_cast<float>(x), static_cast<float>(y)});
        }
    }
}

// If no object can be made, both grid entries stay null. An object without a CellObj is still
// placed and recorded, with a null entry in GribCellObj.
void GribManager::CellInstantiate(int x, int y, int code) {
    SceneObject* obj = CellPrefab.Instantiate(GribParent.Get());
    if (!obj) return;
    obj->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    CellObj* c = obj->GetComponent<CellObj>();
    if (c) {
        c->CellCode = code;
        c->cell = SetCell(code, x, y);
        // Types start at 1 and sprites at 0, so type 1 shows sprite 0.
        c->SetSprite(c->cell.CellType - 1);
    }
    GribCell[x][y] = obj;
    GribCellObj[x][y] = c;
}

// Codes up to 10 are a bare type with no effect; from 11 the tens give the type and the last digit
// the effect. So 3 becomes type 3, effect 0, and 23 becomes type 2, effect 3.
Cell GribManager::SetCell(int code, int x, int y) {
    Cell c;
    c.CellPosition = {static_cast<float>(x), static_cast<float>(y)};
    if (code < 11) {
        c.CellType = code;
        c.CellEffect = 0;
    } else {
        c.CellType = code / 10;
        c.CellEffect = code % 10;
    }
    return c;
}

void GribManager::EffectCrash(const BoardArray<int>& map) {
    EffectSpawner* effects = EffectSpawner::effect;
    if (!effects) return;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            if (map[x][y] >= 1) {
                effects->JewelCrashArray[x][y] =
                    effects->JewelCash({static_cast<float>(x), static_cast<float>(y)});
            }
        }
    }
}

void GribManager::Place(const Template& piece, Vec2 offset) {
    SceneObject* obj = piece.Instantiate(BorderParent.Get());
    if (!obj) return;
    // The offset is added to the position the piece already has from its template, so each
    // template keeps its own alignment within a square.
    obj->SetLocalPosition(obj->LocalPosition() + Vec3(offset));
}

void GribManager::BorderCreate(const BoardArray<int>& map) {
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            if (map[x][y] >= 1) {
                borderins(BorderParent.Get(), left(x, y), right(x, y), top(x, y), bot(x, y), x, y);
                CornerOutChecker(BorderParent.Get(), topleft(x, y), topright(x, y), botleft(x, y),
                                 botright(x, y), x, y);
            } else {
                boderInChecker(map, x, y);
            }
        }
    }
}

void GribManager::borderins(SceneObject*, bool l, bool r, bool t, bool b, int x, int y) {
    const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    if (l) Place(border[2], at);
    if (r) Place(border[3], at);
    if (t) Place(border[1], at);
    if (b) Place(border[0], at);
}

// An outer corner needs its diagonal flag and both adjoining side flags, the same side tests that
// place the edges, so it appears only where two edge pieces meet.
void GribManager::CornerOutChecker(SceneObject*, bool tl, bool tr, bool bl, bool br, int x, int y) {
    const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    if (tl && left(x, y) && top(x, y)) Place(corner[0], at);
    if (tr && right(x, y) && top(x, y)) Place(corner[1], at);
    if (bl && left(x, y) && bot(x, y)) Place(corner[2], at);
    if (br && right(x, y) && bot(x, y)) Place(corner[3], at);
}

// Handles a hole: each pair of adjoining neighbours that are cells gets an inner corner, up to
// four in all. For a hole at (3, 4) with cells left and below, corner[6] is offset by (2, 3). On
// the board's rim the neighbour tests use coordinates such as -1, so IsCell has to accept them.
void GribManager::boderInChecker(const BoardArray<int>& map, int x, int y) {
    const bool l = IsCell(map, x - 1, y), r = IsCell(map, x + 1, y);
    const bool above = IsCell(map, x, y + 1), below = IsCell(map, x, y - 1);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (l && below) Place(corner[6], {fx - 1, fy - 1});
    if (l && above) Place(corner[4], {fx - 1, fy});
    if (r && below) Place(corner[7], {fx, fy - 1});
    if (r && above) Place(corner[5], {fx, fy});
}

}  // namespace gt
