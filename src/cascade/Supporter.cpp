/*
 * Finds a possible move, remembers its two jewels and plays the hint on them after idle play.
 * isNoMoreMove does the search through BoardRules and refreshes the shared state: the pair, obj
 * and isNomove. Update reads that state, so the hint timer rests while isNomove is set, until a
 * search from elsewhere finds a move again.
 */
#include "cascade/Supporter.h"

#include "board/BoardTypes.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/SceneBoard.h"
#include "cascade/Ulti.h"
#include "platform/anim/Animation.h"
#include "platform/core/Wired.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"

namespace gt {
void Supporter::Awake() {
    sp = this;
}

void Supporter::OnDestroy() {
    // The check keeps a finder that has already been replaced from clearing its successor.
    if (sp == this) sp = nullptr;
}

bool Supporter::isNoMoreMove() {
    // The old pair must be stopped before it is overwritten, or its jewels would keep their hint
    // animation with nothing left to stop it.
    StopSuggestionAnim();
    AvaiableMove[0] = AvaiableMove[1] = {};
    AvaiableObj[0] = AvaiableObj[1] = nullptr;
    if (const auto move = BoardRules::FindMove(SceneBoard())) {
        obj = JewelSpawner::JewelAt(move->fromX, move->fromY);
        AvaiableMove[0] = {static_cast<float>(move->fromX), static_cast<float>(move->fromY)};
        AvaiableMove[1] = {static_cast<float>(move->toX), static_cast<float>(move->toY)};
        AvaiableObj[0] = obj;
        AvaiableObj[1] = JewelSpawner::JewelAt(move->toX, move->toY);
        isNomove = false;
        return true;
    }
    isNomove = true;
    return false;
}

std::vector<Vec2> Supporter::getListPos(int x, int y) {
    std::vector<Vec2> list;
    for (const auto& [px, py] : BoardRules::MoveNeighbours(SceneBoard(), x, y)) {
        list.push_back({static_cast<float>(px), static_cast<float>(py)});
    }
    return list;
}

JewelObj* Supporter::MoveChecker(int x, int y, JewelObj* jewel) {
    // A jewel that no longer stands in that slot gets no partner.
    if (!jewel || JewelSpawner::JewelAt(x, y) != jewel) return nullptr;
    const auto partner = BoardRules::Partner(SceneBoard(), x, y);
    return partner ? JewelSpawner::JewelAt(partner->first, partner->second) : nullptr;
}

void Supporter::StopSuggestionAnim() {
    for (auto& j : AvaiableObj) {
        if (JewelObj* jewel = j.Get()) jewel->JewelStopSuggesttion();
    }
}

void Supporter::PlaySuggestionAnim() {
    JewelObj* a = AvaiableObj[0].Get();
    JewelObj* b = AvaiableObj[1].Get();
    // Either jewel may be gone since the search, and half a pair is no hint.
    if (!a || !b) return;
    a->JewelSuggesttion();
    b->JewelSuggesttion();
    const GameController* game = Wired(GameController::action, "GameController::action");
    if (game && game->isBossLevel) {
        if (EffectSpawner* fx = Wired(EffectSpawner::effect, "EffectSpawner::effect"))
            fx->BossAttackAnimation();
    }
}

void Supporter::Update() {
    const GameController* game = GameController::action;
    const bool playing = game && game->GameState == LevelPhase::PLAYING;
    // Outside PLAYING the countdown is held, not reset, so it goes on from the same value.
    if (SP_DELAY.Running() && playing && !isNomove) {
        SP_DELAY.Tick();
    } else if (!isNomove && playing) {
        SP_DELAY = 2.5f;
        // Searches afresh because the board may have changed since the pair was stored. If no move
        // is left, the pair is empty and the hint call returns at once.
        HasMove();
        PlaySuggestionAnim();
    }
}

}  // namespace gt
