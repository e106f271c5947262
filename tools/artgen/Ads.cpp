// The ads' and the boosters' helpers on screen: the booster button's arrow, the pointing
// hand of the booster instruction, the gift of the map's reward pop-up, and the test ads
// that the desktop's ad network shows (a banner strip, a full-screen page, its close). The
// native-ad card and the native test ads' pictures are in NativeAdArt.cpp.
#include <cmath>

#include "Look.h"
#include "Paint.h"
#include "Shapes.h"
#include "Sprites.h"

namespace artgen {
namespace {

const Rgba kShade = Hex(0x05041a, 0.5f);

// A fat downward arrow in warm gold, pointing at the button under it.
Canvas DrawBoosterArrow() {
    Canvas c(64, 64);
    Sdf arrow = Union(Box({32, 18}, {9, 12}, 3), Polygon({{10, 28}, {54, 28}, {32, 56}}));
    SoftShadow(c, arrow, {0, 3}, 3, kShade);
    GlossyBody(c, arrow, 6, 56,
               GlossStyle{Hex(0xfff58a), Hex(0xff9a14), Hex(0x6a3000), 2.5f, 4, 0.5f, 0.4f});
    return c;
}

// A pointing hand, finger up-left as if tapping a jewel, in a soft cartoon style.
Canvas DrawHand() {
    Canvas c(128, 128);
    Sdf finger = Box({46, 36}, {11, 30}, 11);
    Sdf palm = Box({66, 84}, {30, 28}, 16);
    Sdf knuckles = Union({Circle({70, 58}, 11), Circle({88, 62}, 10), Circle({98, 72}, 9)});
    Sdf thumb = Transform(Box({36, 80}, {10, 20}, 10), {36, 80}, 1, -0.6f);
    Sdf hand = SmoothUnion(SmoothUnion(finger, palm, 8), SmoothUnion(knuckles, thumb, 6), 6);
    SoftShadow(c, hand, {3, 5}, 5, kShade);
    GlossyBody(c, hand, 6, 112,
               GlossStyle{Hex(0xffe6cc), Hex(0xf0a878), Hex(0x5a2a10), 3, 6, 0.35f, 0.45f});
    Fill(c, Segment({70, 70}, {70, 92}, 1.4f), Hex(0xb06a40, 0.6f));
    Fill(c, Segment({86, 72}, {86, 94}, 1.4f), Hex(0xb06a40, 0.6f));
    Fill(c, Box({46, 16}, {6, 5}, 4), Hex(0xffffff, 0.55f));  // the nail
    return c;
}

// A wrapped present with a bow: what the reward pop-up promises before the video.
Canvas DrawGift() {
    Canvas c(160, 160);
    Sdf box = Box({80, 104}, {52, 40}, 8);
    Sdf lid = Box({80, 60}, {60, 14}, 7);
    Sdf bow = Union(Transform(Ellipse({60, 36}, 20, 12), {60, 36}, 1, 0.5f),
                    Transform(Ellipse({100, 36}, 20, 12), {100, 36}, 1, -0.5f));
    SoftShadow(c, Union(box, lid), {0, 6}, 6, kShade);
    GlossyBody(c, box, 64, 144,
               GlossStyle{Hex(0xc07aff), Hex(0x6a1ec8), Hex(0x1e0650), 3, 7, 0.45f, 0.5f});
    GlossyBody(c, lid, 46, 74,
               GlossStyle{Hex(0xe0a8ff), Hex(0x8a3ae8), Hex(0x1e0650), 3, 5, 0.5f, 0.5f});
    const GlossStyle ribbon{Hex(0xfff58a), Hex(0xffb014), Hex(0x6a3000), 2, 3, 0.5f, 0.5f};
    GlossyBody(c, Box({80, 104}, {10, 40}), 64, 144, ribbon);
    GlossyBody(c, Box({80, 60}, {10, 14}), 46, 74, ribbon);
    GlossyBody(c, bow, 24, 48, ribbon);
    GlossyBody(c, Circle({80, 40}, 9), 31, 49, ribbon);
    Sparkle(c, {130, 30}, 12, Hex(0xffffff, 0.9f));
    Sparkle(c, {28, 70}, 8, Hex(0xffffff, 0.7f));
    return c;
}

// The test banner's face: a light strip with a thin border, plain enough to read on.
Canvas DrawTestBanner() {
    Canvas c(480, 32);
    c.Paint([](V2 p) { return Mix(Hex(0xfbfaf2), Hex(0xe4e2d6), p.y / 32); });
    Fill(c, Box({240, 1}, {240, 1}), Hex(0x9a9a8a));
    Fill(c, Box({28, 16}, {20, 9}, 3), Hex(0xffb014));
    return c;
}

// The full-screen test ad's page: a deep blue field with soft rings, behind its texts.
Canvas DrawTestFullScreen() {
    Canvas c(480, 800);
    c.Paint([](V2 p) {
        const float t = Clamp01(p.y / 800);
        Rgba base = Mix(Hex(0x22306e), Hex(0x0c1234), t);
        const float r = Length(p - V2{240, 300});
        const float ring = 0.5f + 0.5f * std::cos(r / 22);
        return AddLight(base, Hex(0x5a7aff), 0.12f * ring * (1 - Clamp01(r / 420)));
    });
    Fill(c, Outline(Box({240, 300}, {200, 110}, 24), 3), Hex(0xffffff, 0.35f));
    return c;
}

// The full-screen ad's close control: a light disc with a dark cross.
Canvas DrawAdClose() {
    Canvas c(64, 64);
    SoftShadow(c, Circle({32, 32}, 26), {0, 2}, 3, kShade);
    Fill(c, Circle({32, 32}, 26), Hex(0xf4f4f4));
    Fill(c, Outline(Circle({32, 32}, 26), 2), Hex(0x303040));
    Fill(c, Union(Segment({22, 22}, {42, 42}, 3.5f), Segment({42, 22}, {22, 42}, 3.5f)),
         Hex(0x303040));
    return c;
}

}  // namespace

void AddAdSprites(SpriteCatalog& catalog) {
    const SpriteMeta ui = SpriteMeta::Screen();
    AddNativeAdSprites(catalog);
    catalog.Add("booster_arrow", ui, DrawBoosterArrow);
    catalog.Add("booster_hand", ui, DrawHand);
    catalog.Add("reward_gift", ui, DrawGift);
    catalog.Add("ad_banner", ui, DrawTestBanner);
    catalog.Add("ad_fullscreen", ui, DrawTestFullScreen);
    catalog.Add("ad_close", ui, DrawAdClose);
}

}  // namespace artgen
