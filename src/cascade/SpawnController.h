#pragma once
// The cascade driver: once destructions have paused for DROP_DELAY it runs one pass in
// which every jewel that can fall falls and the cells left empty at the top of each
// column get new jewels dropping in from above the board. Enabled means a pass is pending.
#include "platform/core/StepCountdown.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class SpawnController : public Behaviour {
public:
    StepCountdown DELAY;  // quiet time left before the pass

    void Update() override;
    Routine DropAndSpawn();
    void Drop();
    void Spawn();
    // End-of-pass steps: an earned bonus power, then the star once the cells are clear.
    void BonusPower();
    void ShowStar();
    // Half a second after a refill: no move left reshuffles an arcade board.
    Routine checkNomoremove();
    Routine ReSpawnGrib();

    // Chance that an arcade refill jewel is a time jewel.
    static constexpr float kTimeJewelChance = 0.01f;
};

}  // namespace gt
