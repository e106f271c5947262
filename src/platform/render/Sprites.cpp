/*
 * Builds sprites from generated pixels or from image files and shares them through one map keyed
 * by name. Get answers from the map first, then generates or loads, and stores what it found, the
 * fallback included. Make writes into the same map directly, and Has consults it before it looks
 * further. The map has no lock, so calls must not overlap between threads.
 */
#include "platform/render/Sprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace gt {
namespace {
// The map is built on first use, so code that runs during static initialisation can already ask
// for sprites.
std::unordered_map<std::string, SpriteRef>& Library() {
    static std::unordered_map<std::string, SpriteRef> sprites;
    return sprites;
}

// White pixels whose alpha is coverage(x, y) for the pixel centre; white colour even
// where transparent, so linear filtering never pulls a dark fringe in.
SDL_Surface* Coverage(int w, int h, const std::function<float(float, float)>& coverage) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the indexing
    // by 4 * x below relies on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch in bytes, since SDL may pad a row beyond 4 * w.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f);
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = static_cast<Uint8>(std::lround(a * 255));
        }
    }
    return s;
}

// Signed distance to a rounded box centred at (cx, cy); negative inside.
float RoundBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH, float r) {
    // Measures against an inner box whose corners are the arc centres, then takes r off. With half
    // size 23.5 and r 14 the inner half is 9.5: at the centre both q are -9.5, and the result is
    // -9.5 - 14 = -23.5.
    const float qx = std::fabs(x - cx) - (halfW - r);
    const float qy = std::fabs(y - cy) - (halfH - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

std::shared_ptr<Sprite> NewSprite(const std::string& name, SDL_Surface* owned, float ppu,
                                  Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::make_shared<Texture>(owned);
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = pivot;
    return sprite;
}

SpriteRef MakeBuiltin(const std::string& name) {
    if (name == "builtin/white") {
        return NewSprite(name, Coverage(4, 4, [](float, float) { return 1.f; }), 4, {0.5f, 0.5f});
    }
    if (name == "builtin/circle") {
        constexpr float kSize = 64, kRadius = 31.5f;
        auto disc = [](float x, float y) {
            // The half pixel added centres a one-pixel soft edge on the radius: alpha is full at
            // distance 31, half at 31.5 and zero at 32, just where the image ends.
            return kRadius - std::hypot(x - kSize / 2, y - kSize / 2) + 0.5f;
        };
        return NewSprite(name, Coverage(64, 64, disc), kSize, {0.5f, 0.5f});
    }
    if (name == "builtin/roundrect") {
        constexpr float kSize = 48, kRadius = 14;
        auto box = [](float x, float y) {
            return 0.5f - RoundBoxDistance(x, y, kSize / 2, kSize / 2, kSize / 2 - 0.5f,
                                           kSize / 2 - 0.5f, kRadius);
        };
        auto sprite = NewSprite(name, Coverage(48, 48, box), kSize, {0.5f, 0.5f});
        // The corners take 14 pixels plus the half-pixel inset, so 16-pixel borders hold them
        // whole and leave a 16-pixel middle to stretch.
        sprite->borderL = sprite->borderB = sprite->borderR = sprite->borderT = 16;
        return sprite;
    }
    // An unknown builtin name ends as the fallback in Get and as false in Has.
    return nullptr;
}

SDL_Surface* Checker() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < 32; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 32; ++x) {
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            row[4 * x] = magenta ? 255 : 30;
            row[4 * x + 1] = magenta ? 0 : 30;
            row[4 * x + 2] = magenta ? 255 : 30;
            row[4 * x + 3] = 255;
        }
    }
    return s;
}

// Sidecar lines: `ppu N`, `pivot X Y`, `border L B R T`. Unknown lines are reported and
// skipped; the sprite still loads with what could be read.
void ReadSidecar(const std::string& path, const std::string& text, Sprite& sprite) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string key;
        if (!(in >> key) || key[0] == '#') continue;
        // Stays false for an unknown key as well as for bad numbers, so both reach the one warning
        // below.
        bool ok = false;
        if (key == "ppu") {
            float ppu = 0;
            // A density of zero or less is refused and the sprite keeps the value it had.
            ok = static_cast<bool>(in >> ppu) && ppu > 0;
            if (ok) sprite.pixelsPerUnit = ppu;
        } else if (key == "pivot") {
            Vec2 p;
            ok = static_cast<bool>(in >> p.x >> p.y);
            if (ok) sprite.pivot = p;
        } else if (key == "border") {
            float l = 0, b = 0, r = 0, t = 0;
            // All four numbers must parse before one is stored, so a short line changes no border.
            ok = static_cast<bool>(in >> l >> b >> r >> t);
            if (ok) sprite.borderL = l, sprite.borderB = b, sprite.borderR = r, sprite.borderT = t;
        }
        if (!ok)
            Log::Warnf("Sprite sidecar %s: line not understood: %s", path.c_str(), line.c_str());
    }
}

SpriteRef LoadFromFiles(const std::string& name) {
    const auto png = Resources::FindFile("Sprites/" + name + ".png");
    // The image decides whether the sprite exists; a sidecar alone does not make one.
    if (!png) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::make_shared<Texture>(*png);
    if (auto side = Resources::FindFile("Sprites/" + name + ".txt")) {
        if (auto text = Resources::ReadFile(*side)) ReadSidecar(*side, *text, *sprite);
    }
    return sprite;
}
}  // namespace

SpriteRef Sprites::Get(const std::string& name) {
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    SpriteRef sprite = name.starts_with("builtin/") ? MakeBuiltin(name) : LoadFromFiles(name);
    if (!sprite) {
        Log::Errorf("Missing sprite '%s' (looked for Sprites/%s.png)", name.c_str(), name.c_str());
        sprite = Fallback();
    }
    lib.emplace(name, sprite);  // a missing name answers the fallback from now on, silently
    return sprite;
}

SpriteRef Sprites::Make(const std::string& name, SDL_Surface* owned, float pixelsPerUnit,
                        Vec2 pivot) {
    SpriteRef sprite = NewSprite(name, owned, pixelsPerUnit, pivot);
    // Assignment replaces an entry that emplace would have kept. Whoever holds the earlier
    // reference keeps the earlier sprite.
    Library()[name] = sprite;
    return sprite;
}

bool Sprites::Has(const std::string& name) {
    // A name that Get failed to find is stored as the fallback, so it answers false here without
    // another look at the disk until Clear.
    if (auto it = Library().find(name); it != Library().end()) return it->second != Fallback();
    if (name.starts_with("builtin/")) return MakeBuiltin(name) != nullptr;
    return Resources::FindFile("Sprites/" + name + ".png").has_value();
}

SpriteRef Sprites::Fallback() {
    // Kept outside the library, so Clear leaves it alone and the comparison in Has goes on
    // matching the same object.
    static SpriteRef checker = NewSprite("missing", Checker(), 32, {0.5f, 0.5f});
    return checker;
}

void Sprites::Clear() {
    // Names stored as missing are forgotten too, so the next Get looks for them again.
    Library().clear();
}

}  // namespace gt
