#pragma once
// One jewel's record: its kind, the cell it belongs to (already its target cell while
// it falls) and the power it carries.
#include "platform/core/Math.h"

namespace gt {

struct Jewel {
    static constexpr int kMultiColor = 8;
    static constexpr int kStar = 99;
    // Ordinary colours in play, types 0 to n - 1.
    static constexpr int kArcadeColours = 6;
    static constexpr int kClassicColours = 7;

    int JewelType = 0;
    Vec2 JewelPosition;
    int JewelPower = 0;
};

}  // namespace gt
