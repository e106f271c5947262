#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace gt {
namespace {

constexpr double kFullScale = 32768.0;
// Below this level (the knee's lower edge) the gain is 1 and no logarithm is needed.
// A gain step smaller than this (0.1 dB) is not heard as turning down.
constexpr double kAudible = 0.9886;
const double kKneeStart = std::pow(10.0, (Limiter::kCeilingDb - Limiter::kKneeDb / 2) / 20);

}  // namespace

Limiter::Limiter(int sampleRate) : release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate))) {
    target_.fill(1.0);
    smooth_.fill(1.0);
    delay_.fill(0.f);
}

double Limiter::TargetGain(double level) {
    if (level <= kKneeStart) return 1.0;
    // The transfer curve in dB: straight up to the knee, a parabola through it and flat
    // at the ceiling above it, so the gain bends in without a corner.
    const double in = 20 * std::log10(level);
    const double over = in - (kCeilingDb - kKneeDb / 2);
    const double out = over < kKneeDb ? in - over * over / (2 * kKneeDb) : kCeilingDb;
    return std::pow(10.0, (out - in) / 20);
}

void Limiter::Process(const int32_t* in, int16_t* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        const float left = static_cast<float>(in[2 * f] / kFullScale);
        const float right = static_cast<float>(in[2 * f + 1] / kFullScale);
        const double need = TargetGain(std::max(std::fabs(left), std::fabs(right)));
        // The lowest gain any frame still in the look-ahead needs: each frame gets at most
        // its own need, whatever follows it.
        target_[at_] = need;
        if (need < 1.0) {
            sinceLimited_ = 0;
            hold_ = std::min(hold_, need);
        } else if (++sinceLimited_ > kLookAhead) {
            sinceLimited_ = kLookAhead;
        }
        if (sinceLimited_ < kLookAhead && need >= hold_) {
            // The frame that set the hold may just have left the window.
            hold_ = *std::min_element(target_.begin(), target_.end());
        } else if (sinceLimited_ >= kLookAhead) {
            hold_ = 1.0;
        }
        // Down at once, back up slowly.
        gain_ = hold_ < gain_ ? hold_ : gain_ + (hold_ - gain_) * release_;
        if (gain_ > 0.99999) gain_ = 1.0;
        // The mean of the last kLookAhead released gains ramps smoothly, and never exceeds
        // the need of the frame now leaving the delay, which was in all of their windows.
        sum_ += gain_ - smooth_[at_];
        smooth_[at_] = gain_;
        const double gain = std::min(1.0, sum_ / kLookAhead);
        // The delay holds the last kLookAhead frames; the oldest of them leaves now.
        const int oldest = (at_ + 1) % kLookAhead;
        delay_[2 * at_] = left;
        delay_[2 * at_ + 1] = right;
        for (int c = 0; c < 2; ++c) {
            const double v = delay_[2 * oldest + c] * gain * kFullScale;
            out[2 * f + c] = static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
        lastGain_ = gain;
        limited_ += gain < kAudible;
        at_ = oldest;
        tail_ = left != 0 || right != 0 ? kLookAhead : std::max(0, tail_ - 1);
    }
    // The running sum is made afresh once a call, so rounding never drifts it.
    sum_ = 0;
    for (double g : smooth_) sum_ += g;
}

}  // namespace gt
