#pragma once
// The play scene's effect art: the 13 effect templates in the order the effects
// controller indexes them, and the red-glass flash round the board.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Template.h"

namespace gt {

class Animation;
class SceneObject;

// Index: 0 crash effect of a position, 1 explosion, 2 enchant sparkle, 3 unused,
// 4 floating score (text on the first child), 5 row/column lightning mark, 6 fire arrow,
// 7 clock, 8 star-win burst (picture on the first child), 9 ice breaking, 10 lock
// breaking, 11 lightning bolt (lies along +x), 12 mini star (sprite on the root).
std::vector<Template> MakeEffectTemplates();

// The red-glass flash round the play area (`size` world units centred on `center`): a red
// glow on its edges that leaves its middle clear, flashed once each time its animator is
// switched on; the animator switches itself off at the end of the flash.
Animation* MakeRedGlass(SceneObject* parent, Vec3 center, Vec2 size);

}  // namespace gt
