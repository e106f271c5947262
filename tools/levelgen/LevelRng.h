#pragma once
// The level generator's own random source (SplitMix64 and plain integer arithmetic, no
// standard distributions), so the committed levels come out byte for byte the same on every
// machine and compiler.
#include <cstdint>

namespace gt {

class LevelRng {
public:
    explicit LevelRng(uint64_t seed) : state_(seed) {}

    uint32_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // 0 .. n - 1 (0 when n <= 1).
    int Below(int n) {
        return n <= 1 ? 0 : static_cast<int>((static_cast<uint64_t>(Next()) * n) >> 32);
    }
    // lo .. hi, both included.
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }
    bool Percent(int chance) { return Below(100) < chance; }

private:
    uint64_t state_;
};

}  // namespace gt
