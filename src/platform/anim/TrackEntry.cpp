/*
 * Turns total played time into clip time: 2.5 s into a 1 s clip gives 0.5 when looping, otherwise
 * 1.
 */
#include "platform/anim/TrackEntry.h"

#include <cmath>

namespace gt {

float TrackEntry::AnimationTime() const {
    // Without a length, fmod would divide by zero and return NaN.
    if (duration_ <= 0) return 0;
    if (!loop_) return static_cast<float>(std::fmin(trackTime_, double(duration_)));
    return static_cast<float>(std::fmod(trackTime_, double(duration_)));
}

}  // namespace gt
