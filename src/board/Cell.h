#pragma once
// One board cell's record: its type (1 plain, 2 and more still to clear), its
// position, and its obstacle (0 none, 4 lock, 5 ice).
#include "platform/core/Math.h"

namespace gt {

struct Cell {
    // Obstacle codes of CellEffect.
    static constexpr int kNoEffect = 0;
    static constexpr int kLock = 4;  // the jewel stays put, and nothing falls through
    static constexpr int kIce = 5;

    int CellType = 1;
    Vec2 CellPosition;
    int CellEffect = 0;
};

}  // namespace gt
