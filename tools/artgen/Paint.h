#pragma once
// Colour sources for painting: gradient ramps, HSV, value noise and a seeded random
// stream. Everything here is deterministic so every build draws identical sprites.
#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Shapes.h"

namespace artgen {

struct Stop {
    float t;
    Rgba colour;
};
using Ramp = std::vector<Stop>;

// Colour of the ramp at t (clamped to its ends, stops sorted by t).
Rgba At(const Ramp& ramp, float t);
// Position of p along the line a → b (0 at a, 1 at b).
float LinearT(V2 p, V2 a, V2 b);
// Distance of p from the centre in units of the radius.
float RadialT(V2 p, V2 centre, float radius);
// Hue in turns (0..1), saturation and value 0..1.
Rgba Hsv(float hue, float sat, float val, float alpha = 1);

// Smooth value noise in 0..1 with features about one unit apart.
float Noise(V2 p, uint32_t seed);
// Several octaves of noise, still 0..1.
float Fbm(V2 p, uint32_t seed, int octaves = 4);
// Noise that repeats every `period` units in x and y (for tileable backgrounds).
float TiledNoise(V2 p, V2 period, uint32_t seed);

// Small seeded generator (splitmix64); the standard distributions differ between
// library versions, this does not.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float Float();  // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Float(); }
    int Int(int n) { return int(Next() % uint64_t(n)); }

private:
    uint64_t state_;
};

// Pixel box that limits how much of a canvas a small shape touches.
struct Bounds {
    int x0, y0, x1, y1;
    static Bounds Around(V2 centre, float radius) {
        return {int(centre.x - radius) - 2, int(centre.y - radius) - 2, int(centre.x + radius) + 3,
                int(centre.y + radius) + 3};
    }
};

using PaintFn = std::function<Rgba(V2 p)>;

// Runs `shader` only on the 8 × 8 pixel tiles that lie within `grow` px of `region`
// (the rest of the canvas is left alone), optionally also limited to `box`. Most shapes
// cover a small part of their canvas, so this is what keeps artgen quick.
void PaintWithin(Canvas& c, const Sdf& region, float grow, const Shader& shader,
                 Blend blend = Blend::Over, int supersample = 1);
void PaintWithin(Canvas& c, const Sdf& region, float grow, const Shader& shader, Blend blend,
                 int supersample, Bounds box);

// Fills a shape with a flat colour or a paint function, anti-aliased by its distance.
void Fill(Canvas& c, const Sdf& shape, Rgba colour, Blend blend = Blend::Over);
void Fill(Canvas& c, const Sdf& shape, const PaintFn& paint, Blend blend = Blend::Over,
          int supersample = 1);
void Fill(Canvas& c, const Sdf& shape, Rgba colour, Bounds box, Blend blend = Blend::Over);
void Fill(Canvas& c, const Sdf& shape, const PaintFn& paint, Bounds box, Blend blend = Blend::Over,
          int supersample = 1);

}  // namespace artgen
