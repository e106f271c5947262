/*
 * Paints four complete backdrops, a reef, an island sea, a sky and a night, plus a starry sky and
 * a moon that can also be used alone. PaintWorld picks the scene; each scene lays down a vertical
 * gradient first and then adds its layers from back to front, so the order of calls decides what
 * covers what. Props are built as distance shapes, usually drawn as a shadow or darker grown
 * outline followed by the lit body on top. Sizes and counts follow the canvas height and the busy
 * option. Randomness comes from generators seeded from the scene seed, and since each draw
 * advances its generator, adding, removing or reordering draws changes everything placed after it.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

#include "Look.h"

namespace artgen {

namespace {

void VerticalGradient(Canvas& c, const Ramp& ramp) {
    const float h = float(c.Height());
    c.Paint([&](V2 p) { return At(ramp, p.y / h); });
}

// The points are bare corners, so pad has to cover line thickness and outline. The extra 1 is
// there because the far edges of a box are exclusive.
Bounds BoxOf(V2 a, V2 b, float pad) {
    return {int(std::min(a.x, b.x) - pad), int(std::min(a.y, b.y) - pad),
            int(std::max(a.x, b.x) + pad) + 1, int(std::max(a.y, b.y) + pad) + 1};
}

// Props sit at the sides when the middle must stay clear.
float PropX(Rng& rng, const SceneOptions& o, float width) {
    if (!o.clearMiddle) return rng.Range(20, width - 20);
    // On a 400 px canvas this gives 0 to 120 or, mirrored, 280 to 400. This path takes two draws
    // instead of one, so switching clearMiddle also shifts whatever is drawn next from the same
    // generator.
    float x = rng.Range(0, width * 0.3f);
    return rng.Float() < 0.5f ? x : width - x;
}

// --- reef --------------------------------------------------------------------------

void PaintRays(Canvas& c, uint64_t seed) {
    const float h = float(c.Height());
    float phase = float(seed % 7);
    c.Paint(
        [&](V2 p) {
            // Adding part of y slants the shafts: they move 35 px left for every 100 px down.
            float u = (p.x + p.y * 0.35f) / 38 + phase;
            // The inner sine makes the spacing uneven, and the tenth power narrows the peaks:
            // halfway up the wave, 0.5 falls to about 0.001.
            float shaft = std::pow(0.5f + 0.5f * std::sin(u + 0.8f * std::sin(u * 0.37f)), 10.f);
            // The fade starts again every 1600 px, so rays also appear lower down on tall
            // canvases.
            float fade = 1 - SmoothStep(0, h * 0.9f, std::fmod(p.y, 1600.f));
            return Hex(0xbff6ff, 0.1f * shaft * fade);
        },
        Blend::Add);
}

void PaintCaustics(Canvas& c, uint64_t seed, float strength) {
    uint32_t s = uint32_t(seed);
    c.Paint(
        [&](V2 p) {
            float n = Fbm(p / 64.f, s, 2);
            // Folding the noise around 0.5 turns its middle level into thin bright lines: n = 0.5
            // gives 1, while n = 0.45 gives 0.9, which the tenth power below cuts to about 0.35.
            float ridge = 1 - std::fabs(2 * n - 1);
            // Patches of light come and go, so the net does not cover everything evenly.
            float patch = SmoothStep(0.45f, 0.75f, Noise(p / 180.f, s + 1));
            return Hex(0x9ff0ff, strength * patch * std::pow(ridge, 10.f));
        },
        Blend::Add);
}

void PaintBubbles(Canvas& c, Rng& rng, int count) {
    for (int i = 0; i < count; ++i) {
        // Braces fix the order of evaluation, so x takes the first draw and y the second.
        V2 at{rng.Range(0, float(c.Width())), rng.Range(0, float(c.Height()))};
        float r = rng.Range(2.5f, 9);
        Bounds box = Bounds::Around(at, r + 2);
        Fill(
            c, Circle(at, r),
            [&](V2 p) {
                // The middle stays at 0.08 opacity and only the outer third brightens, which makes
                // the bubble look hollow.
                float t = Length(p - at) / r;
                return Hex(0xd8fbff, 0.08f + 0.4f * SmoothStep(0.65f, 1.f, t));
            },
            box);
        // The highlight reaches about 0.75 r from the bubble's centre, so the same box holds it.
        Fill(c, Circle(at + V2{-r * 0.35f, -r * 0.35f}, r * 0.25f), Hex(0xffffff, 0.8f), box);
    }
}

void PaintSeaweed(Canvas& c, V2 base, float height, Rgba colour, uint64_t seed) {
    Rng rng(seed);
    float phase = rng.Range(0, 6), sway = rng.Range(8, 16);
    const int steps = 14;
    std::vector<Sdf> parts;
    V2 prev = base;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / steps;
        // Multiplying the sway by t pins the foot in place and lets the tip swing furthest.
        V2 pt{base.x + sway * std::sin(phase + t * 5) * t, base.y - height * t};
        parts.push_back(Segment(prev, pt, Lerp(9, 2.5f, t)));
        prev = pt;
    }
    Sdf weed = Union(parts);
    // The sine and t never exceed 1, so the stem strays at most sway px sideways; the added 12
    // leaves room for its thickness and outline.
    Bounds box = BoxOf(base - V2{sway + 12, height + 12}, base + V2{sway + 12, 12}, 4);
    // The grown dark copy goes first, so the body drawn over it leaves a 2 px rim showing.
    Fill(c, Offset(weed, 2), Shade(colour, 0.4f), box);
    Fill(
        c, weed,
        [&](V2 p) {
            float t = Clamp01((base.y - p.y) / height);
            // The gradient of the distance serves as a surface slope, which gives the flat shape a
            // lit and a shaded side.
            V3 n = SlopeNormal(Gradient(weed, p), 0.8f);
            return Shade(Mix(Shade(colour, 0.7f), Mix(colour, Hex(0xffffff), 0.2f), t),
                         0.75f + 0.45f * Dot(n, KeyLight()));
        },
        box);
}

void PaintCoral(Canvas& c, V2 base, float size, Rgba colour, uint64_t seed) {
    Rng rng(seed);
    std::vector<Sdf> parts;
    // Branches fork upwards, thinning, with round tips.
    struct Twig {
        V2 from;
        float ang, len, r;
        int depth;
    };
    // An explicit stack replaces recursion. The first twig points straight up because y grows
    // downwards, and depths 0 to 3 give 1 + 2 + 4 + 8 = 15 segments.
    std::vector<Twig> todo{{base, -kPi / 2, size * 0.45f, size * 0.09f, 0}};
    V2 lo = base, hi = base;
    while (!todo.empty()) {
        // This must be a copy: pop_back destroys the element, and the push_back calls below may
        // move the storage.
        Twig t = todo.back();
        todo.pop_back();
        V2 to = t.from + Polar(t.len, t.ang);
        parts.push_back(Segment(t.from, to, t.r));
        // Only the centre lines are tracked here; the padding of the box below adds room for the
        // thickness of the branches, at most 0.09 of size, and the outline.
        lo = {std::min(lo.x, to.x), std::min(lo.y, to.y)};
        hi = {std::max(hi.x, to.x), std::max(hi.y, to.y)};
        if (t.depth < 3) {
            for (int k = 0; k < 2; ++k) {
                // The first child always turns one way and the second the other, so each fork
                // opens out instead of doubling up.
                float spread = (k == 0 ? -1.f : 1.f) * rng.Range(0.3f, 0.7f);
                todo.push_back(
                    {to, t.ang + spread, t.len * rng.Range(0.6f, 0.8f), t.r * 0.75f, t.depth + 1});
            }
        }
    }
    Sdf coral = Union(parts);
    Bounds box = BoxOf(lo, hi, size * 0.15f + 4);
    SoftShadow(c, coral, {4, 5}, 4, Hex(0x02082a, 0.35f));
    Fill(c, Offset(coral, 2), Shade(colour, 0.35f), box);
    Fill(
        c, coral,
        [&](V2 p) {
            V3 n = SlopeNormal(Gradient(coral, p), 0.9f);
            Rgba col = Shade(colour, 0.7f + 0.5f * Dot(n, KeyLight()));
            // The hard threshold gives separate speckles instead of a smooth mottling.
            float dots = Noise(p / 3.f, uint32_t(seed)) > 0.72f ? 1.f : 0.f;
            return Mix(col, Mix(colour, Hex(0xffffff), 0.45f), dots * 0.5f);
        },
        box, Blend::Over, 1);
}

void PaintStarfish(Canvas& c, V2 at, float r, float angle) {
    // Growing the star rounds its points and takes it to about 1.12 r, which with the outline
    // still fits the 1.3 r box.
    Sdf fish = Offset(Star(at, r, r * 0.42f, 5, angle), r * 0.12f);
    Bounds box = Bounds::Around(at, r * 1.3f);
    SoftShadow(c, fish, {2, 3}, 2, Hex(0x000010, 0.35f));
    Fill(c, Offset(fish, 1.5f), Hex(0x6a1a08), box);
    Fill(
        c, fish,
        [&](V2 p) {
            V3 n = SlopeNormal(Gradient(fish, p), 0.9f);
            Rgba col = Shade(Hex(0xff8a3a), 0.75f + 0.45f * Dot(n, KeyLight()));
            float dots = Noise(p / 2.2f, 5) > 0.7f ? 0.4f : 0.f;
            return Mix(col, Hex(0xffe0b0), dots);
        },
        box, Blend::Over, 2);
}

void PaintReef(Canvas& c, const SceneOptions& o) {
    const float w = float(c.Width()), h = float(c.Height());
    VerticalGradient(c, {{0, Hex(0x1a74b0)}, {0.5f, Hex(0x0f4c8e)}, {1, Hex(0x0b2f6e)}});
    PaintRays(c, o.seed);
    PaintCaustics(c, o.seed, 0.22f);
    Rng rng(o.seed);
    // Rock ledges reach in from alternate sides, sand settled on top and coral growing
    // out of it; the water's blue hazes them a little.
    int groups = std::max(1, int(h / 520));
    for (int g = 0; g < groups; ++g) {
        float y = h * (g + 0.7f) / groups;
        bool left = g % 2 == 0;
        float side = left ? 1.f : -1.f;
        // The centre lies 40 px outside the canvas, so only the inner part of the ledge shows.
        // Multiplying offsets by side makes them point inwards on both sides.
        V2 root{left ? -40.f : w + 40, y};
        uint32_t ss = uint32_t(o.seed + uint64_t(g));
        Sdf ledge = [=](V2 p) {
            // Scaling turns the 190 by 74 ellipse into a unit circle, and the factor 74 brings the
            // result back to roughly pixels. Sideways this understates the distance, so
            // PaintWithin keeps extra tiles there rather than dropping needed ones. The noise
            // shifts the edge by up to about 8 px vertically.
            V2 q = (p - root) / V2{190, 74};
            return (Length(q) - 1 + 0.22f * (Fbm(p / 36.f, ss, 3) - 0.5f)) * 74;
        };
        // These stops repeat the background gradient above, so the haze matches the water at this
        // height; change both together.
        Rgba haze = At({{0, Hex(0x1a74b0)}, {0.5f, Hex(0x0f4c8e)}, {1, Hex(0x0b2f6e)}}, y / h);
        // The noisy edge reaches at most about 211 px sideways, and the outline a little further,
        // so 220 holds it.
        Fill(c, Offset(ledge, 2.5f), Hex(0x081a48), Bounds::Around(root, 220));
        Fill(
            c, ledge,
            [&](V2 p) {
                float d = -ledge(p);
                V2 g2 = Gradient(ledge, p);
                // The relief fades out 18 px inside the edge, leaving the ledge's interior evenly
                // lit.
                V3 n = SlopeNormal(g2, 0.8f * (1 - SmoothStep(0, 18, d)));
                // Runs from the nominal top, y - 74, to the bottom, y + 74, a span of 148.
                float t = Clamp01((p.y - (y - 74)) / 148);
                Rgba rock = Mix(Hex(0x6a86c0), Hex(0x1a2a62), t);
                rock = Shade(rock,
                             0.75f + 0.35f * Dot(n, KeyLight()) + 0.2f * Fbm(p / 7.f, ss + 5, 3));
                // Sand lies where the surface faces up, near the top.
                float sandy = SmoothStep(-0.35f, -0.7f, g2.y) * (1 - SmoothStep(8, 16, d));
                // Sand takes over where the gradient's y is negative, since y grows downwards and
                // such an edge faces up. It is gone 16 px below the surface.
                Rgba sand = Shade(Mix(Hex(0xf0dcaa), Hex(0xc8a878), Noise(p / 5.f, 3)),
                                  0.95f + 0.1f * Noise(p / 2.f, 4));
                return Mix(Mix(rock, sand, sandy), haze, 0.18f);
            },
            Bounds::Around(root, 220));
        // At 0.3 or below the ledge stays bare.
        if (o.busy > 0.3f) {
            static const unsigned kCorals[3] = {0xff5a7a, 0xff9a4a, 0xc86aff};
            float top = y - 64;
            // The different seed offsets give each plant on a ledge its own random sequence,
            // independent of the shared generator.
            PaintSeaweed(c, {root.x + side * 70, top + 14}, 150, Hex(0x2ab86a),
                         o.seed + 80 + uint64_t(g));
            PaintCoral(c, {root.x + side * 110, top + 4}, 130 * o.busy, Hex(kCorals[g % 3]),
                       o.seed + 40 + uint64_t(g));
            PaintCoral(c, {root.x + side * 170, top + 22}, 70 * o.busy, Hex(kCorals[(g + 1) % 3]),
                       o.seed + 60 + uint64_t(g));
            PaintSeaweed(c, {root.x + side * 140, top + 12}, 100, Hex(0x1e9a78),
                         o.seed + 90 + uint64_t(g));
            // This draw comes from the shared generator, so the number of decorated ledges also
            // affects where the bubbles land.
            PaintStarfish(c, {root.x + side * 150, y + 20}, 15, rng.Range(0, 1));
        }
    }
    PaintBubbles(c, rng, int(h / 12 * o.busy));
}

// --- island ------------------------------------------------------------------------

void PaintPalm(Canvas& c, V2 at, float r, uint64_t seed) {
    Rng rng(seed);
    int leaves = 7;
    float base = rng.Range(0, 1);
    Bounds box = Bounds::Around(at, r * 1.4f);
    std::vector<Sdf> parts;
    for (int i = 0; i < leaves; ++i) {
        // Seven leaves stand about 51 degrees apart, each turned by up to 0.15 radians so the
        // crown looks less regular.
        float ang = base + 2 * kPi * i / leaves + rng.Range(-0.15f, 0.15f);
        V2 mid = at + Polar(r * 0.5f, ang);
        parts.push_back(Transform(Ellipse(mid, r * 0.55f, r * 0.16f), mid, 1, ang));
    }
    Sdf palm = Union(parts);
    Fill(c, Translate(palm, {8, 10}), Hex(0x0a3a2a, 0.35f), box);
    Fill(c, Offset(palm, 1.5f), Hex(0x0a3a10), box);
    Fill(
        c, palm,
        [&](V2 p) {
            V2 q = p - at;
            float ang = std::atan2(q.y, q.x);
            // A light vein down each leaf.
            float step = 2 * kPi / leaves;
            // The remainder is the signed angle to the nearest evenly spaced leaf direction, so
            // rel goes from 0 on that line to 0.5 midway between two.
            float rel = std::fabs(std::remainder(ang - base, step)) / step;
            Rgba col = Mix(Hex(0x7ee05a), Hex(0x2a8a2a), Clamp01(Length(q) / r));
            return Mix(col, Hex(0xd0ff90), (1 - SmoothStep(0.02f, 0.06f, rel)) * 0.5f);
        },
        box, Blend::Over, 2);
    Fill(c, Circle(at, r * 0.12f), Hex(0x8a5a2a), box);
}

void PaintIslandAt(Canvas& c, V2 centre, float r, uint64_t seed) {
    uint32_t s = uint32_t(seed);
    Sdf land = [=](V2 p) {
        V2 q = (p - centre) / V2{r, r * 0.72f};
        // The noise moves the coast by up to 0.225 of the radius, about 19 px vertically when r is
        // 120.
        return (Length(q) - 1 + 0.45f * (Fbm(p / 60.f, s, 3) - 0.5f)) * r * 0.72f;
    };
    Bounds box = Bounds::Around(centre, r * 1.6f);
    // This goes straight to PaintBox because the shallows extend 46 px beyond the coast, and the
    // shader handles its own edges.
    c.PaintBox(
        [&](V2 p) {
            float d = land(p);
            if (d > 46) return Rgba{};
            // Shallows, a foam line at the beach, sand, then jungle.
            Rgba shallow = Hex(0x7ff0e0, 0.55f * (1 - SmoothStep(0, 46, d)));
            // The foam is a ring centred 7 px offshore, solid within 1.5 px of that line and gone
            // at 3.5.
            Rgba foam = Hex(0xffffff, 0.9f * (1 - SmoothStep(1.5f, 3.5f, std::fabs(d - 7))));
            Rgba col = Over(foam, shallow);
            if (d < 0.5f) {
                Rgba sand = Shade(Mix(Hex(0xffe6a8), Hex(0xe0b070), Clamp01(-d / 30)),
                                  0.92f + 0.16f * Noise(p / 3.f, 8));
                sand.a = Coverage(d);
                col = Over(sand, col);
            }
            if (d < -20) {
                float g = Fbm(p / 14.f, s + 3, 3);
                Rgba jungle = Mix(Hex(0x2a9a3a), Hex(0x5ad04a), g);
                // The added 20.5 moves the soft edge inland: the argument is 0.5 at d = -20, where
                // the jungle starts, and -0.5 one pixel further in.
                jungle.a = Coverage(d + 20.5f);
                col = Over(jungle, col);
            }
            return col;
        },
        Blend::Over, 1, box.x0, box.y0, box.x1, box.y1);
    Rng rng(seed + 1);
    for (int i = 0; i < 4; ++i) {
        V2 at = centre + V2{rng.Range(-r * 0.45f, r * 0.45f), rng.Range(-r * 0.3f, r * 0.3f)};
        // Requiring 26 px of land keeps palm centres at least 6 px inside the jungle. Candidates
        // that miss are not retried, so an island may have fewer than four.
        if (land(at) < -26) PaintPalm(c, at, rng.Range(22, 32), seed + 10 + uint64_t(i));
    }
}

void PaintIsland(Canvas& c, const SceneOptions& o) {
    const float w = float(c.Width()), h = float(c.Height());
    VerticalGradient(c, {{0, Hex(0x1cc0d8)}, {0.5f, Hex(0x119ac8)}, {1, Hex(0x0a6eb0)}});
    uint32_t s = uint32_t(o.seed);
    c.Paint(
        [&](V2 p) {
            // Dividing y by less than x stretches the noise sideways, so the crests come out long
            // and flat.
            float n = Fbm(V2{p.x / 70, p.y / 26}, s, 3);
            float ridge = 1 - std::fabs(2 * n - 1);
            return Hex(0xffffff, 0.16f * std::pow(ridge, 10.f));
        },
        Blend::Add);
    Rng rng(o.seed);
    int islands = std::max(1, int(h / 420));
    for (int i = 0; i < islands; ++i) {
        float y = h * (i + 0.5f) / islands;
        bool left = i % 2 == 0;
        // With clearMiddle set, the radius goes from 72 at busy 0 to 120 at busy 1.
        float r = (o.clearMiddle ? 120 : 100) * (0.6f + 0.4f * o.busy);
        // The centre is 0.45 r from the canvas side, so the outer part of the island is cut off
        // and its nominal inner shore lies 1.45 r from that side.
        PaintIslandAt(c, {left ? r * 0.45f : w - r * 0.45f, y}, r, o.seed + 100 + uint64_t(i));
    }
    // Sparkles on the water.
    for (int i = 0; i < int(h / 40 * o.busy); ++i)
        Sparkle(c, {rng.Range(0, w), rng.Range(0, h)}, rng.Range(3, 7), Hex(0xffffff, 0.7f));
}

// --- sky ----------------------------------------------------------------------------

void PaintCloud(Canvas& c, V2 at, float size, uint64_t seed) {
    Rng rng(seed);
    std::vector<Sdf> puffs;
    int n = 5 + rng.Int(3);
    for (int i = 0; i < n; ++i) {
        // Spreads the puffs evenly around zero: five of them get -0.4, -0.2, 0, 0.2 and 0.4.
        float t = (i + 0.5f) / n - 0.5f;
        // Puffs shrink towards the ends: before the jitter the middle one of five has 0.5 of size
        // and the outermost 0.324.
        float r = size * (0.28f + 0.22f * (1 - std::fabs(t) * 2)) * rng.Range(0.85f, 1.15f);
        puffs.push_back(Circle(at + V2{t * size * 1.5f, -r * 0.5f + rng.Range(-4, 4)}, r));
    }
    // The added half-plane cuts off everything below that height, giving the cloud a flat base.
    Sdf cloud = Intersect(Union(puffs), [=](V2 p) { return p.y - (at.y + size * 0.12f); });
    cloud = Offset(Offset(cloud, -6), 6);
    Bounds box = Bounds::Around(at, size * 1.3f);
    Fill(c, Translate(cloud, {0, 10}), Hex(0x3a4ab0, 0.18f), box);
    Fill(
        c, cloud,
        [&](V2 p) {
            float t = Clamp01((p.y - (at.y - size * 0.6f)) / (size * 0.75f));
            // The slope comes from the uncut puffs, so the flat base does not show up in the
            // shading.
            V3 n = SlopeNormal(Gradient(Union(puffs), p), 0.6f);
            Rgba col = Mix(Hex(0xffffff), Hex(0xc8c8f0), t);
            return Shade(col, 0.9f + 0.12f * Dot(n, KeyLight()));
        },
        box, Blend::Over, 1);
}

void PaintSky(Canvas& c, const SceneOptions& o) {
    const float w = float(c.Width()), h = float(c.Height());
    VerticalGradient(
        c, {{0, Hex(0x3a8cf0)}, {0.45f, Hex(0x72b8ff)}, {0.8f, Hex(0xb8d8ff)}, {1, Hex(0xffc8e0)}});
    Rng rng(o.seed);
    // The cap of 160 px keeps the sun near the top on tall canvases.
    V2 sun{w * 0.78f, std::min(h * 0.12f, 160.f)};
    Glow(c, Circle(sun, 30), 150, Hex(0xfff6c0, 0.5f), Blend::Add);
    Fill(c, Circle(sun, 32), Hex(0xfffbe0, 0.95f));
    // A height of 1500 px gives 4 clouds at busy 0 and 10 at busy 1. With none the loop never
    // runs, so its division by clouds is not reached.
    int clouds = int(h / 150 * (0.4f + 0.6f * o.busy));
    for (int i = 0; i < clouds; ++i) {
        float y = (i + 0.5f) * h / clouds + rng.Range(-30, 30);
        PaintCloud(c, {PropX(rng, o, w), y}, rng.Range(60, 120), o.seed + 7 + uint64_t(i));
    }
    for (int i = 0; i < int(h / 200 * o.busy); ++i) {
        V2 at{rng.Range(30, w - 30), rng.Range(30, h - 30)};
        float s = rng.Range(6, 10);
        // Each bird is a pair of arcs centred s to either side of the point, so it reaches about 2
        // s sideways and fits the 2.5 s box.
        Fill(c,
             Union(Arc(at + V2{-s, 0}, s, 2, kPi * 1.15f, kPi * 1.85f),
                   Arc(at + V2{s, 0}, s, 2, kPi * 1.15f, kPi * 1.85f)),
             Hex(0x2a3a80, 0.6f), Bounds::Around(at, s * 2.5f));
    }
}

// --- night --------------------------------------------------------------------------

void PaintAurora(Canvas& c, float y0, float amplitude, uint64_t seed) {
    Rng rng(seed);
    float phase = rng.Range(0, 6);
    float w = float(c.Width());
    uint32_t s = uint32_t(seed);
    c.Paint(
        [&](V2 p) {
            float centre = y0 + amplitude * std::sin(p.x / w * 2 * kPi * 0.8f + phase);
            // Measured in units of 70 px, negative above the centre line. The glow falls off
            // slowly upwards and sharply downwards: 35 px above it is still about 0.82, 35 px
            // below only 0.22.
            float dy = (p.y - centre) / 70;
            if (std::fabs(dy) > 3) return Rgba{};
            // Curtains: bright at their lower hem, streaked vertically.
            float hem = dy < 0 ? std::exp(-dy * dy * 0.8f) : std::exp(-dy * dy * 6);
            // Streaks are about 9 px wide but change over some 300 px of height, so they read as
            // vertical folds.
            float streak = 0.55f + 0.45f * Noise(V2{p.x / 9, p.y / 300}, s);
            Rgba col = Mix(Hex(0x40ffb0), Hex(0x60a0ff), Clamp01(-dy / 2));
            return col.Faded(0.32f * hem * streak);
        },
        Blend::Add);
}

void PaintNight(Canvas& c, const SceneOptions& o) {
    const float w = float(c.Width()), h = float(c.Height());
    VerticalGradient(c, {{0, Hex(0x0a0a2e)}, {0.5f, Hex(0x1a1452)}, {1, Hex(0x2a1a64)}});
    // One star for every 900 square pixels, so a 600 by 900 canvas gets 600.
    PaintStarrySky(c, 0, h, o.seed, int(w * h / 900));
    int bands = std::max(1, int(h / 700));
    for (int i = 0; i < bands; ++i)
        PaintAurora(c, h * (i + 0.35f) / bands, 50, o.seed + uint64_t(i));
    // Comes after the aurora so the moon lies on top of its light.
    if (o.busy > 0.2f) PaintMoon(c, {w * 0.8f, std::min(h * 0.15f, 190.f)}, 42);
    Rng rng(o.seed + 5);
    // Shooting stars: a bright head with a tail fading back up the sky.
    for (int i = 0; i < int(h / 500 * o.busy) + 1; ++i) {
        V2 head{PropX(rng, o, w), rng.Range(h * 0.25f, h - 60)};
        // The angle points up and to the left, so the star appears to fall towards the lower
        // right.
        V2 tail = head + Polar(rng.Range(60, 110), -kPi * rng.Range(0.78f, 0.9f));
        Sdf streak = Segment(tail, head, 1.6f);
        // LinearT is 0 at the tail and 1 at the head, so it serves directly as the opacity.
        Fill(
            c, streak, [&](V2 p) { return Hex(0xe8f0ff, Clamp01(LinearT(p, tail, head))); },
            BoxOf(tail, head, 6), Blend::Add);
        Sparkle(c, head, 8, Hex(0xffffff));
    }
}

}  // namespace

void PaintStarrySky(Canvas& c, float top, float bottom, uint64_t seed, int stars) {
    Rng rng(seed * 31 + 7);
    const float w = float(c.Width());
    for (int i = 0; i < stars; ++i) {
        V2 at{rng.Range(0, w), rng.Range(top, bottom)};
        float b = rng.Float();
        // About 3 stars in 100 become sparkles; these take extra draws, which shifts the stars
        // that follow.
        if (b > 0.97f) {
            Sparkle(c, at, rng.Range(5, 9), Hex(0xffffff, 0.9f), rng.Range(0, 0.3f));
        } else {
            // Squaring b keeps most stars small: b = 0.5 gives a radius of 0.875, and the largest
            // plain star is about 1.6.
            float r = 0.6f + 1.1f * b * b;
            Fill(c, Circle(at, r), Mix(Hex(0xa8c0ff), Hex(0xffffff), b).Faded(0.35f + 0.6f * b),
                 Bounds::Around(at, r + 1));
        }
    }
}

void PaintMoon(Canvas& c, V2 at, float r) {
    Glow(c, Circle(at, r), r * 3, Hex(0xfff4c0, 0.35f), Blend::Add);
    // The circle cut away sits up and to the right, which leaves a crescent lit on its lower left.
    // The glow above still uses the full disc.
    Sdf moon = Subtract(Circle(at, r), Circle(at + V2{r * 0.45f, -r * 0.2f}, r * 0.85f));
    Fill(
        c, moon,
        [&](V2 p) {
            float n = Noise(p / 6.f, 12);
            return Shade(
                Mix(Hex(0xfffbe8), Hex(0xffe6a0), RadialT(p, at - V2{r * 0.4f, 0}, r * 1.6f)),
                0.92f + 0.1f * n);
        },
        Bounds::Around(at, r + 2), Blend::Over, 2);
}

void PaintWorld(Canvas& c, World world, const SceneOptions& options) {
    // A value outside these four cases leaves the canvas untouched.
    switch (world) {
        case World::Reef:
            PaintReef(c, options);
            break;
        case World::Island:
            PaintIsland(c, options);
            break;
        case World::Sky:
            PaintSky(c, options);
            break;
        case World::Night:
            PaintNight(c, options);
            break;
    }
}

}  // namespace artgen
