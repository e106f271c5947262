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

// The largest mixed sample whose level, read as the full path reads it (a float of the
// sample over full scale), is still at or below the knee: the bound of a quiet block.
int32_t QuietBound() {
    auto t = static_cast<int32_t>(kKneeStart * kFullScale) + 2;
    while (t > 0 && static_cast<double>(static_cast<float>(t / kFullScale)) > kKneeStart) --t;
    return t;
}
const int32_t kQuietBound = QuietBound();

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
    // Most of the time (the music alone, a paused game) nothing comes near the knee: the
    // full path would then only delay the samples, so they are delayed without it.
    if (AtRest() && Quiet(in, frames)) {
        PassThrough(in, out, frames);
    } else {
        ProcessEveryFrame(in, out, frames);
    }
}

bool Limiter::AtRest() const {
    if (gain_ != 1.0 || hold_ != 1.0 || sinceLimited_ < kLookAhead || sum_ != kLookAhead) {
        return false;
    }
    for (double g : smooth_) {
        if (g != 1.0) return false;
    }
    return true;
}

bool Limiter::Quiet(const int32_t* in, int frames) const {
    int32_t peak = 0;
    for (int i = 0; i < 2 * frames; ++i) {
        // Compared as magnitudes below the bound, so the most negative sample cannot wrap.
        const int32_t v = in[i] < -kQuietBound ? kQuietBound + 1 : in[i];
        peak = std::max(peak, v < 0 ? -v : v);
    }
    return peak <= kQuietBound;
}

// The full path's outcome for a quiet block at rest: every frame leaves kLatency frames
// after it came, at gain 1. A quiet sample is a whole number of 16-bit steps well inside
// a float's precision, so what leaves is the sample itself.
void Limiter::PassThrough(const int32_t* in, int16_t* out, int frames) {
    int lastSound = -1;
    for (int f = 0; f < frames; ++f) {
        const int oldest = at_ + 1 == kLookAhead ? 0 : at_ + 1;
        if (f >= kLatency) {
            out[2 * f] = static_cast<int16_t>(in[2 * (f - kLatency)]);
            out[2 * f + 1] = static_cast<int16_t>(in[2 * (f - kLatency) + 1]);
        } else {
            for (int c = 0; c < 2; ++c) {
                out[2 * f + c] =
                    static_cast<int16_t>(std::lround(delay_[2 * oldest + c] * kFullScale));
            }
        }
        delay_[2 * at_] = static_cast<float>(in[2 * f] / kFullScale);
        delay_[2 * at_ + 1] = static_cast<float>(in[2 * f + 1] / kFullScale);
        if (in[2 * f] != 0 || in[2 * f + 1] != 0) lastSound = f;
        at_ = oldest;
    }
    tail_ = lastSound >= 0 ? std::max(0, kLookAhead - (frames - 1 - lastSound))
                           : std::max(0, tail_ - frames);
    if (frames > 0) lastGain_ = 1.0;
    passed_ = frames;
}

void Limiter::ProcessEveryFrame(const int32_t* in, int16_t* out, int frames) {
    passed_ = 0;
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
