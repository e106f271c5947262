/*
 * Counts the steps due against deadlines worked out from a base time, and moves that base when the
 * loop falls too far behind.
 */
#include "app/StepClock.h"

namespace gt {

StepClock::StepClock(uint64_t ticksPerSecond, uint64_t now, int stepsPerSecond, int maxCatchUp)
    : ticks_(ticksPerSecond),
      steps_(static_cast<uint64_t>(stepsPerSecond)),
      maxCatchUp_(maxCatchUp),
      base_(now) {}

int StepClock::Due(uint64_t now) const {
    int due = 0;
    while (due < maxCatchUp_ && Deadline(taken_ + static_cast<uint64_t>(due)) <= now) ++due;
    return due;
}

void StepClock::ResyncIfBehind(uint64_t now) {
    if (now <= Next() + StepTicks() * static_cast<uint64_t>(maxCatchUp_)) return;
    base_ = now;
    // Step 0 would be due at `now` itself.
    taken_ = 1;
}

}  // namespace gt
