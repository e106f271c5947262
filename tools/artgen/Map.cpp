// The level map: round level buttons (locked, open, current), the star marker, path dots,
// and the four tall world backgrounds the map stacks behind its 720 levels.
#include <algorithm>
#include <cmath>
#include <string>

#include "Look.h"
#include "Scenery.h"
#include "Sprites.h"

namespace artgen {

namespace {

constexpr int kButton = 112;  // every map button shares this size and centre
const V2 kButtonCentre{56, 54};
constexpr float kButtonRadius = 40;

void PaintButtonBase(Canvas& c, Rgba top, Rgba bottom, Rgba edge, Rgba rim) {
    Sdf disc = Circle(kButtonCentre, kButtonRadius);
    SoftShadow(c, disc, {0, 5}, 4, Hex(0x05041a, 0.55f));
    GlossyBody(c, Offset(disc, 4), kButtonCentre.y - 44, kButtonCentre.y + 44,
               GlossStyle{Mix(rim, Hex(0xffffff), 0.5f), Shade(rim, 0.6f), Hex(0x1a0c04), 2, 4,
                          0.4f, 0.5f});
    GlossyBody(c, disc, kButtonCentre.y - kButtonRadius, kButtonCentre.y + kButtonRadius,
               GlossStyle{top, bottom, edge, 1.5f, 8, 0.5f, 0.5f, 5});
}

Canvas DrawMapButton(int state) {
    Canvas c(kButton, kButton);
    if (state == 0) {  // locked: cold slate with a small padlock
        PaintButtonBase(c, Hex(0x8a94b8), Hex(0x3a4266), Hex(0x141a30), Hex(0x8a90a8));
        V2 o = kButtonCentre + V2{0, 2};
        Sdf loop = Arc(o + V2{0, -6}, 9, 4.5f, kPi, 2 * kPi);
        Sdf legs = Union(Box(o + V2{-9, -3}, {2.3f, 4}), Box(o + V2{9, -3}, {2.3f, 4}));
        Sdf body = Box(o + V2{0, 8}, {14, 10}, 3);
        Sdf lock = Subtract(Union({loop, legs, body}),
                            Union(Circle(o + V2{0, 6}, 2.6f), Box(o + V2{0, 10}, {1.3f, 4})));
        Fill(c, Offset(lock, 2), Hex(0x141a30, 0.8f));
        GlossyBody(c, lock, o.y - 16, o.y + 18,
                   GlossStyle{Hex(0xffffff), Hex(0xc0c8e0), Hex(0x141a30), 0, 2, 0.2f});
    } else if (state == 1) {  // open: sea-glass blue, the level number goes on top
        PaintButtonBase(c, Hex(0x6ae4ff), Hex(0x1658d0), Hex(0x0a1e60), Hex(0xffd050));
    } else {  // current: warm coral pink, with a halo and twinkles
        Glow(c, Circle(kButtonCentre, 44), 12, Hex(0xffe070, 0.75f), Blend::Add);
        PaintButtonBase(c, Hex(0xffa0d0), Hex(0xe0306e), Hex(0x5a0a2a), Hex(0xffe070));
        Sparkle(c, {18, 20}, 9, Hex(0xffffff));
        Sparkle(c, {96, 90}, 7, Hex(0xffffff, 0.9f));
    }
    return c;
}

// A pin with a star; its pivot is the point at the bottom.
Canvas DrawMarker() {
    Canvas c(80, 104);
    const V2 head{40, 38};
    Sdf pin = SmoothUnion(Circle(head, 32), Polygon({{20, 60}, {60, 60}, {40, 100}}), 6);
    SoftShadow(c, pin, {3, 3}, 3, Hex(0x05041a, 0.5f));
    GlossyBody(c, pin, 6, 100,
               GlossStyle{Hex(0xff8aa8), Hex(0xc8103e), Hex(0x4a0416), 2.5f, 7, 0.55f, 0.45f});
    Fill(c, Circle(head, 22), Hex(0x4a0416, 0.6f));
    PaintFacetStar(c, head + V2{0, 1}, 20, 9, Hex(0xa04a00), Hex(0xffc21a), Hex(0xfff4a8), 1.6f);
    return c;
}

Canvas DrawPathDot() {
    Canvas c(24, 24);
    Sdf dot = Circle({12, 11}, 7);
    SoftShadow(c, dot, {0, 2}, 2, Hex(0x05041a, 0.5f));
    GlossyBody(c, dot, 4, 18,
               GlossStyle{Hex(0xffffff), Hex(0xa8d8ff), Hex(0x1a3a80), 1.5f, 3, 0.5f, 0.5f});
    return c;
}

// Every map background begins and ends in the same band of deep tide-water behind a
// foaming wave edge, so the four can be stacked in any order without a seam.
void PaintTideBands(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    const Rgba tide = Hex(0x16246a);
    auto edge = [&](float x, float phase) {
        return 58 + 9 * std::sin(x / w * 2 * kPi * 2 + phase) + 4 * std::sin(x / w * 2 * kPi * 5);
    };
    c.Paint(
        [&](V2 p) {
            float fromEdge = std::min(p.y, h - p.y);
            float line = edge(p.x, p.y < h / 2 ? 0.f : 1.7f);
            float d = fromEdge - line;  // negative inside the band
            if (d > 14) return Rgba{};
            Rgba band = Mix(tide, Hex(0x22348a), Clamp01(fromEdge / line));
            band.a = Coverage(d);
            Rgba foam = Hex(0xeafcff, 0.85f * (1 - SmoothStep(1.2f, 2.6f, std::fabs(d + 1))));
            Rgba spray = Hex(0xbff0ff, 0.35f * (1 - SmoothStep(0.8f, 1.8f, std::fabs(d + 12))));
            Rgba shade = Hex(0x05082a, 0.3f * (1 - SmoothStep(0, 14, d)) * (d > 0 ? 1.f : 0.f));
            return Over(foam, Over(spray, Over(band, shade)));
        },
        Blend::Over, 2);
}

Canvas DrawMapBackground(int index) {
    Canvas c(480, 1600);
    static const World kWorlds[4] = {World::Reef, World::Island, World::Sky, World::Night};
    SceneOptions o;
    o.seed = 500 + uint64_t(index);
    o.clearMiddle = true;
    PaintWorld(c, kWorlds[index], o);
    PaintTideBands(c);
    return c;
}

}  // namespace

void AddMapSprites(SpriteCatalog& catalog) {
    const SpriteMeta screen = SpriteMeta::Screen();
    catalog.Add("map_button_locked", screen, [] { return DrawMapButton(0); });
    catalog.Add("map_button_open", screen, [] { return DrawMapButton(1); });
    catalog.Add("map_button_current", screen, [] { return DrawMapButton(2); });
    catalog.Add("map_marker", screen.Pivot(0.5f, 4.f / 104), DrawMarker);
    catalog.Add("map_path_dot", screen, DrawPathDot);
    for (int i = 0; i < 4; ++i)
        catalog.Add("map_bg" + std::to_string(i), screen, [i] { return DrawMapBackground(i); });
}

}  // namespace artgen
