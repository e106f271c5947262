#pragma once
// The native-ad panel's scaler: sideways by the screen's percentScale when the scene
// starts, and on the map a little smaller both ways, where the panel shares the level
// pop-up.
#include "meta/ScreenScaler.h"

namespace gt {

class NativeAdMultiResolution : public ScreenScaler {
public:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;
    static constexpr float kMapShrink = 0.05f;

protected:
    Vec2 ReferenceSize() const override { return {BASE_WIDTH, BASE_HEIGHT}; }
    Vec3 Scaled(Vec3 old, float width, float height) const override;
};

}  // namespace gt
