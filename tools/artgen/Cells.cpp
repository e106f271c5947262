// Board cells: the plain tile, the layered tiles that need clearing, the lock and ice
// overlays, and the gold frame pieces that outline the board (README.md explains how the
// frame pieces line up).
#include <algorithm>
#include <cmath>
#include <string>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

constexpr int kCell = 128;
const V2 kMid{64, 64};

// The plain tile is nearly opaque and meets its neighbours with only a hairline between
// them, so the background's pictures (weed, rocks, creatures) never show through the board
// and every jewel stands on the same calm ground.
Canvas DrawPlainCell() {
    Canvas c(kCell, kCell);
    Sdf tile = Box(kMid, {63, 63}, 5);
    Fill(
        c, tile,
        [&](V2 p) {
            float t = p.y / kCell;
            Rgba col = Mix(Hex(0x1c2768, 0.96f), Hex(0x0e1246, 0.97f), t);
            // A soft lit rim on the top edge and a darker one below give the tile some depth;
            // the middle is a little lighter so the jewel sits in a gentle hollow of light.
            float d = -tile(p);
            float rim = 1 - SmoothStep(0.f, 4.f, d);
            float hollow = 1 - SmoothStep(10, 62, Length(p - kMid));
            col = AddLight(col, Hex(0x3a4cb0), 0.18f * hollow);
            Rgba edge = Mix(Hex(0x6070e8, 0.9f), Hex(0x04061e, 0.95f), SmoothStep(40, 88, p.y));
            return Over(edge.Faded(rim), col);
        },
        Blend::Over, 2);
    return c;
}

struct Layer {
    Rgba top, bottom, edge;
};

// A layered tile: `layers` stacked slabs, each inset a little from the one under it, so
// the number of hits left shows at the tile's margin even with a jewel on top.
Canvas DrawLayeredCell(int layers) {
    static const Layer kLayers[3] = {
        {Hex(0x3fd6c8), Hex(0x138c9a), Hex(0x063c4e)},  // sea-glass
        {Hex(0xffb27a), Hex(0xe8603e), Hex(0x6e1e18)},  // coral
        {Hex(0xffe27a), Hex(0xffa62a), Hex(0x7a3a08)},  // sun-gold
    };
    Canvas c(kCell, kCell);
    SoftShadow(c, Box(kMid, {60, 60}, 14), {0, 3}, 3, Hex(0x02031a, 0.5f));
    for (int i = 0; i < layers; ++i) {
        const Layer& l = kLayers[std::min(layers - 1, 2)];
        float inset = 3.f + i * 7.f;
        float shade = 0.78f + 0.11f * i;
        Sdf slab = Box(kMid, {61 - inset, 61 - inset}, 14 - i * 2.f);
        if (i > 0) SoftShadow(c, slab, {0, 2.5f}, 2.5f, Hex(0x000000, 0.35f));
        GlossStyle style{Shade(l.top, shade), Shade(l.bottom, shade), l.edge, 2, 6, 0.22f, 0.35f};
        GlossyBody(c, slab, inset, kCell - inset, style);
    }
    // Grain: speckles of darker and paler sand so the slabs read as something solid.
    Rng rng(1000 + layers);
    Canvas grain(kCell, kCell);
    for (int i = 0; i < 90; ++i) {
        V2 at{rng.Range(8, 120), rng.Range(8, 120)};
        float r = rng.Range(0.8f, 2.0f);
        bool pale = rng.Float() < 0.5f;
        Fill(grain, Circle(at, r), pale ? Hex(0xffffff, 0.22f) : Hex(0x3a1a10, 0.18f),
             Bounds::Around(at, r));
    }
    c.Draw(grain, Blend::Atop);
    if (layers == 3) {
        Sparkle(c, {28, 26}, 10, Hex(0xffffff, 0.9f));
        Sparkle(c, {104, 100}, 7, Hex(0xffffff, 0.8f));
    }
    return c;
}

// Chain link seen face on (a ring) or edge on (a bar), steel lit from the upper left.
void PaintChain(Canvas& c, V2 from, V2 to) {
    V2 dir = Normalize(to - from);
    float len = Length(to - from);
    float angle = std::atan2(dir.y, dir.x);
    const float step = 15;
    int links = int(len / step);
    Canvas chain(kCell, kCell);
    for (int i = 0; i <= links; ++i) {
        V2 at = from + dir * (i * step);
        Sdf link = i % 2 == 0 ? Outline(Transform(Box(at, {11, 6.5f}, 6.5f), at, 1, angle), 3.6f)
                              : Transform(Box(at, {10, 2.6f}, 2.6f), at, 1, angle);
        Fill(chain, Offset(link, 1.6f), Hex(0x121830), Bounds::Around(at, 16));
        Fill(
            chain, link,
            [&](V2 p) {
                V3 n = SlopeNormal(Gradient(Offset(link, 2), p), 0.8f);
                float k = Clamp01(Dot(n, KeyLight()));
                Rgba col = Mix(Hex(0x5a6a8a), Hex(0xf0f6ff), k);
                return AddLight(col, Rgba{1, 1, 1, 1}, Specular(n, 30) * 0.6f);
            },
            Bounds::Around(at, 16), Blend::Over, 2);
    }
    DrawWithShadow(c, chain, {0, 3}, 4, Hex(0x000010, 0.45f));
}

void PaintPadlock(Canvas& c, V2 o, float s) {
    Sdf shackle = Arc(o + V2{0, -s * 0.32f}, s * 0.42f, s * 0.16f, kPi, 2 * kPi);
    Sdf legs = Union(Segment(o + V2{-s * 0.42f, -s * 0.32f}, o + V2{-s * 0.42f, 0}, s * 0.08f),
                     Segment(o + V2{s * 0.42f, -s * 0.32f}, o + V2{s * 0.42f, 0}, s * 0.08f));
    Sdf loop = Union(shackle, legs);
    Sdf body = Box(o + V2{0, s * 0.28f}, {s * 0.62f, s * 0.46f}, s * 0.16f);
    SoftShadow(c, Union(loop, body), {0, 4}, 4, Hex(0x000010, 0.5f));
    Fill(c, Offset(loop, 1.8f), Hex(0x141a30));
    Fill(
        c, loop,
        [&](V2 p) {
            V3 n = SlopeNormal(Gradient(Offset(loop, 3), p), 0.9f);
            return Mix(Hex(0x7888a8), Hex(0xf4f8ff), Clamp01(Dot(n, KeyLight())));
        },
        Blend::Over, 2);
    GlossStyle gold{Hex(0xffe070), Hex(0xd88a10), Hex(0x5a2a00), 2.2f, s * 0.14f, 0.5f, 0.45f};
    GlossyBody(c, body, o.y - s * 0.18f, o.y + s * 0.74f, gold);
    V2 k = o + V2{0, s * 0.24f};
    Sdf hole = Union(Circle(k, s * 0.11f),
                     Polygon({k + V2{-s * 0.06f, 0}, k + V2{s * 0.06f, 0},
                              k + V2{s * 0.09f, s * 0.26f}, k + V2{-s * 0.09f, s * 0.26f}}));
    Fill(c, hole, Hex(0x3a1a00));
}

Canvas DrawLock() {
    Canvas c(kCell, kCell);
    PaintChain(c, {10, 14}, {118, 122});
    PaintChain(c, {118, 14}, {10, 122});
    PaintPadlock(c, {64, 66}, 46);
    return c;
}

// Ice over a jewel: clear in the middle with a pale blue cast, white frost growing in
// from the edges, a bevelled glassy rim lit from the upper left, two bright reflections
// across the face and a few hairline fractures. Nothing about it is a slab: the jewel
// under it shows whole.
Canvas DrawIce() {
    Canvas c(kCell, kCell);
    Sdf block = Box(kMid, {61, 61}, 10);
    c.Paint(
        [&](V2 p) {
            float d = block(p);
            if (d > 1) return Rgba{};
            float depth = -d;
            // Clear ice: a pale blue cast that deepens a little towards the lower right.
            Rgba col = Mix(Hex(0xd8f4ff), Hex(0x84c8ff), Clamp01((p.x + p.y) / 256));
            float a = 0.34f;
            // Frost: feathery white crystals from the edge inwards, ragged by two noises.
            float n = Fbm(p / 9.f, 91, 5);
            float reach = 5 + 22 * n * n;
            float frost = (1 - SmoothStep(reach * 0.5f, reach, depth)) * (0.75f + 0.25f * n);
            col = Mix(col, Hex(0xffffff), frost);
            a = std::max(a, 0.95f * frost);
            // The bevel of a block: bright along the top and left, deep blue along the
            // bottom and right.
            if (depth < 8) {
                V2 out = Gradient(block, p);
                float lit = Clamp01(-(out.x + out.y) * 0.7071f);  // up-left facing edges
                float k = 1 - depth / 8;
                col =
                    Mix(col, lit > 0.01f ? Hex(0xffffff) : Hex(0x3a8ed8), k * (0.5f + 0.5f * lit));
                a = std::max(a, k * (lit > 0.01f ? 0.9f : 0.7f));
            }
            // Two reflections across the face, as on a polished block.
            float u = (p.x + p.y) / std::sqrt(2.f);
            float streak = (1 - SmoothStep(6, 10, std::fabs(u - 44))) * 0.7f +
                           (1 - SmoothStep(1.5f, 3.5f, std::fabs(u - 62))) * 0.55f;
            streak *= SmoothStep(0, 16, depth);
            col = Mix(col, Hex(0xffffff), streak);
            a = std::max(a, streak);
            col.a = a * Coverage(d);
            return col;
        },
        Blend::Over, 2);
    Fill(c, Outline(block, 1.2f), Hex(0xf4fcff, 0.95f));
    Fill(c, Outline(Offset(block, -2.4f), 0.8f), Hex(0x4aa0d8, 0.5f));
    // Hairline fractures: bright lines with a faint blue shadow.
    Rng rng(4242);
    for (int i = 0; i < 3; ++i) {
        V2 at{rng.Range(30, 98), rng.Range(30, 98)};
        std::vector<V2> pts{at};
        float ang = rng.Range(0, 2 * kPi);
        for (int k = 0; k < 4; ++k) {
            ang += rng.Range(-0.7f, 0.7f);
            pts.push_back(pts.back() + Polar(rng.Range(6, 11), ang));
        }
        Fill(c, Translate(Polyline(pts, 0.9f), {0.8f, 0.8f}), Hex(0x3a8ac0, 0.3f));
        Fill(c, Polyline(pts, 0.6f), Hex(0xffffff, 0.85f));
    }
    Sparkle(c, {24, 22}, 14, Hex(0xffffff, 0.95f));
    Sparkle(c, {102, 98}, 8, Hex(0xffffff, 0.75f));
    return c;
}

// --- the board frame -------------------------------------------------------------------

constexpr float kHalfBand = 8;  // the frame is 16 px wide, centred on the cell edge

// Colour of the frame at `t` px in from its outer (hole-side) edge, on a part whose
// outward normal is `out`: dark edge, a rounded gold bead, a dark groove, a pale lip.
Rgba FrameColour(float t, V2 out) {
    if (t < 2) return Hex(0x0a0826);
    if (t < 12.5f) {
        float u = (t - 2) / 10.5f;
        float slope = 1.6f * std::cos(u * kPi);
        V3 n = Normalize3(V3{out.x * slope, out.y * slope, 1});
        float k = Clamp01(Dot(n, KeyLight()));
        Rgba col = At(
            {{0, Hex(0x6a3004)}, {0.45f, Hex(0xd48a18)}, {0.8f, Hex(0xffd35a)}, {1, Hex(0xfff6c8)}},
            k);
        return AddLight(col, Rgba{1, 1, 1, 1}, Specular(n, 50) * 0.6f);
    }
    if (t < 14.2f) return Hex(0x1a0c30);
    return Hex(0x7fe8ff);
}

float QuadrantOutside(V2 q) {  // distance outside the region q.x <= 0, q.y <= 0
    V2 out{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Length(out) + std::min(std::max(q.x, q.y), 0.f);
}

struct FramePiece {
    const char* name;
    V2 shift;  // where the sprite sits relative to the cell, in px (±8 or 0 per axis)
    // Distance from the board's outline, positive outside the board, in cell coordinates
    // (the cell spans 0..128 in x and y, y down).
    Sdf boardSdf;
    bool cornerOnly;  // corner pieces draw only the 16 × 16 square around their corner
    V2 corner;        // that corner, cell coordinates
};

Canvas DrawFramePiece(const FramePiece& piece) {
    Canvas c(kCell, kCell);
    c.Paint(
        [&](V2 sp) {
            V2 p = sp + piece.shift;
            if (piece.cornerOnly && (std::fabs(p.x - piece.corner.x) > kHalfBand ||
                                     std::fabs(p.y - piece.corner.y) > kHalfBand))
                return Rgba{};
            float sd = piece.boardSdf(p);
            float t = kHalfBand - sd;
            if (t < -1 || t > 2 * kHalfBand + 1) return Rgba{};
            V2 out = Gradient(piece.boardSdf, p);
            Rgba col = FrameColour(std::clamp(t, 0.f, 2 * kHalfBand - 0.01f), out);
            col.a = Coverage(-t) * Coverage(t - 2 * kHalfBand);
            return col;
        },
        Blend::Over, 3);
    return c;
}

void AddFrame(SpriteCatalog& catalog) {
    const float L = 0, R = kCell, T = 0, B = kCell, s = kHalfBand;
    std::vector<FramePiece> pieces = {
        {"border_top", {0, -s}, [=](V2 p) { return T - p.y; }, false, {}},
        {"border_bottom", {0, s}, [=](V2 p) { return p.y - B; }, false, {}},
        {"border_left", {-s, 0}, [=](V2 p) { return L - p.x; }, false, {}},
        {"border_right", {s, 0}, [=](V2 p) { return p.x - R; }, false, {}},
        // Outer corners: the board is the quadrant inside the corner.
        {"corner_out_tl",
         {-s, -s},
         [=](V2 p) {
             return QuadrantOutside({L - p.x, T - p.y});
         },
         true,
         {L, T}},
        {"corner_out_tr",
         {s, -s},
         [=](V2 p) {
             return QuadrantOutside({p.x - R, T - p.y});
         },
         true,
         {R, T}},
        {"corner_out_bl",
         {-s, s},
         [=](V2 p) {
             return QuadrantOutside({L - p.x, p.y - B});
         },
         true,
         {L, B}},
        {"corner_out_br",
         {s, s},
         [=](V2 p) {
             return QuadrantOutside({p.x - R, p.y - B});
         },
         true,
         {R, B}},
        // Inner corners: the hole is the quadrant beyond the corner, the board is the rest.
        {"corner_in_tl",
         {-s, -s},
         [=](V2 p) {
             return -QuadrantOutside({p.x - L, p.y - T});
         },
         true,
         {L, T}},
        {"corner_in_tr",
         {s, -s},
         [=](V2 p) {
             return -QuadrantOutside({R - p.x, p.y - T});
         },
         true,
         {R, T}},
        {"corner_in_bl",
         {-s, s},
         [=](V2 p) {
             return -QuadrantOutside({p.x - L, B - p.y});
         },
         true,
         {L, B}},
        {"corner_in_br",
         {s, s},
         [=](V2 p) {
             return -QuadrantOutside({R - p.x, B - p.y});
         },
         true,
         {R, B}},
    };
    for (const FramePiece& piece : pieces) {
        // The pivot is the cell's centre as seen from the shifted sprite (y measured up).
        V2 pivot{(64 - piece.shift.x) / kCell, (64 + piece.shift.y) / kCell};
        catalog.Add(piece.name, SpriteMeta::Board().Pivot(pivot.x, pivot.y),
                    [piece] { return DrawFramePiece(piece); });
    }
}

}  // namespace

void AddCellSprites(SpriteCatalog& catalog) {
    catalog.Add("cell1", SpriteMeta::Board(), DrawPlainCell);
    for (int layers = 1; layers <= 3; ++layers)
        catalog.Add("cell" + std::to_string(layers + 1), SpriteMeta::Board(),
                    [layers] { return DrawLayeredCell(layers); });
    catalog.Add("cell_lock", SpriteMeta::Board(), DrawLock);
    catalog.Add("cell_ice", SpriteMeta::Board(), DrawIce);
    AddFrame(catalog);
}

}  // namespace artgen
