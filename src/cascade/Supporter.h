#pragma once
// The move finder: is there a swap that lines up three jewels, and which two jewels
// make it. The first move in board order is reported, so a board always gives the
// same answer.
#include <vector>

#include "board/JewelObj.h"
#include "platform/core/StepCountdown.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Supporter : public Behaviour {
public:
    static inline Supporter* sp = nullptr;

    bool isNomove = false;
    Vec2 AvaiableMove[2]{};
    Ref<JewelObj> AvaiableObj[2];
    StepCountdown SP_DELAY = 3.0f;  // idle play left before the next hint
    Ref<JewelObj> obj;

    void Awake() override;
    void OnDestroy() override;

    // True when a move exists (despite the name), false when the board has none. It
    // also sets isNomove and the hint pair; callers say HasMove().
    bool isNoMoreMove();
    bool HasMove() { return isNoMoreMove(); }
    // The partner for a move of `jewel` standing at (x, y), or null.
    JewelObj* MoveChecker(int x, int y, JewelObj* jewel);
    // Neighbours of (x, y) that may take part in a move: above, below, right, left.
    std::vector<Vec2> getListPos(int x, int y);
    void StopSuggestionAnim();
    void PlaySuggestionAnim();
    // Every destroyed jewel puts the next hint off to 2.5 s later.
    void RefreshTime() { SP_DELAY = 2.5f; }
    // The hint timer: counts while the level is played and a move exists.
    void Update() override;
};

}  // namespace gt
