// The play header's own pieces beyond its band: the plate the clock sits on.
#include <cmath>

#include "Look.h"
#include "Sprites.h"

namespace artgen {
namespace {

// The clock's plate (drawn 140 x 52 on the reference screen, painted at twice that): a
// gold-framed glass plaque with a stopwatch medallion at its left end and room for the
// digits on the right. It is a name plate, not a gauge: nothing in it reads as a level.
Canvas DrawClockPlate() {
    Canvas c(280, 104);
    const V2 o{140, 52};
    const Sdf plate = Box(o, {134, 44}, 30);
    SoftShadow(c, plate, {0, 5}, 6, Hex(0x05041a, 0.55f));
    GlossyBody(c, plate, o.y - 44, o.y + 44,
               GlossStyle{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 3, 6, 0.45f, 0.4f});
    const Sdf face = Offset(plate, -8);
    Fill(
        c, face,
        [&](V2 p) {
            const float t = Clamp01((p.y - 14) / 76);
            Rgba col = Mix(Hex(0x263a9a), Hex(0x0c1450), t);
            const float inset = 1 - SmoothStep(0, 9, -face(p));
            col = Shade(col, 1 - 0.4f * inset * (p.y < o.y ? 1.f : 0.5f));
            const float gloss = (1 - SmoothStep(16, 40, p.y)) * SmoothStep(1, 6, -face(p)) * 0.22f;
            return AddLight(col, Rgba{1, 1, 1, 1}, gloss);
        },
        Blend::Over, 2);
    // A thin gold line under the digits' place, ending in two dots: the plate's ornament.
    const float y = 80;
    Fill(c, Segment({112, y}, {236, y}, 1.6f), Hex(0xe8b040, 0.8f));
    for (float x : {106.f, 242.f}) Fill(c, Circle({x, y}, 3), Hex(0xffe08a, 0.9f));
    // The medallion: a stopwatch set into the left end, its crown over the frame.
    const V2 m{52, 54};
    GlossyBody(c, Union(Box({m.x, 10}, {8, 5}, 2), Box({m.x, 16}, {3.5f, 5})), 4, 22,
               GlossStyle{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 2, 3, 0.4f, 0.5f});
    PaintClock(c, m, 38);
    Sparkle(c, {224, 30}, 7, Hex(0xffffff, 0.7f));
    return c;
}

}  // namespace

void AddHeaderSprites(SpriteCatalog& catalog) {
    catalog.Add("clock_plate", SpriteMeta::Screen(), DrawClockPlate);
}

}  // namespace artgen
