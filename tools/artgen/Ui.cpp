// Interface art: nine-slice panels and pill buttons, the round button, white icon glyphs,
// booster badges, progress bars, rating stars, the header panel and the clock face.
#include <algorithm>
#include <cmath>
#include <string>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

const Rgba kShadow = Hex(0x05041a, 0.5f);

// The outline spans 6 to 186 with corners of radius 40, so its curves end at 46, inside the 48 px
// borders the sprite is registered with. Only straight edges get stretched; a larger radius or a
// narrower border would distort the corners.
Canvas DrawPanel(bool dark) {
    const int n = 192;
    Canvas c(n, n);
    Sdf outer = Box({96, 96}, {90, 90}, 40);
    SoftShadow(c, outer, {0, 4}, 5, kShadow);
    if (dark) {
        // The cyan goes under the whole panel, and the face, inset by 3 px, leaves it showing as a
        // rim. The face is slightly translucent, so a little of this colour also comes through it.
        Fill(c, outer, Hex(0x4fd8ff, 0.8f));
        Sdf inner = Offset(outer, -3);
        Fill(
            c, inner,
            [&](V2 p) {
                Rgba col = Mix(Hex(0x101848, 0.92f), Hex(0x080b28, 0.92f), p.y / n);
                // -inner(p) is the depth below the face's edge, so the darkening is full at the
                // edge and gone 10 px in.
                float shade = 1 - SmoothStep(0, 10, -inner(p));
                return Over(Hex(0x000010, 0.35f * shade), col);
            },
            Blend::Over, 2);
        return c;
    }
    // Gold frame, then a sapphire face with a lit bevel and a gloss kept inside the top border.
    GlossStyle rim{Hex(0xfff0a0), Hex(0xc87a12), Hex(0x3a1a04), 2.5f, 6, 0.5f, 0.25f};
    GlossyBody(c, outer, 6, 186, rim);
    // The 9 px inset leaves the gold visible as a frame and puts the face on rows 15 to 177, the
    // range its colour gradient below is scaled to.
    Sdf face = Offset(outer, -9);
    c.Paint(
        [&](V2 p) {
            float d = face(p);
            // Leaves early where coverage would be zero anyway, since the edge ramp ends half a
            // pixel outside.
            if (d > 1) return Rgba{};
            Rgba col = Mix(Hex(0x4060d8), Hex(0x1d2878), Clamp01((p.y - 15) / 162));
            float inset = 1 - SmoothStep(0, 7, -d);
            // The bevel is darker in the upper half: right at the edge the colour is multiplied by
            // 0.65 there and by 0.825 below the middle.
            col = Shade(col, 1 - 0.35f * inset * (p.y < 96 ? 1.f : 0.5f));
            float gloss = (1 - SmoothStep(18, 44, p.y)) * SmoothStep(1, 5, -d) * 0.18f;
            col = AddLight(col, Rgba{1, 1, 1, 1}, gloss);
            col.a = Coverage(d);
            return col;
        },
        Blend::Over, 2);
    return c;
}

struct ButtonColours {
    Rgba top, bottom, edge;
};

void PaintPill(Canvas& c, const Sdf& shape, float y0, float y1, const ButtonColours& col,
               float glossDrop = 0.48f) {
    // Painted from back to front: shadow, a dark copy grown by 2 px that stays visible as an
    // outline, then the body. y0 and y1 must be the shape's top and bottom rows, as the body's
    // shading is laid out between them.
    SoftShadow(c, shape, {0, 4}, 4, kShadow);
    Fill(c, Offset(shape, 2), Hex(0x140a30, 0.75f));
    GlossStyle s{col.top, col.bottom, col.edge, 2.5f, 9, 0.55f, glossDrop, 7};
    GlossyBody(c, shape, y0, y1, s);
}

// The pill button's nine-slice. Its ends are rounded with a radius of 32, which leaves a
// straight stretch of 16 rows in the middle of each side (rows 38 to 54), and the slices
// take exactly that stretch as the part to stretch or squeeze: any height from 80 px up
// keeps round, unbroken ends (at 88 px, the result panels' buttons, borders meeting at the
// middle once cut the ends' widest rows out and left a notch in each). The gloss ends
// inside the top slice, so no height moves or cuts its edge.
constexpr int kButtonTop = 38, kButtonBottom = 96 - 54;

Canvas DrawButton(const ButtonColours& col) {
    Canvas c(192, 96);
    // The last argument gives row kButtonTop as a fraction of the body: (38 - 6) / 80 = 0.4. The
    // default 0.48 would correspond to row 44.4, among the rows that get stretched.
    PaintPill(c, Box({96, 46}, {88, 40}, 32), 6, 86, col, (kButtonTop - 6) / 80.f);
    return c;
}

Canvas DrawRoundButton() {
    Canvas c(128, 128);
    PaintPill(c, Circle({64, 62}, 56), 6, 118, {Hex(0x7ae0ff), Hex(0x1c62e0), Hex(0x0a2066)});
    return c;
}

// --- icons: white glyphs with a dark rim, readable on any button ----------------------

void PaintGlyph(Canvas& c, const Sdf& glyph, float y0, float y1) {
    SoftShadow(c, glyph, {0, 3}, 3, Hex(0x05041a, 0.45f));
    // The grown copy has to go down before the white body, which then covers all but a 2.5 px dark
    // rim.
    Fill(c, Offset(glyph, 2.5f), Hex(0x17204e, 0.85f));
    GlossStyle s{Hex(0xffffff), Hex(0xd2e2ff), Hex(0x17204e), 0, 3, 0.25f, 0.5f};
    GlossyBody(c, glyph, y0, y1, s);
}

void PaintSlash(Canvas& c) {
    // Rows 17 to 79 passed below are the segment's ends, 22 and 74, widened by its radius of 5.
    Sdf slash = Segment({22, 22}, {74, 74}, 5);
    Fill(c, Offset(slash, 2.5f), Hex(0x17204e, 0.9f));
    GlossyBody(c, slash, 17, 79,
               GlossStyle{Hex(0xff8a8a), Hex(0xe0203a), Hex(0x5a0010), 0, 3, 0.35f, 0.5f});
}

Sdf Speaker() {
    // The box reaches x = 37 and the cone starts at 30, so they overlap and the union shows no
    // seam.
    return Union(Box({28, 48}, {9, 11}, 2.5f), Polygon({{30, 40}, {50, 22}, {50, 74}, {30, 56}}));
}

Sdf MusicNote() {
    // Each head is tilted about its own centre. The stems end at the heads' centre rows, 70 and
    // 62, and their tops run into the sloping beam, so the parts join as one outline.
    Sdf heads = Union(Transform(Ellipse({34, 70}, 11, 8), {34, 70}, 1, -0.4f),
                      Transform(Ellipse({66, 62}, 11, 8), {66, 62}, 1, -0.4f));
    Sdf stems = Union(Box({43, 45}, {3.2f, 25}), Box({75, 37}, {3.2f, 25}));
    Sdf beam = Polygon({{40, 20}, {78, 12}, {78, 24}, {40, 32}});
    return Union({heads, stems, beam});
}

// Returns only the geometry, laid out for a 96 × 96 canvas; colour and rim come from the caller. A
// new icon needs both a branch here and its name in AddUiSprites, since an unknown name quietly
// becomes a plain disc.
Sdf IconShape(const std::string& name) {
    const V2 o{48, 48};
    if (name == "pause") return Union(Box({36, 48}, {8, 26}, 4), Box({60, 48}, {8, 26}, 4));
    if (name == "play") return Offset(Polygon({{32, 22}, {76, 48}, {32, 74}}), 4);
    if (name == "restart") {
        // The arc covers 1.7 pi of the circle, leaving a gap of 54 degrees centred at the top. The
        // arrow head sits on the end where the arc starts, to the right of that gap.
        Sdf arc = Arc(o, 24, 10, -kPi * 0.35f, kPi * 1.35f);
        V2 tip = o + Polar(24, -kPi * 0.35f);
        Sdf head = Offset(Polygon({tip + V2{-12, -13}, tip + V2{14, -1}, tip + V2{-6, 15}}), 1.5f);
        return Union(arc, head);
    }
    if (name == "home") {
        Sdf roof = Offset(Polygon({{48, 14}, {84, 46}, {12, 46}}), 3);
        Sdf body = Box({48, 58}, {24, 20}, 3);
        Sdf door = Box({48, 68}, {7, 12}, 3);
        // The door reaches row 80 while the body ends at 78, so the cut opens through the bottom
        // edge instead of leaving a thin sill.
        return Subtract(Union(roof, body), door);
    }
    if (name == "next") {
        return Union(Box({38, 48}, {20, 8}, 4), Offset(Polygon({{52, 22}, {82, 48}, {52, 74}}), 3));
    }
    if (name == "music" || name == "music_off") return MusicNote();
    if (name == "sound" || name == "sound_off") {
        // Both waves are centred on the cone's wide end at x = 50 and open about 56 degrees to
        // either side of straight right.
        Sdf waves = Union(Arc({50, 48}, 14, 6, -kPi / 3.2f, kPi / 3.2f),
                          Arc({50, 48}, 26, 6, -kPi / 3.2f, kPi / 3.2f));
        return Union(Speaker(), waves);
    }
    if (name == "share") {
        V2 a{30, 48}, b{66, 26}, d{66, 70};
        return Union(
            {Circle(a, 11), Circle(b, 11), Circle(d, 11), Segment(a, b, 4), Segment(a, d, 4)});
    }
    if (name == "lock") {
        // With y pointing down, pi to 2 pi is the upper half of the ring. The legs carry its ends
        // at x = 32 and 64 down from row 40 into the body, which begins at row 42.
        Sdf loop = Arc({48, 40}, 16, 8, kPi, 2 * kPi);
        Sdf legs = Union(Box({32, 45}, {4, 6}), Box({64, 45}, {4, 6}));
        Sdf body = Box({48, 62}, {26, 20}, 6);
        Sdf hole = Union(Circle({48, 58}, 5), Box({48, 66}, {2.5f, 7}, 1));
        return Subtract(Union({loop, legs, body}), hole);
    }
    if (name == "close")
        return Union(Segment({28, 28}, {68, 68}, 8), Segment({68, 28}, {28, 68}, 8));
    if (name == "video") {
        Sdf body = Box({40, 48}, {26, 18}, 6);
        Sdf lens = Offset(Polygon({{66, 48}, {84, 34}, {84, 62}}), 2);
        Sdf play = Offset(Polygon({{34, 38}, {50, 48}, {34, 58}}), 1);
        return Subtract(Union(body, lens), play);
    }
    return Circle(o, 30);
}

Canvas DrawIcon(const std::string& name) {
    Canvas c(96, 96);
    // The star is a gold faceted picture, not a white glyph, so it is finished here and never
    // reaches IconShape.
    if (name == "star") {
        Glow(c, Star({48, 50}, 36, 17, 5), 8, Hex(0xffd040, 0.5f), Blend::Add);
        SoftShadow(c, Star({48, 53}, 38, 18, 5), {0, 2}, 3, kShadow);
        PaintFacetStar(c, {48, 50}, 40, 18, Hex(0xa04a00), Hex(0xffc21a), Hex(0xfff4a8), 2.5f);
        return c;
    }
    // The same rows are used for every glyph, so the shading falls at the same height across the
    // set even when a shape is shorter.
    PaintGlyph(c, IconShape(name), 12, 84);
    // The muted icons have the same shape as the normal ones; only this bar, painted last to lie
    // on top, tells them apart.
    if (name == "music_off" || name == "sound_off") PaintSlash(c);
    return c;
}

// --- boosters: a gold-rimmed badge around the power's picture -------------------------

void PaintBadge(Canvas& c, Rgba inner, Rgba outer) {
    const V2 o{64, 62};
    SoftShadow(c, Circle(o, 56), {0, 4}, 4, kShadow);
    // The gold disc has radius 57 and the coloured one below 48, which leaves a 9 px rim.
    GlossyBody(c, Circle(o, 57), 5, 119,
               GlossStyle{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 2.5f, 6, 0.5f, 0.4f});
    Fill(
        c, Circle(o, 48),
        [&](V2 p) {
            // The light centre is moved up and to the left, so the far lower right reaches the
            // full outer colour.
            return Mix(inner, outer, Clamp01(RadialT(p, o + V2{-8, -12}, 58)));
        },
        Blend::Over, 2);
    // Inner shadow under the rim.
    c.Paint([&](V2 p) {
        float d = Length(p - o) - 48;
        if (d > 0) return Rgba{};
        float k = 1 - SmoothStep(0, 8, -d);
        // The last factor weakens the shadow downwards: it is 1 at the top of the disc, 0.5 level
        // with the centre and 0 from 30 px below it.
        return Hex(0x000010, 0.45f * k * Clamp01(0.5f - (p.y - o.y) / 60));
    });
}

// Any kind other than "multi" and "row" gets the clock with the plus, so a new booster needs its
// own branch before the last one.
Canvas DrawBooster(const std::string& kind) {
    Canvas c(128, 128);
    const V2 o{64, 62};
    if (kind == "multi") {
        PaintBadge(c, Hex(0x8a4ae8), Hex(0x2a0e6a));
        c.DrawTransformed(DrawMultiGem(), o + V2{0, 1}, 0.74f);
    } else if (kind == "row") {
        // Jewels 0, 2 and 4 are scaled to about 44 px and set 27 px apart, so each overlaps the
        // one before. The row overlay comes after them and sits higher, to stay readable.
        PaintBadge(c, Hex(0x4a8ae8), Hex(0x0e1e6a));
        for (int i = 0; i < 3; ++i)
            c.DrawTransformed(DrawGem(i * 2), o + V2{-27.f + 27 * i, 14}, 0.34f);
        c.DrawTransformed(DrawPowerOverlay(Power::Row), o + V2{0, -16}, 0.66f);
    } else {
        PaintBadge(c, Hex(0x3ac8b8), Hex(0x0a3a5a));
        PaintClock(c, o + V2{-2, 2}, 34);
        V2 plus{90, 34};
        Sdf cross = Union(Box(plus, {12, 4.5f}, 2), Box(plus, {4.5f, 12}, 2));
        // The dark copy goes first to separate the plus from the clock it partly covers.
        Fill(c, Offset(cross, 2.5f), Hex(0x0a3a10));
        GlossyBody(c, cross, plus.y - 12, plus.y + 12,
                   GlossStyle{Hex(0xb0ff80), Hex(0x30c030), Hex(0x0a3a10), 0, 3, 0.4f, 0.5f});
    }
    Sparkle(c, {34, 26}, 10, Hex(0xffffff, 0.9f));
    return c;
}

// --- bars ----------------------------------------------------------------------------

Canvas DrawBarBack() {
    Canvas c(128, 40);
    // The radius equals the half height, so the ends are half circles that finish 20 px in from
    // each side, exactly the left and right borders given in AddUiSprites.
    Sdf bar = Box({64, 20}, {62, 18}, 18);
    Fill(c, bar, Hex(0x6ad8ff, 0.55f));
    Sdf inner = Offset(bar, -2);
    Fill(
        c, inner,
        [&](V2 p) {
            Rgba col = Mix(Hex(0x060a26), Hex(0x141c4e), p.y / 40);
            // Shadow falls only from the upper edge: full down to row 4 and gone by row 24, which
            // makes the track look hollow.
            float shade = (1 - SmoothStep(0, 6, -inner(p))) * Clamp01((24 - p.y) / 20);
            return Over(Hex(0x000000, 0.5f * shade), col).WithAlpha(0.92f);
        },
        Blend::Over, 2);
    return c;
}

Canvas DrawBarFill() {
    Canvas c(128, 40);
    // Drawn on the same 128 × 40 canvas as the track but 4 px smaller on every side, so at equal
    // size and position the fill lies within the track with an even margin.
    Sdf bar = Box({64, 20}, {58, 14}, 14);
    GlossyBody(c, bar, 6, 34,
               GlossStyle{Hex(0x9dffb8), Hex(0x12b08a), Hex(0x064a3a), 1.5f, 5, 0.6f, 0.45f});
    return c;
}

// --- rating stars ----------------------------------------------------------------------

Canvas DrawRatingStar(bool full) {
    Canvas c(128, 128);
    // Both states share this centre and reach 58 px at the tips (the empty star is 55 grown by 3),
    // so swapping one for the other does not make the star jump.
    const V2 o{64, 66};
    if (full) {
        Glow(c, Star(o, 56, 26, 5), 10, Hex(0xffd040, 0.55f), Blend::Add);
        SoftShadow(c, Star(o + V2{0, 4}, 56, 26, 5), {0, 2}, 4, kShadow);
        PaintFacetStar(c, o, 58, 26, Hex(0xa04a00), Hex(0xffc21a), Hex(0xfff4a8), 3);
        Sparkle(c, {46, 38}, 14, Hex(0xffffff));
        return c;
    }
    Sdf star = Offset(Star(o, 55, 24, 5), 3);
    Fill(c, Offset(star, 2.5f), Hex(0x6ad8ff, 0.5f));
    Fill(
        c, star,
        [&](V2 p) {
            Rgba col = Mix(Hex(0x0a0e30), Hex(0x222a66), Clamp01((p.y - 10) / 110));
            // Darkens below the upper edges only, fading out by row 76, so the empty star reads as
            // a recess.
            float shade = (1 - SmoothStep(0, 8, -star(p))) * Clamp01((o.y + 10 - p.y) / 60);
            return Over(Hex(0x000000, 0.5f * shade), col);
        },
        Blend::Over, 2);
    return c;
}

// --- header panel behind the clock and the score -----------------------------------------

}  // namespace

// Gives the band's lower edge for a column: a base of 140, a bell-shaped dip of 22 around x = 240
// and three 5 px waves. The wave is zero at the middle, so x = 240 gives 162. The lowest point,
// about 164.5 near x = 217, leaves just enough of the 170 rows for the 5 px gold rim; a deeper dip
// would cut it off.
float HeaderEdgeY(float x) {
    float dip = 22 * std::exp(-std::pow((x - 240) / 90, 2.f));
    return 140 + dip + 5 * std::sin(x / 480 * 2 * kPi * 3);
}

void PaintHeaderBand(Canvas& c) {
    // This is the vertical gap to the edge, not the true nearest distance, but the slopes are
    // gentle enough for it to serve as one. The shape has no top or sides, so the band fills the
    // canvas right up to them.
    Sdf shape = [](V2 p) { return p.y - HeaderEdgeY(p.x); };
    SoftShadow(c, shape, {0, 5}, 6, Hex(0x05041a, 0.6f));
    Fill(
        c, Offset(shape, 5),
        [](V2 p) { return Mix(Hex(0xfff0a0), Hex(0xc07a12), Clamp01((p.y - 130) / 40)); },
        Blend::Over, 2);
    // Covers all but the outer 3.5 px of the gold, leaving a dark line between it and the face
    // painted next.
    Fill(c, Offset(shape, 1.5f), Hex(0x3a1a04));
    Fill(
        c, shape,
        [&](V2 p) {
            Rgba col = Mix(Hex(0x3b3fb0), Hex(0x1a1a66), Clamp01(p.y / 150));
            float gloss = (1 - SmoothStep(0, 50, p.y)) * 0.15f;
            return AddLight(col, Rgba{1, 1, 1, 1}, gloss);
        },
        Blend::Over, 2);
    // Recesses for the score (left) and the clock (right), tall enough for a label, a value
    // and one more line (classic's target) without touching the wave below.
    for (float x : {96.f, 384.f}) {
        // The slots span x 18 to 174 and 306 to 462, and rows 52 to 120. Their inner ends just
        // meet the 66 px disc of the clock socket in DrawTopPanel, so widening either would make
        // them overlap.
        Sdf slot = Box({x, 86}, {78, 34}, 16);
        Fill(c, Offset(slot, 1.5f), Hex(0x6ad8ff, 0.45f));
        Fill(
            c, slot,
            [&](V2 p) {
                float shade = (1 - SmoothStep(0, 8, -slot(p))) * Clamp01((100 - p.y) / 28);
                return Over(Hex(0x000000, 0.45f * shade),
                            Mix(Hex(0x080b2c), Hex(0x141a4a), (p.y - 52) / 68));
            },
            Blend::Over, 2);
    }
}

namespace {

Canvas DrawTopPanel() {
    Canvas c(480, 170);
    PaintHeaderBand(c);
    // The clock socket.
    const V2 o{240, 84};
    // Three discs nest here: this dark one shows as a 4 px ring around the gold, and the recess of
    // radius 54 leaves 8 px of gold. The recess covers rows 30 to 138, which its gradient uses.
    Fill(c, Circle(o, 66), Hex(0x05041a, 0.35f));
    GlossyBody(c, Circle(o, 62), o.y - 62, o.y + 62,
               GlossStyle{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 2.5f, 6, 0.45f, 0.4f});
    Fill(
        c, Circle(o, 54),
        [&](V2 p) {
            float shade = 1 - SmoothStep(0, 10, 54 - Length(p - o));
            return Over(Hex(0x000000, 0.5f * shade),
                        Mix(Hex(0x0a0e32), Hex(0x1c2460), (p.y - 30) / 108));
        },
        Blend::Over, 2);
    HeaderSparkles(c);
    return c;
}

// Stopwatch dial; the centre is left plain for the seconds text.
Canvas DrawClockFace() {
    Canvas c(128, 128);
    const V2 o{64, 68};
    Sdf crown = Union(Box({64, 10}, {10, 6}, 3), Box({64, 18}, {4, 6}));
    // Casting one shadow from the union keeps it from doubling where the crown meets the case.
    SoftShadow(c, Union(Circle(o, 54), crown), {0, 4}, 4, kShadow);
    // The crown is painted before the case, so the case hides the foot of its stem, which reaches
    // row 24 while the case starts at 14.
    GlossyBody(c, crown, 4, 24,
               GlossStyle{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 2, 3, 0.4f, 0.5f});
    GlossyBody(c, Circle(o, 54), o.y - 54, o.y + 54,
               GlossStyle{Hex(0x7ae0ff), Hex(0x1650c8), Hex(0x0a1a50), 2.5f, 8, 0.55f, 0.5f});
    Sdf face = Circle(o, 43);
    Fill(
        c, face,
        [&](V2 p) {
            float shade = 1 - SmoothStep(0, 7, -face(p));
            return Over(Hex(0x0a1a50, 0.45f * shade * Clamp01((o.y + 10 - p.y) / 40)),
                        Mix(Hex(0xffffff), Hex(0xd6e4f5), Clamp01((p.y - 25) / 86)));
        },
        Blend::Over, 2);
    for (int i = 0; i < 12; ++i) {
        // Marks start at the right and go round in steps of 30 degrees. Every third one is longer
        // and thicker, running from 32 to 39 px instead of 35 to 39, which puts the major marks at
        // the quarters and keeps all of them inside the 43 px face.
        V2 dir = Polar(1, 2 * kPi * i / 12);
        bool major = i % 3 == 0;
        Fill(c, Segment(o + dir * (major ? 32.f : 35.f), o + dir * 39.f, major ? 2.4f : 1.4f),
             Hex(0x2a3a6a));
    }
    return c;
}

}  // namespace

// Registers names, borders and callbacks; nothing is painted yet. A name used twice in the catalog
// aborts the program.
void AddUiSprites(SpriteCatalog& catalog) {
    const SpriteMeta ui = SpriteMeta::Screen();
    catalog.Add("panel", ui.Border(48, 48, 48, 48), [] { return DrawPanel(false); });
    catalog.Add("panel_dark", ui.Border(48, 48, 48, 48), [] { return DrawPanel(true); });
    const ButtonColours buttons[4] = {{Hex(0x9dff6a), Hex(0x1fa82a), Hex(0x0a4a14)},
                                      {Hex(0x7ae0ff), Hex(0x1c62e0), Hex(0x0a2066)},
                                      {Hex(0xff9a8a), Hex(0xe0202e), Hex(0x6a0a10)},
                                      {Hex(0xfff58a), Hex(0xffa814), Hex(0x7a4000)}};
    const char* names[4] = {"button_green", "button_blue", "button_red", "button_yellow"};
    for (int i = 0; i < 4; ++i) {
        // The callback runs long after this function has returned, so it captures its own copy of
        // the colours; a reference into the local array would dangle.
        ButtonColours col = buttons[i];
        // Border takes left, bottom, right, top, so the bottom slice of 42 comes before the top
        // slice of 38.
        catalog.Add(names[i], ui.Border(48, kButtonBottom, 48, kButtonTop),
                    [col] { return DrawButton(col); });
    }
    catalog.Add("button_round", ui, DrawRoundButton);
    for (const char* icon : {"pause", "play", "restart", "home", "next", "music", "music_off",
                             "sound", "sound_off", "share", "star", "lock", "close", "video"}) {
        // The string is copied into the callback, which picks the drawing by name when it finally
        // runs.
        std::string name = icon;
        catalog.Add("icon_" + name, ui, [name] { return DrawIcon(name); });
    }
    for (const char* kind : {"multi", "row", "time"}) {
        std::string k = kind;
        catalog.Add("booster_" + k, ui, [k] { return DrawBooster(k); });
    }
    // Top and bottom borders of 18 leave 4 of the 40 rows as the stretchable middle. Track and
    // fill use the same borders, so they stretch alike.
    catalog.Add("bar_back", ui.Border(20, 18, 20, 18), DrawBarBack);
    catalog.Add("bar_fill", ui.Border(20, 18, 20, 18), DrawBarFill);
    catalog.Add("star_full", ui, [] { return DrawRatingStar(true); });
    catalog.Add("star_empty", ui, [] { return DrawRatingStar(false); });
    catalog.Add("top_panel", ui, DrawTopPanel);
    catalog.Add("clock_face", ui, DrawClockFace);
}

}  // namespace artgen
