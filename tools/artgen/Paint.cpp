/*
 * Supplies the colour arithmetic, value noise, random numbers and shape filling used to paint
 * sprites. Noise, Fbm and TiledNoise all go through Lattice, which blends hashed values at the
 * corners of a unit grid, so equal inputs give equal pictures. Every Fill ends in the boxed
 * PaintWithin, which probes the shape once per tile and hands the nearby tiles to the canvas; the
 * Fill's own shader then works out the coverage at each sample.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// The ramp needs at least one stop, since front() and back() are read unchecked.
Rgba At(const Ramp& ramp, float t) {
    if (t <= ramp.front().t) return ramp.front().colour;
    for (size_t i = 1; i < ramp.size(); ++i) {
        if (t <= ramp[i].t) {
            float span = ramp[i].t - ramp[i - 1].t;
            // Getting here means t is past the previous stop, so k runs from just above 0 to 1:
            // between stops 0.5 and 1, t = 0.75 gives 0.5.
            float k = span > 0 ? (t - ramp[i - 1].t) / span : 1;
            return Mix(ramp[i - 1].colour, ramp[i].colour, k);
        }
    }
    return ramp.back().colour;
}

// Projects p onto the line without clamping, so points beyond the ends give values below 0 or
// above 1. The points a and b must differ, or this divides by zero.
float LinearT(V2 p, V2 a, V2 b) {
    V2 d = b - a;
    return Dot(p - a, d) / Dot(d, d);
}

float RadialT(V2 p, V2 centre, float radius) {
    return Length(p - centre) / radius;
}

Rgba Hsv(float hue, float sat, float val, float alpha) {
    hue = hue - std::floor(hue);
    float h = hue * 6;
    // The remainder matters when a tiny negative hue rounds up to exactly 1: h is then 6, which
    // must wrap to sector 0.
    int i = int(h) % 6;
    float f = h - std::floor(h);
    float p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (i) {
        case 0:
            return {val, t, p, alpha};
        case 1:
            return {q, val, p, alpha};
        case 2:
            return {p, val, t, alpha};
        case 3:
            return {p, q, val, alpha};
        case 4:
            return {t, p, val, alpha};
        default:
            return {val, p, q, alpha};
    }
}

namespace {
// Unsigned arithmetic wraps, so negative coordinates hash predictably. The low 24 bits fit a float
// exactly, and both 0 and 1 can occur.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / float(0xffffff);
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Lattice(V2 p, uint32_t seed, int periodX, int periodY) {
    int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
    float tx = Fade(p.x - x0), ty = Fade(p.y - y0);
    auto h = [&](int x, int y) {
        // The remainder keeps the sign in C++, hence the second step: x = -1 with period 4 becomes
        // 3. Period 0 leaves the axis unwrapped.
        if (periodX > 0) x = ((x % periodX) + periodX) % periodX;
        if (periodY > 0) y = ((y % periodY) + periodY) % periodY;
        return Hash(x, y, seed);
    };
    float a = Lerp(h(x0, y0), h(x0 + 1, y0), tx);
    float b = Lerp(h(x0, y0 + 1), h(x0 + 1, y0 + 1), tx);
    return Lerp(a, b, ty);
}
}  // namespace

float Noise(V2 p, uint32_t seed) {
    return Lattice(p, seed, 0, 0);
}

// Dividing by the summed weights keeps the range: two octaves weigh 0.5 + 0.25 and are divided by
// 0.75. It needs at least one octave, or norm is zero.
float Fbm(V2 p, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Lattice(p, seed + uint32_t(i) * 101u, 0, 0);
        norm += amp;
        p = p * 2.03f + V2{17.1f, 9.3f};
        amp *= 0.5f;
    }
    return sum / norm;
}

// The period is cut to whole units, and an axis below 1 does not repeat.
float TiledNoise(V2 p, V2 period, uint32_t seed) {
    return Lattice(p, seed, int(period.x), int(period.y));
}

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float Rng::Float() {
    // The top 24 bits over 2^24 stay strictly below 1.
    return float(Next() >> 40) / float(1ull << 24);
}

void PaintWithin(Canvas& c, const Sdf& region, float grow, const Shader& shader, Blend blend,
                 int supersample) {
    PaintWithin(c, region, grow, shader, blend, supersample, Bounds{0, 0, c.Width(), c.Height()});
}

void PaintWithin(Canvas& c, const Sdf& region, float grow, const Shader& shader, Blend blend,
                 int supersample, Bounds box) {
    constexpr int kTile = 8;
    // Half the tile's diagonal, with slack for shapes whose distances are only estimates
    // (noisy outlines, stretched ellipses).
    const float reach = kTile * 0.7071f * 1.6f + grow + 1;
    int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
    int x1 = std::min(c.Width(), box.x1), y1 = std::min(c.Height(), box.y1);
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
            V2 mid{(tx + ex) * 0.5f, (ty + ey) * 0.5f};
            // One probe decides for the whole tile, and a kept tile is shaded in full, so the
            // shader itself must return transparency outside the shape.
            if (region(mid) > reach) continue;
            c.PaintBox(shader, blend, supersample, tx, ty, ex, ey);
        }
    }
}

void Fill(Canvas& c, const Sdf& shape, Rgba colour, Blend blend) {
    Fill(c, shape, colour, Bounds{0, 0, c.Width(), c.Height()}, blend);
}

void Fill(Canvas& c, const Sdf& shape, const PaintFn& paint, Blend blend, int supersample) {
    Fill(c, shape, paint, Bounds{0, 0, c.Width(), c.Height()}, blend, supersample);
}

void Fill(Canvas& c, const Sdf& shape, Rgba colour, Bounds box, Blend blend) {
    PaintWithin(
        c, shape, 1,
        [&](V2 p) {
            float cov = Coverage(shape(p));
            return colour.Faded(cov);
        },
        blend, 1, box);
}

void Fill(Canvas& c, const Sdf& shape, const PaintFn& paint, Bounds box, Blend blend,
          int supersample) {
    // With supersampling each sample is either in or out, at the finer grid's resolution.
    float ramp = supersample > 1 ? float(supersample) : 1.f;
    PaintWithin(
        c, shape, 1,
        [&](V2 p) {
            // At ramp 1 the edge fades over one pixel, from distance -0.5 to 0.5; at ramp 2 it
            // fades over half a pixel.
            float cov = Clamp01(0.5f - shape(p) * ramp);
            if (cov <= 0) return Rgba{};
            return paint(p).Faded(cov);
        },
        blend, supersample, box);
}

}  // namespace artgen
