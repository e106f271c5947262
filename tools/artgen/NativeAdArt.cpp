// The native-ad card of the game's screens (its face, the "Ad" badge, the call-to-action
// button, the ad-choices mark) and the pictures of the test network's native ads: a main
// image (320 × 240, rounded corners) and an app icon (96 × 96) for each of its four
// made-up advertisers. The card is deliberately lighter than the game's sapphire panels,
// so that a player never takes the ad for part of the game.
#include <cmath>

#include "Look.h"
#include "Paint.h"
#include "Shapes.h"
#include "Sprites.h"

namespace artgen {
namespace {

const Rgba kShade = Hex(0x05041a, 0.45f);

// A cream card with a soft gold edge and a faint top light; 9-slice, 28 px borders.
Canvas DrawCard() {
    Canvas c(96, 96);
    Sdf card = Box({48, 47}, {43, 42}, 18);
    SoftShadow(c, card, {0, 3}, 4, kShade);
    Fill(c, card, Hex(0xd8a848));
    Sdf face = Offset(card, -2);
    Fill(
        c, face,
        [&](V2 p) {
            Rgba col = Mix(Hex(0xfffdf6), Hex(0xf3eedf), Clamp01((p.y - 6) / 84));
            return AddLight(col, Hex(0xffffff), 0.25f * (1 - SmoothStep(0, 4, -face(p))));
        },
        Blend::Over, 2);
    return c;
}

// The amber tag that says "Ad"; the game writes the word on it. 9-slice, 10 px borders.
Canvas DrawBadge() {
    Canvas c(48, 28);
    Sdf tag = Box({24, 14}, {22, 12}, 7);
    GlossyBody(c, tag, 2, 26,
               GlossStyle{Hex(0xffd766), Hex(0xf59a16), Hex(0x9a5200), 1.2f, 2, 0.35f, 0.45f});
    return c;
}

// A flat, friendly blue pill: an advertiser's button, not one of the game's candy ones.
// 9-slice, 24 px borders left and right, 22 top and bottom.
Canvas DrawCallToAction() {
    Canvas c(96, 48);
    Sdf pill = Box({48, 23}, {45, 20}, 20);
    SoftShadow(c, pill, {0, 2}, 2, Hex(0x05041a, 0.3f));
    Fill(
        c, pill,
        [&](V2 p) {
            Rgba col = Mix(Hex(0x49a8ff), Hex(0x1f66dc), Clamp01((p.y - 3) / 40));
            return AddLight(col, Hex(0xffffff), 0.18f * (1 - SmoothStep(6, 18, p.y)));
        },
        Blend::Over, 2);
    return c;
}

// The ad-choices mark: a small grey-blue rounded square with an "i" and a corner fold.
Canvas DrawAdChoices() {
    Canvas c(40, 40);
    Sdf mark = Box({20, 20}, {17, 17}, 6);
    Fill(c, mark, Hex(0xffffff, 0.92f));
    Fill(c, Outline(mark, 1.6f), Hex(0x7d8db0));
    Fill(c, Circle({20, 12}, 2.8f), Hex(0x2f6fd0));
    Fill(c, Box({20, 24}, {2.4f, 7.5f}, 1.2f), Hex(0x2f6fd0));
    Fill(c, Polygon({{29, 4}, {36, 4}, {36, 11}}), Hex(0x7d8db0));
    return c;
}

// Rounded corners for the main images, so they sit in the card like photos.
void RoundCorners(Canvas& c, float radius) {
    const V2 half = c.Size() * 0.5f;
    Sdf keep = Box(half, half, radius);
    Fill(c, Subtract([](V2) { return -1e6f; }, keep), Rgba{0, 0, 0, 1}, Blend::Erase);
}

Rgba Vertical(V2 p, float height, Rgba top, Rgba bottom) {
    return Mix(top, bottom, Clamp01(p.y / height));
}

// Harbor Hop: a sailboat on an evening sea, islands on the horizon.
Canvas DrawHarborImage() {
    Canvas c(320, 240);
    c.Paint([](V2 p) {
        Rgba sky = Vertical(p, 150, Hex(0x6a4cc8), Hex(0xffa86a));
        return AddLight(sky, Hex(0xfff1b0), 0.6f * (1 - Clamp01(Length(p - V2{220, 120}) / 90)));
    });
    Fill(c, Circle({220, 124}, 26), Hex(0xfff3c4));
    Fill(c, Union(Ellipse({60, 150}, 70, 16), Ellipse({120, 152}, 40, 9)), Hex(0x4a3a7a));
    Fill(c, Box({160, 200}, {160, 50}), [](V2 p) {
        Rgba sea = Vertical(p - V2{0, 150}, 90, Hex(0x2f8fb8), Hex(0x0f3a66));
        const float wave = 0.5f + 0.5f * std::sin(p.x / 13 + std::sin(p.y / 7) * 2 + p.y * 0.9f);
        return AddLight(sea, Hex(0xbff4ff), 0.12f * wave * SmoothStep(150, 240, 300 - p.y));
    });
    Fill(c, Ellipse({220, 160}, 40, 4), Hex(0xffe6a0, 0.55f));
    // The boat: a red hull, a white main sail and a yellow jib, rocking slightly.
    Sdf hull = Polygon({{92, 168}, {188, 168}, {172, 190}, {106, 190}});
    Sdf mast = Box({140, 118}, {2.5f, 52});
    Sdf mainSail = Polygon({{144, 72}, {144, 162}, {196, 162}});
    Sdf jib = Polygon({{136, 82}, {136, 162}, {100, 162}});
    SoftShadow(c, Union({hull, mainSail, jib}), {3, 4}, 4, Hex(0x0a0a30, 0.35f));
    Fill(c, mast, Hex(0x5a3418));
    GlossyBody(c, mainSail, 72, 162,
               GlossStyle{Hex(0xffffff), Hex(0xdfe6f2), Hex(0x6a7090), 2, 3, 0.3f, 0.5f});
    GlossyBody(c, jib, 82, 162,
               GlossStyle{Hex(0xffe37a), Hex(0xffa81e), Hex(0x8a4a00), 2, 3, 0.3f, 0.5f});
    GlossyBody(c, hull, 168, 190,
               GlossStyle{Hex(0xff6a5a), Hex(0xc42a36), Hex(0x5a0a18), 2, 3, 0.4f, 0.5f});
    Fill(c, Polygon({{146, 44}, {146, 58}, {164, 51}}), Hex(0xff5a6a));  // the pennant
    Fill(c, Box({146, 56}, {1.5f, 14}), Hex(0x5a3418));
    RoundCorners(c, 18);
    return c;
}

// Moonbake Cafe: a frosted cupcake with a cherry under a crescent moon, on peach.
Canvas DrawCafeImage() {
    Canvas c(320, 240);
    c.Paint([](V2 p) {
        Rgba base = Vertical(p, 240, Hex(0xffd6c8), Hex(0xff9fb2));
        const float dots = std::fmod(std::floor(p.x / 26) + std::floor(p.y / 26), 2.f);
        const V2 cell{std::fmod(p.x, 26.f) - 13, std::fmod(p.y, 26.f) - 13};
        return AddLight(base, Hex(0xffffff), dots * 0.35f * (1 - SmoothStep(3, 5, Length(cell))));
    });
    Sdf moon = Subtract(Circle({262, 52}, 26), Circle({274, 44}, 22));
    Glow(c, moon, 10, Hex(0xfff4c0, 0.6f));
    Fill(c, moon, Hex(0xfff1a8));
    Sdf wrapper = Polygon({{112, 150}, {208, 150}, {194, 214}, {126, 214}});
    Sdf frosting = Union({Ellipse({160, 146}, 58, 20), Ellipse({160, 124}, 46, 18),
                          Ellipse({160, 104}, 32, 15), Teardrop({160, 96}, 12, 3, 24)});
    SoftShadow(c, Union(wrapper, frosting), {4, 5}, 5, Hex(0x5a1a30, 0.35f));
    Fill(c, wrapper, [](V2 p) {
        const float stripe = 0.5f + 0.5f * std::cos((p.x - 160) / 7);
        return Mix(Hex(0x3fb8c8), Hex(0x2a8aa8), stripe);
    });
    GlossyBody(c, frosting, 70, 166,
               GlossStyle{Hex(0xffffff), Hex(0xffc4dc), Hex(0xb0527a), 2, 4, 0.45f, 0.5f});
    Rng rng(77);
    for (int i = 0; i < 14; ++i) {
        const V2 at{rng.Range(116, 204), rng.Range(108, 156)};
        Fill(c, Transform(Box(at, {4, 1.4f}, 1.4f), at, 1, rng.Range(0, kPi)),
             Hsv(rng.Float(), 0.6f, 1));
    }
    GlossyBody(c, Circle({160, 70}, 13), 57, 83,
               GlossStyle{Hex(0xff6a6a), Hex(0xc0102a), Hex(0x600010), 1.5f, 3, 0.6f, 0.5f});
    Fill(c, Polyline({{160, 58}, {166, 44}, {176, 38}}, 1.8f), Hex(0x3a7a2a));
    RoundCorners(c, 18);
    return c;
}

// Rainy Day Radio: headphones and notes in a violet dusk, with soft rain.
Canvas DrawRadioImage() {
    Canvas c(320, 240);
    c.Paint([](V2 p) { return Vertical(p, 240, Hex(0x2c2a78), Hex(0x6a3fa8)); });
    Rng rng(31);
    for (int i = 0; i < 46; ++i) {
        const V2 at{rng.Range(0, 320), rng.Range(0, 240)};
        Fill(c, Segment(at, at + V2{-4, 12}, 0.9f), Hex(0xbfd8ff, rng.Range(0.25f, 0.5f)));
    }
    Sdf band = Arc({160, 132}, 62, 12, kPi, 2 * kPi);
    Sdf cups = Union(Box({98, 146}, {16, 30}, 12), Box({222, 146}, {16, 30}, 12));
    SoftShadow(c, Union(band, cups), {3, 5}, 5, Hex(0x05041a, 0.45f));
    GlossyBody(c, band, 64, 82,
               GlossStyle{Hex(0xff9ae0), Hex(0xd4509c), Hex(0x4a1040), 2, 3, 0.4f, 0.5f});
    GlossyBody(c, cups, 116, 176,
               GlossStyle{Hex(0xffd0f0), Hex(0xe060b0), Hex(0x4a1040), 2, 5, 0.5f, 0.5f});
    const GlossStyle note{Hex(0xfff6a0), Hex(0xffc02a), Hex(0x6a3a00), 1.5f, 3, 0.4f, 0.5f};
    Sdf quaver = Union({Ellipse({146, 160}, 13, 10), Box({157, 128}, {2.5f, 32}),
                        Polygon({{157, 96}, {178, 108}, {178, 118}, {157, 106}})});
    Sdf pair = Union({Ellipse({176, 176}, 10, 8), Ellipse({206, 168}, 10, 8),
                      Box({184, 150}, {2.2f, 26}), Box({214, 142}, {2.2f, 26}),
                      Transform(Box({199, 120}, {16, 3.5f}), {199, 120}, 1, -0.25f)});
    GlossyBody(c, quaver, 96, 170, note);
    GlossyBody(c, Transform(pair, {196, 150}, 0.7f), 126, 186, note);
    Sparkle(c, {60, 50}, 8, Hex(0xffffff, 0.8f));
    Sparkle(c, {270, 70}, 6, Hex(0xffffff, 0.7f));
    RoundCorners(c, 18);
    return c;
}

// Pocket Garden: a potted plant in flower on a sunny windowsill.
Canvas DrawGardenImage() {
    Canvas c(320, 240);
    c.Paint([](V2 p) {
        Rgba wall = Vertical(p, 240, Hex(0xdff6d0), Hex(0xa8dc98));
        return AddLight(wall, Hex(0xffffe0), 0.5f * (1 - Clamp01(Length(p - V2{90, 40}) / 160)));
    });
    Fill(c, Outline(Box({160, 100}, {96, 80}, 6), 6), Hex(0xffffff, 0.85f));
    Fill(c, Box({160, 100}, {3, 80}), Hex(0xffffff, 0.85f));
    Fill(c, Box({160, 196}, {150, 10}, 4), Hex(0xc88a4a));
    const GlossStyle leaf{Hex(0x9aef7a), Hex(0x2f9a3a), Hex(0x0f4a1a), 1.5f, 3, 0.35f, 0.5f};
    const struct {
        V2 at;
        float turn;
    } leaves[] = {{{138, 128}, -0.7f},
                  {{182, 124}, 0.7f},
                  {{146, 100}, -0.35f},
                  {{176, 96}, 0.4f},
                  {{160, 84}, 0.f}};
    Sdf stems = Union(Polyline({{160, 170}, {158, 120}, {160, 70}}, 2.5f),
                      Polyline({{159, 140}, {140, 128}}, 2));
    Fill(c, stems, Hex(0x2f7a2a));
    for (const auto& l : leaves) {
        GlossyBody(c, Transform(Ellipse(l.at, 9, 20), l.at, 1, l.turn), l.at.y - 20, l.at.y + 20,
                   leaf);
    }
    Sdf petals = Union({Circle({160, 52}, 9), Circle({172, 62}, 9), Circle({148, 62}, 9),
                        Circle({166, 75}, 9), Circle({154, 75}, 9)});
    GlossyBody(c, petals, 43, 84,
               GlossStyle{Hex(0xffd0e0), Hex(0xff6a9a), Hex(0x8a1a40), 1.5f, 3, 0.4f, 0.5f});
    Fill(c, Circle({160, 65}, 6), Hex(0xffd23a));
    Sdf pot = Union(Polygon({{126, 160}, {194, 160}, {184, 196}, {136, 196}}),
                    Box({160, 160}, {40, 8}, 3));
    SoftShadow(c, pot, {3, 4}, 4, Hex(0x3a1a0a, 0.35f));
    GlossyBody(c, pot, 152, 196,
               GlossStyle{Hex(0xffa070), Hex(0xc4542a), Hex(0x5a1a08), 2, 4, 0.4f, 0.5f});
    RoundCorners(c, 18);
    return c;
}

// An app icon: a rounded square in the advertiser's colours with its emblem.
Canvas DrawIcon(Rgba top, Rgba bottom, const std::function<void(Canvas&)>& emblem) {
    Canvas c(96, 96);
    Sdf tile = Box({48, 48}, {44, 44}, 20);
    Fill(
        c, tile,
        [&](V2 p) {
            Rgba col = Mix(top, bottom, Clamp01((p.y - 4) / 88));
            return AddLight(col, Hex(0xffffff), 0.2f * (1 - SmoothStep(4, 40, p.y)));
        },
        Blend::Over, 2);
    emblem(c);
    return c;
}

void HarborEmblem(Canvas& c) {
    Fill(c, Polygon({{50, 18}, {50, 62}, {76, 62}}), Hex(0xffffff));
    Fill(c, Polygon({{45, 26}, {45, 62}, {24, 62}}), Hex(0xffe37a));
    Fill(c, Polygon({{18, 66}, {78, 66}, {68, 80}, {28, 80}}), Hex(0xff5a4a));
}

void CafeEmblem(Canvas& c) {
    Fill(c, Polygon({{28, 56}, {68, 56}, {62, 80}, {34, 80}}), Hex(0x3fb8c8));
    Fill(c, Union({Ellipse({48, 54}, 24, 9), Ellipse({48, 44}, 18, 8), Ellipse({48, 35}, 11, 7)}),
         Hex(0xffffff));
    Fill(c, Circle({48, 24}, 6), Hex(0xe0203a));
}

void RadioEmblem(Canvas& c) {
    Fill(c,
         Union({Ellipse({38, 68}, 11, 8), Box({47, 44}, {2.6f, 24}),
                Polygon({{47, 20}, {66, 30}, {66, 39}, {47, 29}})}),
         Hex(0xfff6a0));
}

void GardenEmblem(Canvas& c) {
    Fill(c, Transform(Ellipse({48, 44}, 16, 30), {48, 44}, 1, 0.6f), Hex(0xffffff));
    Fill(c, Polyline({{30, 76}, {44, 56}, {58, 34}}, 2.4f), Hex(0x2f9a3a));
}

}  // namespace

void AddNativeAdSprites(SpriteCatalog& catalog) {
    const SpriteMeta ui = SpriteMeta::Screen();
    catalog.Add("native_ad_card", ui.Border(28, 28, 28, 28), DrawCard);
    catalog.Add("native_ad_badge", ui.Border(10, 10, 10, 10), DrawBadge);
    catalog.Add("native_ad_button", ui.Border(24, 22, 24, 22), DrawCallToAction);
    catalog.Add("ad_choices", ui, DrawAdChoices);
    catalog.Add("ad_native_image0", ui, DrawHarborImage);
    catalog.Add("ad_native_image1", ui, DrawCafeImage);
    catalog.Add("ad_native_image2", ui, DrawRadioImage);
    catalog.Add("ad_native_image3", ui, DrawGardenImage);
    catalog.Add("ad_native_icon0", ui,
                [] { return DrawIcon(Hex(0x4ab8f0), Hex(0x1f5fb8), HarborEmblem); });
    catalog.Add("ad_native_icon1", ui,
                [] { return DrawIcon(Hex(0xffb8c8), Hex(0xf0608a), CafeEmblem); });
    catalog.Add("ad_native_icon2", ui,
                [] { return DrawIcon(Hex(0x8a6af0), Hex(0x3a2a98), RadioEmblem); });
    catalog.Add("ad_native_icon3", ui,
                [] { return DrawIcon(Hex(0x8ae07a), Hex(0x2a9a4a), GardenEmblem); });
}

}  // namespace artgen
