/*
 * Refills the board after destructions. Update waits out DELAY, starts DropAndSpawn and disables
 * the component, so whoever wants another pass has to set the delay and enable it again. The pass
 * lets existing jewels fall, fills what is still empty, then hands out a pending bonus power and
 * star. Spawn also starts checkNomoremove, which leads to a reshuffle in arcade mode or to the
 * timer's loss in the other mode.
 */
#include "cascade/SpawnController.h"

#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "cascade/Supporter.h"
#include "cascade/Ulti.h"
#include "meta/PLayerInfo.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Wired.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr float kSpawnRow = 10;  // new jewels start stacked from this row upwards
}  // namespace

void SpawnController::Update() {
    DELAY.Tick();
    if (DELAY.Running()) return;
    StartRoutine(DropAndSpawn());
    SetEnabled(false);
}

Routine SpawnController::DropAndSpawn() {
    Drop();
    // Drop must come before Spawn: filling first would put new jewels into holes that the jewels
    // above are about to fall into.
    co_await EndOfFrame();
    Spawn();
    BonusPower();
    ShowStar();
}

void SpawnController::BonusPower() {
    GameController* game = GameController::action;
    // The request flag stays set when the board may not change, so a later pass tries again.
    if (!game || !game->isAddPower || !game->BoardMayChange()) return;
    game->AddBonusPower();
    game->isAddPower = false;
}

void SpawnController::ShowStar() {
    GameController* game = GameController::action;
    if (!game || !game->isShowStar || !game->BoardMayChange()) return;
    game->isShowStar = false;
    game->ShowStar();
    game->isStar = true;
}

void SpawnController::Drop() {
    JewelSpawner* s = Wired(JewelSpawner::spawn, "JewelSpawner::spawn");
    GribManager* grid = Wired(GribManager::cell, "GribManager::cell");
    if (!s || !grid) return;
    // Rows are visited from the bottom up, so a jewel looks for its new position after those
    // beneath it have looked for theirs. Locked cells keep their jewel.
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            JewelObj* j = s->JewelGribScript[x][y].Get();
            if (j && GribManager::EffectAt(x, y) != Cell::kLock) j->getNewPosition();
        }
    }
}

void SpawnController::Spawn() {
    JewelSpawner* s = Wired(JewelSpawner::spawn, "JewelSpawner::spawn");
    GribManager* grid = Wired(GribManager::cell, "GribManager::cell");
    GameController* game = Wired(GameController::action, "GameController::action");
    if (!s || !grid || !game) return;
    for (int x = 0; x < kBoardColumns; ++x) {
        // Nothing is created at or below the highest lock, because new jewels come from above and
        // cannot pass it. With that lock in row 3, filling starts at row 4.
        const int top = JewelSpawner::HighestLockRow(x) + 1;
        int created = 0;
        for (int y = top; y < kBoardRows; ++y) {
            if (game->GameState != LevelPhase::PLAYING || !grid->GribCellObj[x][y] ||
                s->JewelGribScript[x][y])
                continue;
            SceneObject* obj = s->JewelInstantiate(x, y);
            // Skipping before the count goes up keeps the stack free of gaps when a jewel could
            // not be created.
            if (!obj) continue;
            JewelObj* j = obj->GetComponent<JewelObj>();
            if (PLayerInfo::IsArcade() && Random::Value() > 1 - kTimeJewelChance && j) {
                j->jewel.JewelPower = GameController::TIME;
                if (EffectSpawner::effect) EffectSpawner::effect->Clock(obj);
            }
            // New jewels of a column start one above the other. If rows 5, 6 and 7 are empty, they
            // start at 10, 11 and 12, so the three fall the same distance and keep their spacing.
            obj->SetLocalPosition(
                {static_cast<float>(x), kSpawnRow + static_cast<float>(created), 0});
            ++created;
            StartRoutine(Ulti::IEDrop(obj, {static_cast<float>(x), static_cast<float>(y)},
                                      GameController::DROP_SPEED));
            if (j && j->render) j->render->SetEnabled(true);
        }
    }
    StartRoutine(checkNomoremove());
}

// HasMove is tested last because it has side effects: it stops the running hint and stores a new
// pair.
Routine SpawnController::checkNomoremove() {
    co_await WaitSeconds(0.5f);
    GameController* game = Wired(GameController::action, "GameController::action");
    Supporter* finder = Wired(Supporter::sp, "Supporter::sp");
    // Once the level has its result the board stays as the end sequence leaves it.
    if (!game || !game->BoardMayChange() || !finder || finder->HasMove()) co_return;
    // Covered before the announcement starts; ReSpawnGrib lifts this cover itself only if the
    // level ends during its wait.
    game->GameState.Cover(BoardCover::Reshuffle);
    if (PLayerInfo::IsArcade()) {
        StartRoutine(ReSpawnGrib());
    } else if (Timer* timer = Wired(Timer::timer, "Timer::timer")) {
        timer->Lost();
    }
}

Routine SpawnController::ReSpawnGrib() {
    Timer* timer = Timer::timer;
    if (timer) {
        SetActive(timer->Nomove, true);
        timer->DisableJewel(true);  // the star stays as it is through the reshuffle
    }
    co_await WaitSeconds(0.7f);
    GameController* game = GameController::action;
    if (game && !game->BoardMayChange()) {
        // The level ended during the announcement: no new jewels under the result.
        if (timer) SetActive(timer->Nomove, false);
        game->GameState.Uncover(BoardCover::Reshuffle);
        co_return;
    }
    if (JewelSpawner* s = Wired(JewelSpawner::spawn, "JewelSpawner::spawn"))
        StartRoutine(s->Respawn());
}

}  // namespace gt
