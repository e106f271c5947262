#include "cascade/Supporter.h"

#include "board/BoardTypes.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "cascade/Ulti.h"
#include "platform/anim/Animation.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"

namespace gt {
void Supporter::Awake() { sp = this; }

void Supporter::OnDestroy() {
    if (sp == this) sp = nullptr;
}

bool Supporter::isNoMoreMove() {
    StopSuggestionAnim();
    AvaiableMove[0] = AvaiableMove[1] = {};
    AvaiableObj[0] = AvaiableObj[1] = nullptr;
    JewelSpawner* s = JewelSpawner::spawn;
    if (s) {
        for (int x = 0; x < kBoardColumns; ++x) {
            for (int y = 0; y < kBoardRows; ++y) {
                JewelObj* j = s->JewelGribScript[x][y].Get();
                const CellObj* c = GribManager::CellAt(x, y);
                if (!j || (c && c->cell.CellEffect != 0)) continue;
                obj = j;
                if (JewelObj* partner = MoveChecker(x, y, j)) {
                    AvaiableMove[0] = j->jewel.JewelPosition;
                    AvaiableObj[0] = j;
                    AvaiableMove[1] = partner->jewel.JewelPosition;
                    AvaiableObj[1] = partner;
                    isNomove = false;
                    return true;
                }
            }
        }
    }
    isNomove = true;
    return false;
}

std::vector<Vec2> Supporter::getListPos(int x, int y) {
    std::vector<Vec2> list;
    auto add = [&](int px, int py) {
        const CellObj* c = GribManager::CellAt(px, py);
        if (c && c->cell.CellEffect == 0) list.push_back({static_cast<float>(px), static_cast<float>(py)});
    };
    if (y + 1 <= 8) add(x, y + 1);
    if (y - 1 >= 0) add(x, y - 1);
    if (x + 1 <= 6) add(x + 1, y);
    if (x - 1 >= 0) add(x - 1, y);
    vtmplist = list;
    return list;
}

JewelObj* Supporter::MoveChecker(int x, int y, JewelObj* jewel) {
    JewelSpawner* s = JewelSpawner::spawn;
    if (!s || !jewel) return nullptr;
    for (Vec2 p : getListPos(x, y)) {
        JewelObj* there = s->JewelGribScript[BoardX(p)][BoardY(p)].Get();
        const int type = jewel->jewel.JewelType;
        // The swap rule refuses the star with a multicolour jewel, either way round.
        const bool starWithMulti = there && ((type == Jewel::kStar && there->jewel.JewelType == Jewel::kMultiColor) ||
                                             (type == Jewel::kMultiColor && there->jewel.JewelType == Jewel::kStar));
        if (starWithMulti) continue;
        if (there && there->jewel.JewelType == Jewel::kMultiColor) return there;
        JewelList joined = Ulti::ListPlus(jewel->GetCollumn(p, type, nullptr),
                                          jewel->GetRow(p, type, nullptr), jewel);
        // An empty slot ends the test of this jewel, whatever the other neighbours hold.
        if (joined.size() >= 3) return there;
    }
    return nullptr;
}

void Supporter::StopSuggestionAnim() {
    for (auto& j : AvaiableObj) {
        if (JewelObj* jewel = j.Get()) jewel->JewelStopSuggesttion();
    }
}

void Supporter::PlaySuggestionAnim() {
    JewelObj* a = AvaiableObj[0].Get();
    JewelObj* b = AvaiableObj[1].Get();
    if (!a || !b) return;
    a->JewelSuggesttion();
    b->JewelSuggesttion();
    const GameController* game = GameController::action;
    if (game && game->isBossLevel && EffectSpawner::effect) {
        EffectSpawner::effect->BossAttackAnimation();
    }
}

void Supporter::Update() {
    const GameController* game = GameController::action;
    const bool playing = game && game->GameState == LevelPhase::PLAYING;
    if (SP_DELAY.Running() && playing && !isNomove) {
        SP_DELAY.Tick();
    } else if (!isNomove && playing) {
        SP_DELAY = 2.5f;
        isNoMoreMove();
        PlaySuggestionAnim();
    }
}

}  // namespace gt
