/*
 * Turns a tween's progress into an eased value with closed-form curves, one per switch case. The
 * functions keep no state, so calls may come in any order and for any number of tweens. Progress
 * at or beyond either end is answered before the switch, which also hides the small step that the
 * exponential curves would leave there.
 */
#include "platform/anim/Ease.h"

#include <cmath>

namespace gt {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the usual overshoot of about 10 %

// Four parabolas of one steepness, shifted to meet at height 1. As n is d squared, the first
// reaches 1 at t = 1 / d; changing either constant alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // Both ends are exact, so a finished tween sits precisely on its target value.
    if (t <= 0) return 0;
    if (t >= 1) return ease == Ease::Punch ? 0.f : 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(t * kPi));
        // Just above t = 0 this gives about 2^-10, or 0.001, not 0.
        case Ease::InExpo:
            return std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            // The halves below are scaled by 0.5, so the larger factor keeps the overshoot near 10
            // %.
            constexpr float s = kBack * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * u * u * ((s + 1) * u - s);
            }
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic: {
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        }
        // One and a half sine waves under a decay: about 0.77 at t = 0.12, then a smaller swing
        // below zero.
        case Ease::Punch:
            return std::pow(2.f, -6 * t) * std::sin(t * 3 * kPi) * 1.4f;
    }
    return t;
}

}  // namespace gt
