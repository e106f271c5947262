#pragma once
// Scene painters shared by the map backgrounds, the play backgrounds and the home screen:
// each paints a whole canvas of any size with one of the game's four worlds.
#include "Canvas.h"

namespace artgen {

enum class World { Reef, Island, Sky, Night };

struct SceneOptions {
    uint64_t seed = 1;
    // 0..1: how much decoration to scatter (play backgrounds keep it calm behind the board).
    float busy = 1;
    // Keep the middle third free of large props (the map's path of level buttons runs there).
    bool clearMiddle = false;
};

void PaintWorld(Canvas& c, World world, const SceneOptions& options);

// Scenery pieces the home screen and logo reuse.
void PaintStarrySky(Canvas& c, float top, float bottom, uint64_t seed, int stars);
void PaintMoon(Canvas& c, V2 centre, float radius);

}  // namespace artgen
