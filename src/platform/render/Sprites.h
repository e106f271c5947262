#pragma once
// The sprite library: sprites by name, loaded once and shared. Get("gem0") reads
// Sprites/gem0.png (found through Resources) and its optional sidecar Sprites/gem0.txt
// with `ppu N`, `pivot X Y` and `border L B R T` lines. A missing sprite logs one error
// line per name and answers a magenta checker, so the game goes on and the gap shows.
// Generated sprites need no file: "builtin/white" (4×4 white), "builtin/circle" (a
// smooth white disc, 64×64) and "builtin/roundrect" (a white rounded rectangle, 48×48,
// with 16-pixel nine-slice borders).
#include <string>

#include "platform/render/Sprite.h"

struct SDL_Surface;

namespace gt {

class Sprites {
public:
    static SpriteRef Get(const std::string& name);
    // Registers a generated image under `name` (replacing any sprite of that name) and
    // takes ownership of the surface.
    static SpriteRef Make(const std::string& name, SDL_Surface* owned, float pixelsPerUnit = 100,
                          Vec2 pivot = {0.5f, 0.5f});
    static bool Has(const std::string& name);  // loaded, generated or on disk
    // The sprite shown in place of a missing one.
    static SpriteRef Fallback();
    // Forgets every sprite (scenes reload them on demand; tests start clean).
    static void Clear();
};

}  // namespace gt
