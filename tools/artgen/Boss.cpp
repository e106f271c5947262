// Art of the boss levels: the header with a window onto the boss's stage, the three
// stages seen through it (the crab's sunlit shallows come in layers that the game sets
// moving: sea, swaying kelp, bubbles and light rays), and the cracked-glass overlays of
// the boss's attack.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

// The top area of the play screen, in screen pixels: the header and the stages are
// drawn 1:1 over it.
constexpr int kTopW = 480, kTopH = 170;
// The window in the header: the boss stands on its floor, 135 px from the top of the screen.
const V2 kWindowCentre{240, 100};
const V2 kWindowHalf{68, 56};
constexpr float kWindowRadius = 22;
constexpr float kFloor = 138;  // where the stages' sea floor starts

Sdf WindowShape() {
    return Box(kWindowCentre, kWindowHalf, kWindowRadius);
}

const GlossStyle kGold{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 2.5f, 5, 0.45f, 0.4f};

// --- the header ---------------------------------------------------------------------------

// The play header of a boss level. Everything outside the window lines up with top_panel,
// so the two can be swapped without the score or the clock moving.
Canvas DrawTopPanelWindow() {
    Canvas c(kTopW, kTopH);
    PaintHeaderBand(c);

    // The window: a hole with a gold frame, its inner edge shaded so the stage sits back.
    const Sdf window = WindowShape();
    const Sdf frame = Subtract(Offset(window, 7), window);
    SoftShadow(c, Offset(window, 7), {0, 3}, 5, Hex(0x05041a, 0.5f));
    Fill(c, window, Hex(0xffffff), Blend::Erase);
    GlossyBody(c, frame, kWindowCentre.y - kWindowHalf.y - 7, kWindowCentre.y + kWindowHalf.y + 7,
               kGold);
    // Rivets round the frame.
    for (int i = 0; i < 4; ++i) {
        V2 at = kWindowCentre + V2{(i % 2 ? 1.f : -1.f) * (kWindowHalf.x - 8),
                                   (i / 2 ? 1.f : -1.f) * (kWindowHalf.y - 8)};
        at = at + Normalize(at - kWindowCentre) * 13.f;
        Fill(c, Circle(at, 3.2f), Hex(0x7a4a10), Bounds::Around(at, 5));
        Fill(c, Circle(at - V2{0.8f, 0.8f}, 1.6f), Hex(0xfff6c8), Bounds::Around(at, 5));
    }
    Fill(
        c, window,
        [&](V2 p) {
            float d = -window(p);
            float top = Clamp01((kWindowCentre.y - p.y) / kWindowHalf.y);
            float a = 0.6f * (1 - SmoothStep(0, 12 + 8 * top, d)) * (0.55f + 0.45f * top);
            return Hex(0x02041a, a);
        },
        Blend::Over, 2);
    // A faint reflection on the glass, upper left.
    Fill(
        c, Intersect(window, Segment({188, 120}, {236, 40}, 9)),
        [](V2 p) { return Hex(0xffffff, 0.07f + 0.05f * Clamp01((120 - p.y) / 80)); }, Blend::Over,
        2);

    Rng rng(55);
    for (int i = 0; i < 10; ++i) {
        V2 at{rng.Range(10, 470), rng.Range(8, 40)};
        if (std::fabs(at.x - 240) < 80) continue;
        Sparkle(c, at, rng.Range(3, 6), Hex(0xffffff, 0.6f));
    }
    return c;
}

// --- the stages ---------------------------------------------------------------------------

// Water lit from above: a vertical ramp with moving-looking caustic threads near the top.
void PaintWater(Canvas& c, Rgba top, Rgba bottom, float caustics, uint32_t seed) {
    c.Paint([=](V2 p) {
        float t = Clamp01(p.y / kTopH);
        Rgba col = Mix(top, bottom, t);
        float n = Fbm(V2{p.x / 34, p.y / 16}, seed, 3);
        float thread = 1 - SmoothStep(0, 0.045f, std::fabs(n - 0.5f));
        return AddLight(col, Rgba{1, 1, 1, 1}, thread * caustics * (1 - t));
    });
}

// A sea floor whose top edge rolls gently, with grains of a darker shade.
void PaintFloor(Canvas& c, float top, Rgba light, Rgba dark, uint32_t seed) {
    Sdf floor = [=](V2 p) {
        return top + 3 * std::sin(p.x / 23 + 1) + 2 * std::sin(p.x / 9) - p.y;
    };
    Fill(
        c, floor,
        [=](V2 p) {
            float t = Clamp01((p.y - top) / 30);
            Rgba col = Mix(light, dark, t);
            float grain = Noise(p * 0.45f, seed);
            return Shade(col, 0.92f + 0.16f * grain);
        },
        Blend::Over, 2);
    // A lit lip along the top edge.
    Fill(c, Subtract(floor, Translate(floor, {0, 2.5f})), Hex(0xffffff, 0.25f), Blend::Atop);
}

// A rock: a lumpy dark blob, lit on its upper left.
void PaintRock(Canvas& c, V2 at, float rx, float ry, Rgba body, uint32_t seed) {
    Sdf rock = [=](V2 p) {
        V2 d = (p - at) / V2{rx, ry};
        float ang = std::atan2(d.y, d.x);
        float bump = 0.08f * std::sin(ang * 3 + float(seed)) + 0.05f * std::sin(ang * 7 + 2);
        return (Length(d) - 1 - bump) * std::min(rx, ry);
    };
    Fill(
        c, rock,
        [=](V2 p) {
            float lit = Clamp01(LinearT(p, at + V2{-rx, -ry}, at + V2{rx, ry}));
            return Mix(Shade(body, 1.35f), Shade(body, 0.7f), lit);
        },
        Bounds::Around(at, std::max(rx, ry) * 1.3f), Blend::Over, 2);
}

void PaintStarfish(Canvas& c, V2 at, float r, float radians) {
    Sdf star = Offset(Star(at, r, r * 0.42f, 5, radians), 1.5f);
    Fill(c, Offset(star, 1.5f), Hex(0x7a2a10), Bounds::Around(at, r + 4));
    Fill(
        c, star, [=](V2 p) { return Mix(Hex(0xffa060), Hex(0xe0502a), RadialT(p, at, r)); },
        Bounds::Around(at, r + 4), Blend::Over, 2);
    for (int i = 0; i < 5; ++i) {
        V2 dot = at + Polar(r * 0.45f, radians - kPi / 2 + i * 2 * kPi / 5);
        Fill(c, Circle(dot, 1.2f), Hex(0xffe0b0), Bounds::Around(dot, 3));
    }
}

void PaintShell(Canvas& c, V2 at, float r) {
    Sdf shell =
        Intersect(Circle(at + V2{0, r * 0.35f}, r), [=](V2 p) { return p.y - at.y - r * 0.5f; });
    Fill(c, Offset(shell, 1.5f), Hex(0x8a5a4a), Bounds::Around(at, r + 4));
    Fill(c, shell, Hex(0xffe4d6), Bounds::Around(at, r + 4));
    for (int i = -2; i <= 2; ++i) {
        V2 tip = at + Polar(r * 1.25f, -kPi / 2 + i * 0.42f) + V2{0, r * 0.35f};
        Fill(c, Intersect(shell, Segment(at + V2{0, r * 0.5f}, tip, 0.8f)), Hex(0xd8a090),
             Bounds::Around(at, r + 4));
    }
}

// One branching coral: a trunk that forks twice, tips rounded.
void PaintCoral(Canvas& c, V2 base, float height, Rgba colour, uint32_t seed) {
    Rng rng(seed);
    std::vector<Sdf> parts;
    struct Branch {
        V2 from;
        float angle, length, radius;
        int depth;
    };
    std::vector<Branch> todo{{base, -kPi / 2, height * 0.45f, height * 0.09f, 0}};
    while (!todo.empty()) {
        Branch b = todo.back();
        todo.pop_back();
        V2 to = b.from + Polar(b.length, b.angle);
        parts.push_back(Segment(b.from, to, b.radius));
        if (b.depth < 2) {
            for (float side : {-1.f, 1.f}) {
                todo.push_back({to, b.angle + side * rng.Range(0.35f, 0.6f), b.length * 0.7f,
                                b.radius * 0.8f, b.depth + 1});
            }
        }
    }
    Sdf coral = Union(parts);
    Bounds box = Bounds::Around(base - V2{0, height * 0.55f}, height * 0.75f);
    Fill(c, Offset(coral, 1.5f), Shade(colour, 0.45f), box);
    Fill(
        c, coral,
        [=](V2 p) {
            return Mix(Shade(colour, 1.2f), Shade(colour, 0.8f),
                       Clamp01((p.x - base.x) / height + 0.5f));
        },
        box, Blend::Over, 2);
}

// A brain coral: a dome with wandering grooves.
void PaintDome(Canvas& c, V2 base, float r, Rgba colour) {
    Sdf dome = Intersect(Ellipse(base, r, r * 0.75f), [=](V2 p) { return p.y - base.y; });
    Bounds box = Bounds::Around(base, r + 3);
    Fill(c, Offset(dome, 1.5f), Shade(colour, 0.45f), box);
    Fill(
        c, dome,
        [=](V2 p) {
            float lit = Clamp01(LinearT(p, base + V2{-r, -r}, base + V2{r, 0}));
            float groove = std::sin(Fbm(p / 7.f, 77, 2) * 28);
            Rgba col = Mix(Shade(colour, 1.25f), Shade(colour, 0.8f), lit);
            return Shade(col, 0.85f + 0.15f * groove);
        },
        box, Blend::Over, 2);
}

// A sea fan: a fine lattice spread on a short stem, half seen through the water.
void PaintFan(Canvas& c, V2 base, float r, Rgba colour) {
    std::vector<Sdf> ribs;
    for (int i = 0; i < 9; ++i) {
        float ang = -kPi * (0.15f + 0.7f * i / 8);
        ribs.push_back(Segment(base, base + Polar(r * (0.85f + 0.15f * (i % 2)), ang), 1.3f));
    }
    for (int k = 1; k <= 3; ++k)
        ribs.push_back(Arc(base, r * k / 3.6f, 1.1f, -kPi * 0.85f, -kPi * 0.15f));
    Fill(c, Union(ribs), colour, Bounds::Around(base, r + 3));
}

void PaintBubbles(Canvas& c, Rng& rng, int count, V2 lo, V2 hi) {
    for (int i = 0; i < count; ++i) {
        V2 at{rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y)};
        float r = rng.Range(1.5f, 3.5f);
        Fill(c, Outline(Circle(at, r), 0.9f), Hex(0xe8ffff, 0.55f), Bounds::Around(at, r + 2));
        Fill(c, Circle(at - V2{r * 0.35f, r * 0.35f}, r * 0.3f), Hex(0xffffff, 0.7f),
             Bounds::Around(at, r + 2));
    }
}

// The stages show through the header's window; below the header's wavy lower edge,
// beside the window, the play background shows instead.
void ClearBelowHeader(Canvas& c) {
    Sdf below = [](V2 p) { return HeaderEdgeY(p.x) - 3 - p.y; };
    Fill(c, Subtract(below, Offset(WindowShape(), 4)), Hex(0xffffff), Blend::Erase);
}

// The crab's sunlit shallows: the still part under the moving kelp, bubbles and rays.
Canvas DrawStageShallows() {
    Canvas c(kTopW, kTopH);
    PaintWater(c, Hex(0x86e4ec), Hex(0x2b92bc), 0.35f, 301);
    // Far dunes and rocks, pale with distance.
    PaintRock(c, {120, 140}, 70, 26, Hex(0x4aa6c0), 1);
    PaintRock(c, {360, 142}, 80, 24, Hex(0x4aa6c0), 2);
    PaintRock(c, {178, 136}, 22, 14, Hex(0x3c8fb0), 3);
    PaintRock(c, {304, 138}, 18, 11, Hex(0x3c8fb0), 4);
    PaintFloor(c, kFloor, Hex(0xf7e2a8), Hex(0xc9a15e), 302);
    Rng rng(303);
    for (int i = 0; i < 40; ++i) {
        V2 at{rng.Range(0, kTopW), rng.Range(kFloor + 6, kTopH)};
        float r = rng.Range(0.8f, 2.2f);
        Fill(c, Ellipse(at, r * 1.4f, r), Hex(0xa07a48, 0.6f), Bounds::Around(at, r * 2));
    }
    PaintStarfish(c, {192, 151}, 9, 0.3f);
    PaintShell(c, {290, 148}, 7);
    PaintStarfish(c, {430, 156}, 10, -0.2f);
    PaintShell(c, {52, 152}, 8);
    ClearBelowHeader(c);
    return c;
}

// A kelp strand growing from its foot: a wavy ribbon with leaves, for swaying.
Canvas DrawKelp() {
    Canvas c(48, 128);
    std::vector<Sdf> parts;
    V2 prev{24, 124};
    for (int i = 1; i <= 14; ++i) {
        float t = i / 14.f;
        V2 pt{24 + 7 * std::sin(t * 6), 124 - t * 116};
        parts.push_back(Segment(prev, pt, Lerp(3.5f, 2, t)));
        if (i % 3 == 0) {
            float side = (i / 3) % 2 ? 1.f : -1.f;
            Sdf leaf = Transform(Ellipse(pt + V2{side * 9, 0}, 9, 3.5f), pt, 1, side * -0.5f);
            parts.push_back(leaf);
        }
        prev = pt;
    }
    Sdf kelp = Union(parts);
    Fill(c, Offset(kelp, 1.5f), Hex(0x14502a));
    Fill(
        c, kelp, [](V2 p) { return Mix(Hex(0x9ae05a), Hex(0x2f9a3e), Clamp01(p.x / 48 + 0.2f)); },
        Blend::Over, 2);
    return c;
}

Canvas DrawBubble() {
    Canvas c(24, 24);
    const V2 o{12, 12};
    Fill(c, Circle(o, 9), Hex(0xc8f8ff, 0.18f));
    Fill(c, Outline(Circle(o, 9), 1.6f), Hex(0xf0ffff, 0.8f));
    Fill(c, Ellipse(o - V2{3.5f, 3.5f}, 2.6f, 1.8f), Hex(0xffffff, 0.95f));
    return c;
}

// Sunbeams slanting down through the water, brightest at the top.
Canvas DrawRays() {
    Canvas c(240, kTopH);
    const float xs[] = {40, 92, 130, 176, 214};
    const float ws[] = {14, 22, 10, 18, 12};
    for (int i = 0; i < 5; ++i) {
        V2 top{xs[i], -4}, bottom{xs[i] - 50, float(kTopH) + 4};
        Sdf beam = Polygon({top - V2{ws[i] * 0.5f, 0}, top + V2{ws[i] * 0.5f, 0},
                            bottom + V2{ws[i], 0}, bottom - V2{ws[i], 0}});
        Fill(
            c, beam, [](V2 p) { return Hex(0xfffbe0, 0.3f * (1 - Clamp01(p.y / kTopH))); },
            Blend::Add, 2);
    }
    c.Blur(3);
    return c;
}

// The pufferfish's coral reef.
Canvas DrawStageReef() {
    Canvas c(kTopW, kTopH);
    PaintWater(c, Hex(0x4cc0e8), Hex(0x175aa0), 0.25f, 311);
    // Distant fish, a school swimming right.
    Rng rng(312);
    for (int i = 0; i < 14; ++i) {
        V2 at{rng.Range(150, 330), rng.Range(54, 96)};
        Sdf fish = Union(Ellipse(at, 4.5f, 2),
                         Polygon({at - V2{3.5f, 0}, at - V2{8, 2.5f}, at - V2{8, -2.5f}}));
        Fill(c, fish, Hex(0x0e3a78, 0.45f), Bounds::Around(at, 10));
    }
    PaintFan(c, {206, 140}, 40, Hex(0x9a5ad0, 0.55f));
    PaintFan(c, {420, 142}, 46, Hex(0x9a5ad0, 0.5f));
    PaintFloor(c, kFloor + 2, Hex(0xf5d6c0), Hex(0xc0907a), 313);
    PaintCoral(c, {184, 154}, 54, Hex(0xff6a8a), 314);
    PaintDome(c, {300, 154}, 20, Hex(0xffb640));
    PaintCoral(c, {60, 158}, 70, Hex(0xff8a50), 315);
    PaintDome(c, {110, 160}, 26, Hex(0x9ad05a));
    PaintCoral(c, {372, 160}, 62, Hex(0xff6a8a), 316);
    PaintDome(c, {452, 158}, 24, Hex(0xffb640));
    PaintBubbles(c, rng, 10, {160, 50}, {320, 130});
    ClearBelowHeader(c);
    return c;
}

// The octopus's deep cave: dark water, rock walls and glowing plankton.
Canvas DrawStageDeep() {
    Canvas c(kTopW, kTopH);
    PaintWater(c, Hex(0x24307a), Hex(0x0a0a30), 0.12f, 321);
    // A pale shaft of light from far above, where the cave opens.
    Fill(
        c, Polygon({{222, -2}, {262, -2}, {290, 170}, {196, 170}}),
        [](V2 p) { return Hex(0x8fa8ff, 0.16f * (1 - Clamp01(p.y / 170))); }, Blend::Add, 2);
    const Rgba rock = Hex(0x2a2650);
    PaintRock(c, {150, 92}, 44, 90, rock, 5);
    PaintRock(c, {330, 96}, 46, 86, rock, 6);
    PaintRock(c, {40, 80}, 70, 100, Shade(rock, 0.8f), 7);
    PaintRock(c, {440, 84}, 70, 100, Shade(rock, 0.8f), 8);
    PaintFloor(c, kFloor, Hex(0x4a4070), Hex(0x1c1838), 322);
    PaintRock(c, {196, 150}, 16, 9, Hex(0x3a3468), 9);
    PaintRock(c, {292, 152}, 20, 10, Hex(0x3a3468), 10);
    // Glowing anemones at the foot of the walls.
    for (V2 at : {V2{186, 146}, V2{300, 148}, V2{90, 156}, V2{400, 156}}) {
        for (int k = 0; k < 7; ++k) {
            float ang = -kPi * (0.2f + 0.6f * k / 6);
            Fill(c, Segment(at, at + Polar(9, ang), 1.4f), Hex(0xff7ad8), Bounds::Around(at, 12));
        }
        Glow(c, Circle(at - V2{0, 4}, 3), 12, Hex(0xff60d0, 0.35f), Blend::Add);
    }
    Rng rng(323);
    for (int i = 0; i < 46; ++i) {
        V2 at{rng.Range(0, kTopW), rng.Range(10, 150)};
        float r = rng.Range(0.8f, 1.8f);
        Rgba glow = i % 3 ? Hex(0x6af0ff, 0.8f) : Hex(0xc8a0ff, 0.8f);
        Glow(c, Circle(at, r), 4, glow.Faded(0.5f), Blend::Add);
        Fill(c, Circle(at, r * 0.6f), Hex(0xffffff, 0.8f), Bounds::Around(at, 3));
    }
    ClearBelowHeader(c);
    return c;
}

// --- cracked glass ------------------------------------------------------------------------

struct CrackLook {
    V2 hit;  // the point of impact, screen pixels
    uint64_t seed;
    int rays;
    int rings;
    float shards;  // how much of the centre has flaked into bright shards, 0..1
};

// The glass stays broken at the edges of the screen but thins out to a faint web over
// the board (420 x 540 px under the header on the reference screen, a little smaller on
// taller phones), so the jewels can still be read through the 0.8 s of an attack.
void SpareTheBoard(Canvas& c) {
    Sdf board = Box({240, 440}, {190, 250}, 30);
    c.Paint(
        [&](V2 p) {
            float keep = Lerp(0.3f, 1, SmoothStep(-50, 20, board(p)));
            return Rgba{0, 0, 0, 1 - keep};
        },
        Blend::Erase);
}

// Rays from the point of impact joined by rings of short cracks, a few glinting shards
// and a milky bruise where the glass took the blow. The blow lands off the board: on the
// header, in a side margin or on the bottom strip.
Canvas DrawCrack(const CrackLook& look) {
    Canvas c(480, 800);
    Rng rng(look.seed);
    std::vector<std::vector<V2>> rayPts;
    for (int i = 0; i < look.rays; ++i) {
        float ang = 2 * kPi * i / look.rays + rng.Range(-0.2f, 0.2f);
        std::vector<V2> pts{look.hit};
        float r = 0;
        while (r < 950) {
            r += rng.Range(26, 75);
            ang += rng.Range(-0.08f, 0.08f);
            pts.push_back(look.hit + Polar(r, ang));
        }
        rayPts.push_back(pts);
    }
    std::vector<std::vector<V2>> lines = rayPts;
    for (int ring = 1; ring <= look.rings; ++ring) {
        for (int i = 0; i < look.rays; ++i) {
            if (rng.Float() < 0.25f + 0.1f * ring) continue;
            const auto& a = rayPts[size_t(i)];
            const auto& b = rayPts[size_t((i + 1) % look.rays)];
            size_t k = std::min({size_t(ring), a.size() - 1, b.size() - 1});
            V2 mid = (a[k] + b[k]) * 0.5f;
            V2 bend = look.hit +
                      Normalize(mid - look.hit) * (Length(mid - look.hit) * rng.Range(0.85f, 1.0f));
            lines.push_back({a[k], bend, b[k]});
        }
    }
    for (int i = 0; i < 26; ++i) {
        float ang = rng.Range(0, 2 * kPi);
        V2 a = look.hit + Polar(rng.Range(3, 24), ang);
        lines.push_back({a, a + Polar(rng.Range(8, 34), ang + rng.Range(-0.4f, 0.4f))});
    }
    // The bruise, then the shards between the first ring of cracks.
    Fill(c, Circle(look.hit, 70), [&](V2 p) {
        return Hex(0xe8f4ff, 0.22f * (1 - SmoothStep(0, 70, Length(p - look.hit))));
    });
    for (int i = 0; i < look.rays; ++i) {
        if (rng.Float() > look.shards) continue;
        const auto& a = rayPts[size_t(i)];
        const auto& b = rayPts[size_t((i + 1) % look.rays)];
        if (a.size() < 2 || b.size() < 2) continue;
        Sdf shard = Polygon({look.hit, a[1], b[1]});
        float tone = rng.Range(0.08f, 0.2f);
        Fill(c, shard, [&, tone](V2 p) {
            float t = Clamp01(Length(p - look.hit) / 80);
            return Hex(0xffffff, tone * (1 - 0.6f * t));
        });
    }
    Canvas dark(480, 800), light(480, 800);
    for (const auto& l : lines) {
        Sdf crack = Polyline(l, 0.95f);
        Fill(dark, Translate(crack, {1.3f, 1.3f}), Hex(0x101830, 0.55f));
        Fill(light, crack, Hex(0xffffff, 0.92f));
    }
    c.Draw(dark);
    c.Draw(light);
    Glow(c, Circle(look.hit, 7), 44, Hex(0xffffff, 0.4f), Blend::Over);
    SpareTheBoard(c);
    return c;
}

}  // namespace

void AddBossSprites(SpriteCatalog& catalog) {
    const SpriteMeta screen = SpriteMeta::Screen();
    catalog.Add("top_panel_window", screen, DrawTopPanelWindow);
    catalog.Add("boss_stage0", screen, DrawStageShallows);
    catalog.Add("boss_stage1", screen, DrawStageReef);
    catalog.Add("boss_stage2", screen, DrawStageDeep);
    catalog.Add("boss_kelp", screen.Pivot(0.5f, 0.03f), DrawKelp);
    catalog.Add("boss_bubble", screen, DrawBubble);
    catalog.Add("boss_rays", screen.Pivot(0.5f, 1), DrawRays);
    const CrackLook cracks[] = {
        {{44, 118}, 2024, 16, 4, 0.45f},
        {{452, 142}, 71, 15, 4, 0.5f},
        {{14, 560}, 72, 17, 5, 0.35f},
        {{440, 768}, 73, 14, 3, 0.6f},
    };
    for (int i = 0; i < 4; ++i) {
        const CrackLook look = cracks[i];
        catalog.Add("fx_glass_crack" + (i ? std::to_string(i) : std::string()), screen,
                    [look] { return DrawCrack(look); });
    }
}

}  // namespace artgen
