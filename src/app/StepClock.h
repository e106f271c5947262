#pragma once
// The window loop's clock: when each fixed step is due, in performance-counter ticks.
// Each deadline comes from the step's number since the clock last started, not from adding
// a rounded step length, so the game keeps exactly 60 steps a second of real time. After a
// stall longer than a few steps (a suspended laptop, a debugger) the clock starts again
// from now instead of racing through minutes of catch-up.
#include <cstdint>

namespace gt {

class StepClock {
public:
    StepClock(uint64_t ticksPerSecond, uint64_t now, int stepsPerSecond = 60, int maxCatchUp = 5);

    // When the next step is due.
    uint64_t Next() const { return Deadline(taken_); }
    // How many steps are due at `now`, at most the catch-up limit (the loop draws only
    // the last of them).
    int Due(uint64_t now) const;
    // One step was run.
    void Took() { ++taken_; }
    // Still further behind than the catch-up limit after running what was due: the
    // clock starts again, the next step one step after `now`.
    void ResyncIfBehind(uint64_t now);
    uint64_t StepTicks() const { return ticks_ / steps_; }

private:
    uint64_t Deadline(uint64_t step) const {
        return base_ + (step / steps_) * ticks_ + (step % steps_) * ticks_ / steps_;
    }

    uint64_t ticks_;
    uint64_t steps_;
    int maxCatchUp_;
    uint64_t base_;
    uint64_t taken_ = 0;  // steps run since base_
};

}  // namespace gt
