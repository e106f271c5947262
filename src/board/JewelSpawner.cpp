/*
 * Fills the board with jewels, replaces them in a reshuffle and places special jewels on single
 * cells. Both the first fill and the reshuffle work by trial: fill, ask Supporter whether a move
 * exists, and clear and fill again if not, up to a fixed bound. The two arrays, one of scene
 * objects and one of their scripts, are shared by all of this and must change together.
 * JewelScript passes the newest jewel from its creation to the colouring step. The star is known
 * through GameController and is left out of clearing and shuffling.
 */
#include "board/JewelSpawner.h"

#include <algorithm>

#include "board/BoardMask.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/SceneBoard.h"
#include "cascade/Supporter.h"
#include "meta/PLayerInfo.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Wired.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/Scene.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
// A board that no fill can give a move would refill for ever; the level checker keeps
// such boards out of the shipped files, and this bound keeps a hand-edited one from
// freezing the game.
constexpr int kMaxFills = 1000;

}  // namespace

void JewelSpawner::Awake() {
    spawn = this;
    prespawnlist.assign(kBoardColumns, {});
}

// The pointer is cleared only if it still names this spawner, so destroying an old one late does
// not unhook its successor.
void JewelSpawner::OnDestroy() {
    if (spawn == this) spawn = nullptr;
}

int JewelSpawner::ColourCount() {
    return PLayerInfo::IsArcade() ? Jewel::kArcadeColours : Jewel::kClassicColours;
}

int JewelSpawner::HighestLockRow(int x) {
    return SceneBoard().HighestLockRow(x);
}

// The scene board chooses which cells may fill, and the map test leaves out holes, whose code is
// 0.
void JewelSpawner::Fill(const BoardArray<int>& Map) {
    BoardRules::ForEachFillCell(SceneBoard(), [&](int x, int y) {
        if (Map[x][y] >= 1) RJewelInstantiate(x, y);
    });
}

// Empties the arrays without destroying the jewels in them. On a board already filled, RemakeGrib
// has to run first or the old objects would stay in the scene.
void JewelSpawner::FillOnce(const BoardArray<int>& Map) {
    JewelGrib = {};
    JewelGribScript = {};
    Fill(Map);
}

// Tries fills until one has a move, then animates only the accepted one. Each fill is tested
// before the bound is looked at, so the 1000th still counts if it has a move; otherwise it is kept
// as it is.
Routine JewelSpawner::Respawn() {
    const GribManager* grid = Wired(GribManager::cell, "GribManager::cell");
    Supporter* finder = Wired(Supporter::sp, "Supporter::sp");
    if (!grid || !finder) co_return;
    // The old places must be noted now, because the first RemakeGrib removes the jewels they are
    // read from.
    const std::vector<Stand> before = Standing();
    for (int fills = 1;; ++fills) {
        RemakeGrib();
        // Fill is used rather than FillOnce, which would also wipe the star out of the arrays.
        Fill(grid->Map);  // the star keeps its cell
        if (finder->HasMove()) break;
        if (fills == kMaxFills) {
            Log::Errorf("No reshuffle of this board has a move after %d tries", kMaxFills);
            break;
        }
    }
    ShuffleIntoPlace(before);
    // The wait outlasts the 0.4 s flight, so the board is uncovered only after the jewels have
    // arrived.
    co_await WaitSeconds(0.75f);
    if (Timer* timer = Timer::timer) SetActive(timer->Nomove, false);
    if (GameController* game = GameController::action)
        game->GameState.Uncover(BoardCover::Reshuffle);
}

std::vector<JewelSpawner::Stand> JewelSpawner::Standing() const {
    const JewelObj* star =
        GameController::action ? GameController::action->JewelStar.Get() : nullptr;
    std::vector<Stand> out;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const JewelObj* j = JewelGribScript[x][y].Get();
            if (j && j != star) out.push_back({x, y, j->jewel.JewelType});
        }
    }
    return out;
}

// Pairs every arriving jewel with at most one old place, first by colour and then with whatever is
// left. Only the scene objects are moved back to the old places; the arrays and JewelPosition
// already hold the final cells.
void JewelSpawner::ShuffleIntoPlace(const std::vector<Stand>& before) {
    const JewelObj* star =
        GameController::action ? GameController::action->JewelStar.Get() : nullptr;
    // The new jewels are taken row by row and the old places column by column, so that
    // a colour's jewels cross the board rather than settle where their colour stood.
    std::vector<JewelObj*> arriving;
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            JewelObj* j = JewelGribScript[x][y].Get();
            if (j && j != star) arriving.push_back(j);
        }
    }
    std::vector<bool> taken(before.size(), false);
    std::vector<int> from(arriving.size(), -1);
    // One greedy pass that takes the first free place for each unpaired jewel. With old types 2,
    // 2, 5 and new types 2, 5, 5, the first pass gives places 0 and 2 to the first two jewels, and
    // the second pass gives the last jewel place 1.
    auto pair = [&](bool sameColour) {
        for (size_t i = 0; i < arriving.size(); ++i) {
            // Testing from[i] in the loop condition ends the search as soon as a place is found
            // and skips jewels paired in the earlier pass.
            for (size_t k = 0; from[i] < 0 && k < before.size(); ++k) {
                if (taken[k] || (sameColour && before[k].type != arriving[i]->jewel.JewelType))
                    continue;
                taken[k] = true;
                from[i] = static_cast<int>(k);
            }
        }
    };
    pair(true);
    pair(false);  // colours that grew take the places of colours that shrank
    for (size_t i = 0; i < arriving.size(); ++i) {
        JewelObj* j = arriving[i];
        if (from[i] < 0) {  // a cell that stood empty: its jewel pops up where it is
            j->JewelEnable();
            continue;
        }
        const Stand& start = before[static_cast<size_t>(from[i])];
        SceneObject& obj = j->Owner();
        const Vec3 cell{j->jewel.JewelPosition.x, j->jewel.JewelPosition.y, 0};
        obj.SetLocalPosition({static_cast<float>(start.x), static_cast<float>(start.y), 0});
        if (SceneObject* picture = obj.Child(0); picture && picture->ActiveInHierarchy()) {
            if (auto* anim = picture->GetComponent<Animation>()) {
                anim->SetEnabled(true);
                anim->Play("Reshuffle");
            }
        }
        // The jewel may be gone before the flight ends, so the callback holds a Ref and tests it.
        // Setting the cell outright at the end matters because InMotion compares positions
        // exactly.
        Ref<SceneObject> ref = &obj;
        Tween::Move(&obj, cell, SHUFFLE_TIME).SetEase(Ease::InOutCubic).OnComplete([ref, cell] {
            if (ref) ref->SetLocalPosition(cell);
        });
    }
}

void JewelSpawner::JewelMapCreate(const BoardArray<int>& Map) {
    // From here on new jewels come out of the top edge of the board and show in its cells
    // only, wherever they start above it.
    if (SceneObject* layer = JewelParent.Get()) {
        if (auto* mask = layer->GetComponent<BoardMask>()) mask->Fit(Map);
    }
    FillOnce(Map);
    Supporter* finder = Wired(Supporter::sp, "Supporter::sp");
    // The count starts at 1 for the fill just made, so at most 1000 fills happen in total. Without
    // a Supporter the first fill stands untested.
    for (int fills = 1; finder && !finder->HasMove(); ++fills) {
        if (fills == kMaxFills) {
            Log::Errorf("No fill of this board has a move after %d tries; playing it as it is",
                        fills);
            break;
        }
        // The old jewels are destroyed here because FillOnce merely drops the references to them.
        RemakeGrib();
        FillOnce(Map);
    }
}

int JewelSpawner::randomjewel(int x, int y) const {
    return BoardRules::FillColour(SceneBoard(), x, y, ColourCount(),
                                  [](int n) { return Random::Range(0, n); });
}

// Overwrites the slot without looking at what it held, and does no range check, so callers must
// pass an empty cell on the board. When the template yields nothing, the arrays and JewelScript
// are left unchanged.
SceneObject* JewelSpawner::NewJewel(int x, int y) {
    SceneObject* obj = JewelObject.Instantiate(JewelParent.Get());
    if (!obj) return nullptr;
    JewelScript = obj->GetComponent<JewelObj>();
    JewelGrib[x][y] = obj;
    JewelGribScript[x][y] = JewelScript;
    return obj;
}

// A type with no sprite in the list keeps the picture it had, but the type and position are still
// recorded.
void JewelSpawner::SetColour(JewelObj* j, int x, int y, int type) const {
    if (!j) return;
    if (j->render && type >= 0 && type < static_cast<int>(JewelSprite.size())) {
        j->render->sprite = JewelSprite[static_cast<size_t>(type)];
    }
    j->jewel.JewelPosition = {static_cast<float>(x), static_cast<float>(y)};
    j->jewel.JewelType = type;
}

SceneObject* JewelSpawner::RJewelInstantiate(int x, int y) {
    SceneObject* obj = NewJewel(x, y);
    if (!obj) return nullptr;
    obj->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    if (SceneObject* child = obj->Child(0)) child->SetLocalScale({0, 0, 1});  // until enabled
    SetColour(JewelScript.Get(), x, y, randomjewel(x, y));
    return obj;
}

// Unlike the fill, this adds the cell to the copy's own local position. A template resting at (0,
// 3) puts the jewel for cell (2, 4) at (2, 7), while its record already says (2, 4). The colour is
// a plain draw that may complete a line.
SceneObject* JewelSpawner::JewelInstantiate(int x, int y) {
    SceneObject* obj = NewJewel(x, y);
    if (!obj) return nullptr;
    const Vec3 own = obj->LocalPosition();
    obj->SetLocalPosition({own.x + static_cast<float>(x), own.y + static_cast<float>(y), 0});
    SetColour(JewelScript.Get(), x, y, Random::Range(0, ColourCount()));
    return obj;
}

void JewelSpawner::EnableAllJewel() {
    const JewelObj* star =
        GameController::action ? GameController::action->JewelStar.Get() : nullptr;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            JewelObj* j = JewelGribScript[x][y].Get();
            if (j && j != star) j->JewelEnable();
        }
    }
}

// The old jewel's scene object is destroyed directly rather than through JewelObj::Destroy, so its
// cell is not hit and no power fires.
void JewelSpawner::SpawnStar(Vec2 pos) {
    GameController* game = GameController::action;
    if (game && game->isBossLevel) {
        Log::Info("Boss level no need to show star");
        return;
    }
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    if (!OnBoard(x, y)) return;
    if (SceneObject* old = JewelGrib[x][y].Get()) gt::Destroy(old);
    SceneObject* obj = Star.Instantiate(JewelParent.Get());
    if (!obj) return;
    obj->SetName("JewelStar");
    obj->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    if (SceneObject* picture = obj->Child(0)) picture->SetActive(false);
    auto* j = obj->GetComponent<JewelObj>();
    if (j) j->jewel.JewelPosition = {static_cast<float>(x), static_cast<float>(y)};
    JewelGrib[x][y] = obj;
    JewelGribScript[x][y] = j;
    // Registering the star here is what makes RemakeGrib, Standing and EnableAllJewel pass over
    // it.
    if (game) game->JewelStar = j;
    if (StarEffect) StarEffect->SetActive(true);
}

// The casts drop any fraction, so 2.9 means column 2; pos is expected to hold whole board
// coordinates. The previous jewel is removed directly, without its own destruction steps.
SceneObject* JewelSpawner::SpawnJewelPower(int type, int power, Vec3 pos) {
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    if (!OnBoard(x, y)) return nullptr;
    if (SceneObject* old = JewelGrib[x][y].Get()) gt::Destroy(old);
    const Template& from = type == Jewel::kMultiColor ? JewelColor : JewelObject;
    SceneObject* obj = from.Instantiate(JewelParent.Get());
    if (!obj) return nullptr;
    obj->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), pos.z});
    auto* j = obj->GetComponent<JewelObj>();
    JewelGrib[x][y] = obj;
    JewelGribScript[x][y] = j;
    JewelScript = j;
    if (j) {
        if (j->render) {
            j->render->SetEnabled(true);
            // The multicolour jewel comes from its own template and keeps that picture, even if
            // the sprite list is long enough to have an entry for its type.
            if (type != Jewel::kMultiColor && type >= 0 &&
                type < static_cast<int>(JewelSprite.size())) {
                j->render->sprite = JewelSprite[static_cast<size_t>(type)];
            }
        }
        j->jewel.JewelPosition = {static_cast<float>(x), static_cast<float>(y)};
        j->jewel.JewelType = type;
        j->jewel.JewelPower = power;
    }
    if (auto* touch = obj->GetComponent<Collider2D>()) touch->SetEnabled(false);
    if (power == GameController::BOOM && EffectSpawner::effect) {
        if (SceneObject* child = obj->Child(0)) EffectSpawner::effect->Enchant(child);
    }
    return obj;
}

// Destroys the objects and empties their slots in the same pass, so that a fill and move search
// straight afterwards see no old jewels.
void JewelSpawner::RemakeGrib() {
    const JewelObj* star =
        GameController::action ? GameController::action->JewelStar.Get() : nullptr;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            SceneObject* obj = JewelGrib[x][y].Get();
            // The star is tested for null first. Otherwise, on a board without one, an object
            // whose script is null would compare equal to it and be kept.
            if (!obj || (star && JewelGribScript[x][y].Get() == star)) continue;
            Destroy(obj);
            JewelGrib[x][y] = nullptr;
            JewelGribScript[x][y] = nullptr;
        }
    }
}

}  // namespace gt
