#pragma once
// The one random source of the game. Seedable and portable (its own PCG32 rather
// than the standard distributions, whose results differ between libraries), so the
// same seed gives the same game on every machine: replays and the balancer rely on it.
#include <cstdint>

namespace gt {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static uint32_t NextU32();
};

}  // namespace gt
