#pragma once
// The random sources of the game. Seedable and portable (our own PCG32 rather than the
// standard distributions, whose results differ between libraries), so the same seed
// gives the same game on every machine: replays and the balancer rely on it.
//
// `Random` is the game's one shared source. Anything that is not the game itself (the
// autoplay bot, tools) draws from a `RandomStream` of its own, so that its presence does
// not shift the game's draws and a recording replays without it.
#include <cstdint>

namespace gt {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t CurrentSeed() const { return seed_; }
    // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    uint32_t NextU32();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    uint64_t seed_ = 0;
};

class Random {
public:
    static void Seed(uint64_t seed) { shared_.Seed(seed); }
    static uint64_t CurrentSeed() { return shared_.CurrentSeed(); }
    static int Range(int minInclusive, int maxExclusive) {
        return shared_.Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return shared_.Range(minInclusive, maxInclusive);
    }
    static float Value() { return shared_.Value(); }
    static uint32_t NextU32() { return shared_.NextU32(); }

private:
    static inline RandomStream shared_{0};
};

}  // namespace gt
