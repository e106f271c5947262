#pragma once
// Board outlines for the level generator: a book of drawn shapes (diamonds, hourglasses,
// frames, towers joined from above, crosses, arrows...) that may be mirrored or turned upside
// down, plus outlines cut at random (notched edges, scattered single holes). Whether an
// outline is playable is left to the level rules; the generator simply draws another.
#include <array>
#include <string>

#include "LevelRng.h"
#include "board/LevelText.h"

namespace gt {

class ShapeBook {
public:
    using Mask = std::array<std::array<bool, LevelText::kRows>, LevelText::kColumns>;  // [x][y]

    struct Shape {
        std::string name;
        Mask cells{};
    };

    // An outline with between minHoles and maxHoles holes; `avoid` names a shape that should
    // not come again (the previous level's), when another one fits.
    static Shape Pick(LevelRng& rng, int minHoles, int maxHoles, const std::string& avoid);
    static Shape Full();
    static int Holes(const Mask& cells);
};

}  // namespace gt
