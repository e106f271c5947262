#pragma once
#include <algorithm>
// The difficulty curve the levels are tuned to (docs/LEVELS.md says why): the win rate a
// casual player should have on each level, and the band the measured rate may stray in.
namespace gt::balance {

inline constexpr double kBand = 0.15;

// Level 2 and every multiple of 3 are boss levels.
inline bool IsBossLevel(int level) {
    return level == 2 || (level > 0 && level % 3 == 0);
}

inline double TargetWinRate(int level) {
    if (level <= 10) return 0.97;  // learning the game: nearly every try wins
    // The average slides from 0.88 after the first ten to 0.65 at the end of the map.
    const double base = 0.88 - 0.23 * (level - 11) / 709.0;
    if (IsBossLevel(level)) return base - 0.08;  // tense, but fair
    if (level % 10 == 0) return 0.5;             // every tenth level is a hard one
    if (level % 10 == 1 || level % 10 == 2) return std::min(0.95, base + 0.07);  // breathers
    return base;
}

}  // namespace gt::balance
