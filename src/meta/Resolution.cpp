/*
 * Shrinks only below 1: at percentScale 0.8, (1, 1) becomes (0.81, 0.8).
 */
#include "meta/Resolution.h"

namespace gt {

Vec3 Resolution::Scaled(Vec3 old, float, float) const {
    if (percentScale >= 1.0f) return old;
    return {old.x * percentScale + 0.01f, old.y * percentScale, 1};
}

}  // namespace gt
