/*
 * Turns delays into whole steps and advances two clocks a frame, one by 1 and one by the time
 * scale.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace gt {

int64_t Time::StepsFor(float seconds) {
    // Written as a negation so that NaN gives 0 too.
    if (!(seconds > 0)) return 0;
    return std::llround(static_cast<double>(seconds) * kStepsPerSecond);
}

void Time::Reset() {
    timeScale_ = 1.0f;
    gameSteps_ = 0;
    frameCount_ = 0;
}

void Time::BeginFrame() {
    ++frameCount_;
    gameSteps_ += timeScale_;
}

}  // namespace gt
