#pragma once
#include <algorithm>
// The difficulty curve the levels are tuned to (docs/LEVELS.md says why): the win rate a
// casual player should have on each level, and the band the measured rate may stray in.
namespace gt::balance {

inline constexpr double kBand = 0.15;
// The band is checked on the measured rate smoothed over the levels of the same kind
// within this many levels either side: one level's rate over 8 tries is a coin thrown 8
// times, 17 points of noise at 65 %, more than the band itself.
inline constexpr int kSmoothing = 30;

// Level 2 and every multiple of 3 are boss levels.
inline bool IsBossLevel(int level) {
    return level == 2 || (level > 0 && level % 3 == 0);
}

enum class Kind { Learning, Ordinary, Hard, Breather, Boss };

inline Kind KindOf(int level) {
    if (level <= 10) return Kind::Learning;
    if (IsBossLevel(level)) return Kind::Boss;
    if (level % 10 == 0) return Kind::Hard;
    if (level % 10 == 1 || level % 10 == 2) return Kind::Breather;
    return Kind::Ordinary;
}

inline const char* KindName(Kind k) {
    switch (k) {
        case Kind::Learning:
            return "learning";
        case Kind::Ordinary:
            return "ordinary";
        case Kind::Hard:
            return "hard";
        case Kind::Breather:
            return "breather";
        default:
            return "boss";
    }
}

// The average the map slides along after the first ten levels: 0.88 down to 0.65.
inline double AverageWinRate(int level) {
    return 0.88 - 0.23 * (level - 11) / 709.0;
}

// The target of a level of the given kind at this place in the map.
inline double TargetFor(Kind kind, int level) {
    const double base = AverageWinRate(level);
    switch (kind) {
        case Kind::Learning:
            return 0.97;  // learning the game: nearly every try wins
        case Kind::Boss:
            return base - 0.08;  // tense, but fair
        case Kind::Hard:
            return 0.5;  // every tenth level is a hard one
        case Kind::Breather:
            return std::min(0.95, base + 0.07);  // the two after it
        default:
            return base;
    }
}

inline double TargetWinRate(int level) {
    return TargetFor(KindOf(level), level);
}

}  // namespace gt::balance
