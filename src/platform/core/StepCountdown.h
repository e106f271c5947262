#pragma once
// A countdown of game time held in whole scaled steps rather than as a float of
// seconds, so that a countdown of t seconds always lasts round(t × 60) frames of play,
// exactly as a routine's wait does, whatever float rounding would have made of it.
#include "platform/core/Time.h"

namespace gt {

class StepCountdown {
public:
    StepCountdown() = default;
    // Seconds, as the game writes its delays: `DELAY = DROP_DELAY`.
    StepCountdown(float seconds)
        : steps_(static_cast<double>(Time::StepsFor(seconds))) {}  // NOLINT

    // One frame of game time: a step at time scale 1, nothing while the game is frozen.
    void Tick() { steps_ -= Time::TimeScale(); }
    // More than nothing left.
    bool Running() const { return steps_ > 0; }
    double Steps() const { return steps_; }
    float Seconds() const { return static_cast<float>(steps_ / Time::kStepsPerSecond); }

private:
    double steps_ = 0;
};

}  // namespace gt
