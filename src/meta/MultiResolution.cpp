/*
 * Scales x alone: at percentScale 0.75 on a tall screen, x goes from 1 to 0.8.
 */
#include "meta/MultiResolution.h"

#include "meta/ScreenFit.h"

namespace gt {

Vec3 MultiResolution::Scaled(Vec3 old, float width, float height) const {
    const float extra = ScreenFit::IsTall(width, height) ? kTallExtra : 0;
    return {old.x * percentScale + extra, old.y, 1};
}

}  // namespace gt
