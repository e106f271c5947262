#pragma once
// Stretches its object sideways by the screen's percentScale when the scene starts (a
// little more on tall screens), for art that must span the width of a narrower screen
// and has nothing round in it to distort.
#include "meta/ScreenScaler.h"

namespace gt {

class MultiResolution : public ScreenScaler {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;
    // Added to the sideways scale on tall screens.
    static constexpr float kTallExtra = 0.05f;

protected:
    Vec2 ReferenceSize() const override { return {BASE_WIDTH, BASE_HEIGHT}; }
    Vec3 Scaled(Vec3 old, float width, float height) const override;
};

}  // namespace gt
