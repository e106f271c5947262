#pragma once
// Shrinks its object evenly by the screen's percentScale when the scene starts, on screens
// narrower than its reference size (x gets 0.01 more); on others it changes nothing. A
// panel laid out for 480 x 800 thus spans a narrower screen's width exactly.
#include "meta/ScreenScaler.h"

namespace gt {

class Resolution : public ScreenScaler {
public:
    // Set before the object is first shown (in the scene builder, or while it is hidden).
    float BASE_WIDTH = 480;
    float BASE_HEIGHT = 800;

protected:
    Vec2 ReferenceSize() const override { return {BASE_WIDTH, BASE_HEIGHT}; }
    Vec3 Scaled(Vec3 old, float width, float height) const override;
};

}  // namespace gt
