// Effects: bursts, sparks, rings, explosions, the row/column lightning, glows, the time
// bonus clock, the selection and hint markers, and the red glow of a match round the
// board. (The cracked glass of a boss's attack is drawn with the bosses, in Boss.cpp.)
// Effects are mostly white and warm so the game can tint them with a jewel's colour.
#include <algorithm>
#include <cmath>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

// The edge glow's picture: how far outside the board its edge lies, and its slices.
constexpr float kEdgeGlowOut = 72;
constexpr int kEdgeGlowBorder = 120;

Canvas DrawCrash() {
    Canvas c(128, 128);
    const V2 o{64, 64};
    Rng rng(11);
    // Tapered rays of uneven length, brightest at the centre.
    for (int i = 0; i < 12; ++i) {
        float ang = 2 * kPi * i / 12 + rng.Range(-0.12f, 0.12f);
        float len = (i % 2 ? 36.f : 58.f) * rng.Range(0.85f, 1.0f);
        float w = i % 2 ? 4.f : 6.5f;
        Sdf ray = Polygon(
            {o + Polar(w, ang + kPi / 2), o + Polar(len, ang), o + Polar(w, ang - kPi / 2)});
        Fill(
            c, ray,
            [&](V2 p) {
                float t = Length(p - o) / len;
                return Mix(Hex(0xffffff, 0.95f), Hex(0xffd27a, 0.0f), SmoothStep(0.2f, 1.f, t));
            },
            Blend::Add, 2);
    }
    Glow(c, Circle(o, 6), 30, Hex(0xfff2c0, 0.8f), Blend::Add);
    Fill(c, Circle(o, 9), Hex(0xffffff));
    for (int i = 0; i < 7; ++i) {
        V2 at = o + Polar(rng.Range(26, 52), rng.Range(0, 2 * kPi));
        Sparkle(c, at, rng.Range(6, 11), Hex(0xffffff, 0.95f), rng.Range(0, 1));
    }
    return c;
}

Canvas DrawSpark() {
    Canvas c(64, 64);
    Glow(c, Circle({32, 32}, 2), 16, Hex(0xffffff, 0.55f), Blend::Add);
    Sparkle(c, {32, 32}, 30, Hex(0xffffff));
    Sparkle(c, {32, 32}, 14, Hex(0xffffff, 0.8f), kPi / 4);
    return c;
}

Canvas DrawRing() {
    Canvas c(128, 128);
    const V2 o{64, 64};
    c.Paint(
        [&](V2 p) {
            float r = Length(p - o);
            // A crisp leading edge with a soft wake behind it, like a pressure wave.
            float outer = Coverage(r - 60);
            float wake = SmoothStep(30, 58, r);
            float band = 1 - SmoothStep(0, 3, std::fabs(r - 56));
            float a = outer * std::max(wake * wake * 0.55f, band);
            return Mix(Hex(0xbfe8ff), Hex(0xffffff), band).Faded(a);
        },
        Blend::Over, 2);
    return c;
}

Canvas DrawBoom() {
    Canvas c(128, 128);
    const V2 o{64, 66};
    Rng rng(23);
    Glow(c, Circle(o, 30), 30, Hex(0xff8a20, 0.5f), Blend::Add);
    // Billows: noisy discs coloured from a white-hot core out to dark smoke.
    const Ramp fire = {{0, Hex(0xffffff)},
                       {0.25f, Hex(0xfff08a)},
                       {0.5f, Hex(0xffa126)},
                       {0.75f, Hex(0xe8401a)},
                       {1, Hex(0x5a1a2a)}};
    for (int i = 0; i < 11; ++i) {
        float dist = i == 0 ? 0 : rng.Range(14, 32);
        V2 at = o + Polar(dist, rng.Range(0, 2 * kPi));
        float r = i == 0 ? 34 : rng.Range(16, 24);
        uint32_t seed = 300 + uint32_t(i);
        Sdf puff = [=](V2 p) { return Length(p - at) - r * (0.85f + 0.3f * Noise(p / 7.f, seed)); };
        Fill(
            c, puff,
            [&](V2 p) {
                // Hotter towards the middle of the blast and of each puff.
                float puffCore = 1 - Clamp01(Length(p - at) / r);
                float t = Clamp01(Length(p - o) / 58 + 0.1f - 0.2f * puffCore);
                Rgba col = At(fire, t);
                V3 n = SlopeNormal(Normalize(p - at), 0.9f * Clamp01(Length(p - at) / r));
                return Shade(col, 0.85f + 0.3f * Dot(n, KeyLight()));
            },
            Bounds::Around(at, r * 1.2f), Blend::Over, 2);
    }
    Glow(c, Circle(o, 8), 24, Hex(0xffffe0, 0.9f), Blend::Add);
    for (int i = 0; i < 8; ++i) {
        float ang = rng.Range(0, 2 * kPi);
        V2 a = o + Polar(44, ang), b = o + Polar(60, ang);
        Fill(c, Segment(a, b, 1.6f), Hex(0xffe27a, 0.9f), Blend::Add);
    }
    return c;
}

// A jagged electric line from `a` to `b`, deterministic for a seed.
std::vector<V2> Zigzag(V2 a, V2 b, int steps, float jitter, uint64_t seed) {
    Rng rng(seed);
    V2 dir = b - a;
    V2 side = Normalize({-dir.y, dir.x});
    std::vector<V2> pts;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        float j = (i == 0 || i == steps) ? 0 : rng.Range(-jitter, jitter);
        pts.push_back(a + dir * t + side * j);
    }
    return pts;
}

void PaintElectric(Canvas& c, const std::vector<V2>& pts, float core, float glow) {
    Sdf line = Polyline(pts, core);
    Glow(c, line, glow, Hex(0x4aa0ff, 0.85f), Blend::Add);
    Glow(c, line, glow * 0.4f, Hex(0xa8e0ff, 0.9f), Blend::Add);
    Fill(c, line, Hex(0xffffff), Blend::Over);
}

Canvas DrawArrow() {
    Canvas c(256, 64);
    // The head leads at the right; the tail crackles out behind it.
    PaintElectric(c, Zigzag({8, 32}, {200, 32}, 14, 7, 5), 2.2f, 14);
    PaintElectric(c, Zigzag({40, 30}, {196, 34}, 9, 10, 6), 1.2f, 8);
    Sdf head = Offset(Polygon({{248, 32}, {198, 8}, {212, 32}, {198, 56}}), 1);
    Glow(c, head, 14, Hex(0x4aa0ff, 0.9f), Blend::Add);
    Fill(c, Offset(head, 2), Hex(0x0a2a7a, 0.8f));
    Fill(
        c, head,
        [](V2 p) { return Mix(Hex(0xffffff), Hex(0x8fd8ff), Clamp01(std::fabs(p.y - 32) / 22)); },
        Blend::Over, 2);
    // Fade the tail out towards the left.
    c.Paint([](V2 p) { return Rgba{0, 0, 0, 1 - SmoothStep(0, 90, p.x)}; }, Blend::Erase);
    return c;
}

Canvas DrawBolt() {
    Canvas c(64, 256);
    std::vector<V2> main = Zigzag({32, 4}, {32, 252}, 12, 12, 77);
    PaintElectric(c, main, 3.0f, 16);
    Rng rng(78);
    for (int i = 2; i < 11; i += 3) {
        V2 from = main[size_t(i)];
        V2 to = from + V2{rng.Range(-24, 24), rng.Range(18, 34)};
        PaintElectric(c, Zigzag(from, to, 4, 4, 90 + uint64_t(i)), 1.2f, 7);
    }
    return c;
}

Canvas DrawGlowSprite() {
    Canvas c(128, 128);
    c.Paint([](V2 p) {
        float r = Length(p - V2{64, 64}) / 62;
        float a = std::exp(-r * r * 4.5f) * (1 - SmoothStep(0.85f, 1.f, r));
        return Rgba{1, 1, 1, a};
    });
    return c;
}

Canvas DrawClockFx() {
    Canvas c(64, 64);
    Glow(c, Circle({32, 32}, 22), 9, Hex(0x9fe8ff, 0.6f), Blend::Add);
    PaintClock(c, {32, 32}, 24);
    return c;
}

Canvas DrawMiniStar() {
    Canvas c(48, 48);
    Glow(c, Star({24, 25}, 16, 8, 5), 7, Hex(0xffd040, 0.6f), Blend::Add);
    PaintFacetStar(c, {24, 25}, 18, 8.5f, Hex(0xa04a00), Hex(0xffc21a), Hex(0xfff4a8), 1.8f);
    return c;
}

Canvas DrawSelector() {
    Canvas c(128, 128);
    Sdf frame = Outline(Box({64, 64}, {57, 57}, 16), 4.5f);
    Glow(c, frame, 9, Hex(0xffe680, 0.8f), Blend::Add);
    Fill(c, Offset(frame, 1.5f), Hex(0x6a3a00, 0.7f));
    Fill(
        c, frame, [](V2 p) { return Mix(Hex(0xffffff), Hex(0xffd24a), Clamp01(p.y / 128)); },
        Blend::Over, 2);
    // Twinkles on the corners make the square read at a glance.
    for (int i = 0; i < 4; ++i)
        Sparkle(c, {i % 2 ? 118.f : 10.f, i / 2 ? 118.f : 10.f}, 12, Hex(0xffffff));
    return c;
}

// The glow behind a hinted jewel: a warm halo that is brightest just past the jewel's
// rim (the jewel hides the middle) with a fine bright ring, fading out over the gap to its
// neighbours.
Canvas DrawHint() {
    Canvas c(128, 128);
    c.Paint([](V2 p) {
        float r = Length(p - V2{64, 64});
        float halo = r < 34 ? 1 : std::exp(-std::pow((r - 34) / 16, 2.f));
        float ring = std::exp(-std::pow((r - 40) / 3.5f, 2.f));
        Rgba col = Mix(Hex(0xffe27a), Hex(0xff9a10), SmoothStep(32, 60, r));
        col = Mix(col, Hex(0xfffbe0), ring * 0.8f);
        float a = std::max(halo * 0.85f, ring) * (1 - SmoothStep(58, 64, r));
        return col.WithAlpha(a);
    });
    return c;
}

// The red flash of a match, as a glow round the board instead of a wash over it: a
// nine-slice whose middle is clear. The board's edge lies kEdgeGlowOut px inside the
// picture's edge; the glow is hottest on the frame, spills outward over the margins and
// reaches only a few pixels in, so the jewels stay as they are.
Canvas DrawEdgeGlow() {
    constexpr float out = kEdgeGlowOut;
    Canvas c(256, 256);
    Sdf edge = Box({128, 128}, {128 - out, 128 - out}, 10);
    c.Paint([&](V2 p) {
        float d = edge(p);  // > 0 outside the board
        float a = d < 0
                      ? std::exp(-(d / 9) * (d / 9))
                      : 0.7f * std::exp(-(d / 24) * (d / 24)) + 0.3f * (1 - SmoothStep(0, out, d));
        a *= 1 - SmoothStep(out - 22, out, d);
        Rgba col = Mix(Hex(0xffb08a), Hex(0xf01030), SmoothStep(-6, 30, d));
        return col.WithAlpha(0.9f * Clamp01(a));
    });
    return c;
}

}  // namespace

void AddEffectSprites(SpriteCatalog& catalog) {
    const SpriteMeta board = SpriteMeta::Board();
    catalog.Add("fx_crash", board, DrawCrash);
    catalog.Add("fx_spark", board, DrawSpark);
    catalog.Add("fx_ring", board, DrawRing);
    catalog.Add("fx_boom", board, DrawBoom);
    catalog.Add("fx_arrow", board, DrawArrow);
    catalog.Add("fx_bolt", board, DrawBolt);
    catalog.Add("fx_glow", board, DrawGlowSprite);
    catalog.Add("fx_clock", board, DrawClockFx);
    catalog.Add("fx_ministar", board, DrawMiniStar);
    catalog.Add("fx_selector", board, DrawSelector);
    catalog.Add("fx_hint", board, DrawHint);
    const int b = kEdgeGlowBorder;
    catalog.Add("fx_edge_glow", board.Border(b, b, b, b), DrawEdgeGlow);
}

}  // namespace artgen
