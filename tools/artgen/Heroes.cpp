// The ordinary levels' friends at the top of the play screen, each cut into puppet parts
// for the game's skeletal rigs: a sunny fish and a little turtle (both facing right), a
// seahorse (facing left) and a jellyfish (facing the player). They share one big friendly
// eye. Also the header with its round window open and the little sea seen through it.
#include <cmath>
#include <vector>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

struct Skin {
    Rgba top, bottom, edge;
};

// Cartoon shading, as the bosses have it: bold outline, gradient, bevel and a soft gloss.
void PaintPart(Canvas& c, const Sdf& shape, float y0, float y1, const Skin& s, float outline = 3.5f,
               float gloss = 0.35f) {
    SoftShadow(c, shape, {0, 3}, 3, Hex(0x05041a, 0.25f));
    GlossStyle style{s.top, s.bottom, s.edge, outline, 10, gloss, 0.5f};
    style.softGloss = true;
    GlossyBody(c, shape, y0, y1, style);
}

void Blush(Canvas& c, V2 at, float rx, float ry) {
    Fill(c, Ellipse(at, rx, ry), Hex(0xff6f8a, 0.45f), Blend::Atop);
}

// A smile: an arc opening upwards, ends rounded.
void Smile(Canvas& c, V2 centre, float radius, float width, Rgba ink, float from = 0.15f,
           float to = 0.85f) {
    Fill(c, Arc(centre, radius, width, kPi * from, kPi * to), ink);
}

// --- the shared eye -----------------------------------------------------------------------

Canvas DrawHeroEye() {
    Canvas c(48, 48);
    const V2 o{24, 24};
    const Sdf ball = Circle(o, 19);
    Fill(c, Offset(ball, 2.5f), Hex(0x1a1030));
    Fill(
        c, ball,
        [&](V2 p) {
            return Mix(Hex(0xffffff), Hex(0xcfd4ea), Clamp01(RadialT(p, o - V2{6, 8}, 30)));
        },
        Blend::Over, 2);
    // A big dark pupil looking a little forward and up, with two catch-lights.
    const V2 pc = o + V2{2, 1};
    Fill(
        c, Circle(pc, 12.5f),
        [&](V2 p) { return Mix(Hex(0x3a2a70), Hex(0x120a28), Clamp01((p.y - pc.y + 12) / 24)); },
        Blend::Over, 2);
    Fill(c, Circle(pc + V2{-4, -5}, 4.6f), Hex(0xffffff));
    Fill(c, Circle(pc + V2{4.5f, 4.5f}, 2.2f), Hex(0xffffff, 0.85f));
    return c;
}

// The same eye shut tight with joy: a thick arch with rounded ends and a little lash.
Canvas DrawHeroEyeHappy() {
    Canvas c(48, 48);
    const V2 o{24, 30};
    const Sdf arch = Arc(o, 13, 6, kPi * 1.08f, kPi * 1.92f);
    const V2 a = o + Polar(13, kPi * 1.08f), b = o + Polar(13, kPi * 1.92f);
    const Sdf shape = Union(arch, Union(Circle(a, 3), Circle(b, 3)));
    Fill(c, Offset(shape, 2), Hex(0xffffff, 0.65f));
    Fill(c, shape, Hex(0x1a1030));
    return c;
}

// --- the fish (faces right) ---------------------------------------------------------------

const Skin kFish{Hex(0xffe36a), Hex(0xff8a2a), Hex(0x5a2200)};
const Skin kFishFin{Hex(0x8ff0ff), Hex(0x1aa0d8), Hex(0x0a3a60)};

Sdf FishShape() {
    return SmoothUnion(Ellipse({84, 66}, 62, 48), Ellipse({128, 70}, 32, 34), 14);
}

Canvas DrawFishBody() {
    Canvas c(176, 128);
    const Sdf body = FishShape();
    PaintPart(c, body, 18, 118, kFish, 4, 0.45f);
    // Two sea-blue bands round the body and a pale belly.
    for (float x : {62.f, 100.f}) {
        Sdf band = [=](V2 p) {
            return std::fabs(p.x - x - 0.06f * (p.y - 66) * (p.y - 66) / 10) - 8;
        };
        Fill(c, Intersect(Offset(body, -4), band), Hex(0x24b8e8, 0.9f), Blend::Atop);
        Fill(c, Intersect(Offset(body, -4), Outline(band, 2)), Hex(0xffffff, 0.7f), Blend::Atop);
    }
    Fill(c, Intersect(Offset(body, -5), Ellipse({96, 104}, 54, 16)), Hex(0xfff6d8, 0.7f),
         Blend::Atop);
    // Scales: small arcs on the back.
    for (int i = 0; i < 5; ++i) {
        V2 at{44.f + i * 12, 46.f + (i % 2) * 8};
        Fill(c, Intersect(body, Arc(at, 6, 1.6f, kPi * 0.1f, kPi * 0.9f)), Hex(0xc05a10, 0.35f),
             Blend::Atop);
    }
    // The face at the front: a happy open smile and a blush.
    const V2 mouth{150, 80};
    Fill(c, Intersect(Circle(mouth, 9), [=](V2 p) { return mouth.y - p.y; }), Hex(0x7a1a20));
    Fill(c, Intersect(Circle(mouth + V2{0, 5}, 5), Circle(mouth, 8)), Hex(0xff7a8a));
    Smile(c, mouth, 9, 2.5f, Hex(0x5a2200), 0.0f, 1.0f);
    Blush(c, {134, 88}, 9, 5);
    return c;
}

Canvas DrawFishTail() {
    Canvas c(80, 104);
    // One fan from the joint at the right, spreading into two rounded lobes with a notch.
    const V2 root{72, 52};
    const Sdf fan = Polygon({{74, 42}, {74, 62}, {22, 98}, {10, 52}, {22, 6}});
    const Sdf lobes = Union(Circle({24, 22}, 16), Circle({24, 82}, 16));
    Sdf tail = SmoothUnion(Offset(Offset(fan, -6), 6), lobes, 8);
    tail = Subtract(tail, Ellipse({2, 52}, 18, 22));
    PaintPart(c, tail, 4, 100, kFishFin, 3.5f, 0.35f);
    for (int i = -2; i <= 2; ++i) {
        V2 tip = root + Polar(60, kPi + i * 0.36f);
        Fill(c, Intersect(Offset(tail, -6), Segment(root, tip, 1.4f)), Hex(0xffffff, 0.45f),
             Blend::Atop);
    }
    return c;
}

Canvas DrawFishFin() {
    Canvas c(64, 40);
    PaintPart(c, Union(Ellipse({30, 20}, 24, 11), Circle({10, 20}, 8)), 8, 32, kFishFin, 3, 0.4f);
    for (int i = -1; i <= 1; ++i) {
        Fill(c, Segment({14, 20}, {48, 20.f + i * 6}, 1.2f), Hex(0xffffff, 0.45f), Blend::Atop);
    }
    return c;
}

Canvas DrawFishTopFin() {
    Canvas c(96, 56);
    // The dorsal fin: a swept crest, its root along the bottom edge.
    Sdf fin = Polygon({{6, 54}, {30, 14}, {52, 4}, {70, 14}, {86, 54}});
    fin = Offset(Offset(fin, -6), 6);
    PaintPart(c, fin, 4, 54, kFishFin, 3.5f, 0.3f);
    for (int i = 0; i < 4; ++i) {
        V2 a{20.f + i * 18, 54}, b{34.f + i * 12, 14};
        Fill(c, Intersect(Offset(fin, -5), Segment(a, b, 1.3f)), Hex(0xffffff, 0.45f), Blend::Atop);
    }
    return c;
}

// --- the turtle (faces right) -------------------------------------------------------------

const Skin kShell{Hex(0x9cf07a), Hex(0x2a9a48), Hex(0x0a3a1a)};
const Skin kTurtleSkin{Hex(0xfff2a8), Hex(0xd8b452), Hex(0x4a3410)};

Canvas DrawTurtleShell() {
    Canvas c(176, 128);
    // A high dome over a cream rim.
    const Sdf rim = Intersect(Ellipse({88, 80}, 82, 40), [](V2 p) { return p.y - 104; });
    PaintPart(c, Offset(Offset(rim, -6), 6), 50, 104, kTurtleSkin, 3.5f, 0.2f);
    const Sdf dome = Intersect(Ellipse({88, 84}, 74, 72), [](V2 p) { return p.y - 92; });
    const Sdf shell = Offset(Offset(dome, -8), 8);
    PaintPart(c, shell, 12, 92, kShell, 4, 0.5f);
    // The plates: a hexagon in the middle, half-hexagons around it.
    const V2 mid{88, 54};
    Fill(c, Offset(RegularPolygon(mid, 20, 6, kPi / 6), 0), Hex(0xc8ff9a, 0.35f), Blend::Atop);
    Fill(c, Outline(RegularPolygon(mid, 20, 6, kPi / 6), 3), Hex(0x1a5a28, 0.8f), Blend::Atop);
    for (int i = 0; i < 6; ++i) {
        const float a = kPi * (1.0f + i / 5.0f);
        const V2 at = mid + V2{std::cos(a) * 44, std::sin(a) * 30 + 10};
        Fill(c, Intersect(Offset(shell, -3), Outline(RegularPolygon(at, 18, 6, kPi / 6), 3)),
             Hex(0x1a5a28, 0.7f), Blend::Atop);
        Fill(c, Intersect(Offset(shell, -3), RegularPolygon(at, 12, 6, kPi / 6)),
             Hex(0xc8ff9a, 0.22f), Blend::Atop);
    }
    return c;
}

Canvas DrawTurtleHead() {
    Canvas c(96, 80);
    // The neck comes in from the left, the round head looks right.
    const Sdf head = SmoothUnion(Circle({58, 38}, 30), Segment({8, 50}, {40, 44}, 14), 10);
    PaintPart(c, head, 6, 68, kTurtleSkin, 3.5f, 0.4f);
    Fill(c, Circle({34, 28}, 4), Hex(0xc09a40, 0.5f), Blend::Atop);
    Fill(c, Circle({44, 58}, 3), Hex(0xc09a40, 0.5f), Blend::Atop);
    Smile(c, {70, 46}, 12, 2.8f, Hex(0x4a3410), 0.12f, 0.62f);
    Blush(c, {60, 54}, 8, 5);
    return c;
}

Canvas DrawTurtleFlipper() {
    Canvas c(72, 40);
    // A paddle swept back from its root at the left.
    Sdf flipper = SmoothUnion(Ellipse({38, 20}, 30, 12), Circle({10, 20}, 9), 8);
    flipper = Transform(flipper, {10, 20}, 1, 0.12f);
    PaintPart(c, flipper, 6, 34, kTurtleSkin, 3, 0.3f);
    Fill(c, Circle({42, 18}, 3.5f), Hex(0xc09a40, 0.5f), Blend::Atop);
    Fill(c, Circle({54, 22}, 2.5f), Hex(0xc09a40, 0.5f), Blend::Atop);
    return c;
}

// --- the seahorse (faces left) ------------------------------------------------------------

const Skin kSeahorse{Hex(0xffb8e0), Hex(0xd0489a), Hex(0x4a0a38)};

Sdf SeahorseShape() {
    // Head with its snout to the left, a round belly, and the tail curling under.
    Sdf head = Ellipse({62, 38}, 28, 24);
    Sdf snout = Union(Segment({44, 44}, {14, 48}, 8), Circle({12, 48}, 9));
    Sdf torso = SmoothUnion(Ellipse({64, 86}, 30, 38), Ellipse({56, 100}, 26, 26), 10);
    std::vector<V2> tail;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.f;
        if (t < 0.45f) {
            tail.push_back({Lerp(70, 74, t / 0.45f), Lerp(116, 150, t / 0.45f)});
        } else {
            const float u = (t - 0.45f) / 0.55f;
            const V2 centre{60, 150};
            tail.push_back(centre + Polar(14 * (1 - 0.5f * u), kPi * (0.0f + 1.5f * u)));
        }
    }
    std::vector<Sdf> pieces;
    for (size_t i = 1; i < tail.size(); ++i) {
        const float r = Lerp(16, 5, float(i) / tail.size());
        pieces.push_back(Segment(tail[i - 1], tail[i], r));
    }
    Sdf body = SmoothUnion(SmoothUnion(head, snout, 8), torso, 14);
    return SmoothUnion(body, Union(pieces), 10);
}

Canvas DrawSeahorseBody() {
    Canvas c(112, 176);
    const Sdf body = SeahorseShape();
    // The crest: three soft spikes along the back of the head.
    std::vector<Sdf> crest;
    for (int i = 0; i < 3; ++i) {
        const float a = -kPi * (0.62f - 0.18f * i);
        const V2 base = V2{64, 38} + Polar(22, a);
        crest.push_back(Transform(Teardrop(base, 6, 2.5f, 14), base, 1, a + kPi / 2));
    }
    PaintPart(c, Union(crest), 4, 40, {Hex(0xffe07a), Hex(0xff9a3a), Hex(0x5a2200)}, 3, 0.3f);
    PaintPart(c, body, 12, 168, kSeahorse, 4, 0.45f);
    // The belly's rings and a paler front.
    Fill(c, Intersect(Offset(body, -4), Ellipse({50, 92}, 16, 30)), Hex(0xfff0f6, 0.55f),
         Blend::Atop);
    for (int i = 0; i < 5; ++i) {
        const float y = 70.f + i * 11;
        Fill(c, Intersect(Offset(body, -3), Arc({70, y - 40}, 40, 1.8f, kPi * 0.55f, kPi * 0.8f)),
             Hex(0xa02070, 0.45f), Blend::Atop);
    }
    Blush(c, {48, 50}, 8, 5);
    Smile(c, {22, 46}, 6, 2.2f, Hex(0x4a0a38), 0.1f, 0.7f);
    return c;
}

Canvas DrawSeahorseFin() {
    Canvas c(48, 64);
    // A frilly fin on the back, root along its left edge.
    Sdf fin = SmoothUnion(Ellipse({20, 32}, 18, 24), Box({4, 32}, {4, 20}), 6);
    PaintPart(c, fin, 6, 58, {Hex(0xfff6a0), Hex(0xffb030), Hex(0x5a3000)}, 3, 0.3f);
    for (int i = -2; i <= 2; ++i) {
        Fill(c, Intersect(Offset(fin, -4), Segment({4, 32}, {36, 32.f + i * 10}, 1.3f)),
             Hex(0xffffff, 0.5f), Blend::Atop);
    }
    return c;
}

// --- the jellyfish (faces the player) -----------------------------------------------------

const Skin kJelly{Hex(0xe6d2ff), Hex(0x8a6aff), Hex(0x2a1a70)};

Canvas DrawJellyBell() {
    Canvas c(160, 128);
    // A round bell with a scalloped skirt; it glows softly from inside.
    std::vector<Sdf> lobes;
    for (int i = 0; i < 6; ++i) lobes.push_back(Circle({30.f + i * 20, 100}, 13));
    const Sdf dome = Intersect(Ellipse({80, 84}, 66, 70), [](V2 p) { return p.y - 100; });
    const Sdf bell = SmoothUnion(dome, Union(lobes), 6);
    Glow(c, bell, 10, Hex(0xb89aff, 0.35f));
    PaintPart(c, bell, 14, 114, kJelly, 4, 0.6f);
    Fill(c, Intersect(Offset(bell, -8), Ellipse({80, 106}, 56, 10)), Hex(0x6a4ae0, 0.35f),
         Blend::Atop);
    // Spots on the crown.
    const V2 spots[] = {{56, 40}, {98, 34}, {118, 58}, {42, 66}};
    for (V2 at : spots) {
        Fill(c, Circle(at, 5), Hex(0xffffff, 0.35f), Blend::Atop);
    }
    Smile(c, {80, 76}, 10, 2.8f, Hex(0x2a1a70));
    Blush(c, {50, 80}, 10, 6);
    Blush(c, {110, 80}, 10, 6);
    return c;
}

Canvas DrawJellyTentacle() {
    Canvas c(40, 128);
    // A ribbon hanging from its top, waving gently and thinning to its tip.
    std::vector<Sdf> parts;
    V2 prev{20, 4};
    for (int i = 1; i <= 24; ++i) {
        const float t = i / 24.f;
        const V2 pt{20 + 9 * std::sin(t * kPi * 2.2f), 4 + t * 116};
        parts.push_back(Segment(prev, pt, Lerp(7, 2.5f, t)));
        prev = pt;
    }
    PaintPart(c, Union(parts), 2, 124, {Hex(0xf4e8ff), Hex(0xa88aff), Hex(0x2a1a70)}, 2.5f, 0.2f);
    return c;
}

// --- the header and the little sea behind its window --------------------------------------

const V2 kSocket{240, 84};
constexpr float kSocketRadius = 54;

// The ordinary header with its round socket open: the character's sea shows through it.
Canvas DrawTopPanelRound() {
    Canvas c(480, 170);
    PaintHeaderBand(c);
    Fill(c, Circle(kSocket, 66), Hex(0x05041a, 0.35f));
    GlossyBody(c, Circle(kSocket, 62), kSocket.y - 62, kSocket.y + 62,
               GlossStyle{Hex(0xfff0a0), Hex(0xc07010), Hex(0x3a1a04), 2.5f, 6, 0.45f, 0.4f});
    const Sdf window = Circle(kSocket, kSocketRadius);
    Fill(c, window, Hex(0xffffff), Blend::Erase);
    // The glass: a shaded inner edge, so the sea sits back in the socket, and a glint.
    Fill(
        c, window,
        [&](V2 p) {
            const float d = kSocketRadius - Length(p - kSocket);
            const float top = Clamp01((kSocket.y - p.y) / kSocketRadius);
            return Hex(0x02041a, 0.55f * (1 - SmoothStep(0, 9 + 6 * top, d)));
        },
        Blend::Over, 2);
    Fill(c, Intersect(window, Arc(kSocket, 44, 5, kPi * 1.1f, kPi * 1.4f)), Hex(0xffffff, 0.22f),
         Blend::Over);
    HeaderSparkles(c);
    return c;
}

// The sea seen through the round window: lit water, light rays, a sandy floor with a
// shell and a tuft of sea grass. A little larger than the window so no edge shows.
Canvas DrawHeroStage() {
    Canvas c(128, 128);
    c.Paint([](V2 p) {
        const float t = Clamp01(p.y / 128);
        Rgba col = Mix(Hex(0x5ad8ff), Hex(0x1450a8), t);
        const float n = Fbm(V2{p.x / 20, p.y / 10}, 77, 3);
        const float thread = 1 - SmoothStep(0, 0.05f, std::fabs(n - 0.5f));
        return AddLight(col, Rgba{1, 1, 1, 1}, thread * 0.35f * (1 - t));
    });
    for (int i = 0; i < 3; ++i) {
        const float x = 30.f + i * 34;
        Fill(c, Polygon({{x - 6, 0}, {x + 8, 0}, {x + 26, 128}, {x + 2, 128}}),
             Hex(0xffffff, 0.08f), Blend::Over);
    }
    const Sdf floor = [](V2 p) { return 100 + 4 * std::sin(p.x / 14) - p.y; };
    Fill(
        c, floor,
        [](V2 p) {
            return Shade(Mix(Hex(0xf6e0a0), Hex(0xc89a58), Clamp01((p.y - 96) / 30)),
                         0.94f + 0.12f * Noise(p * 0.5f, 9));
        },
        Blend::Over, 2);
    // Sea grass on the left, a pink shell on the right.
    for (int i = 0; i < 3; ++i) {
        const float x = 22.f + i * 7;
        Fill(c, Polyline({{x, 106}, {x - 4, 88}, {x + 2, 72}, {x - 2, 60.f + i * 4}}, 3),
             Hex(0x2aa858));
    }
    const Sdf shell = Intersect(Circle({100, 104}, 11), [](V2 p) { return p.y - 108; });
    Fill(c, shell, Hex(0xff9ab8));
    for (int i = -2; i <= 2; ++i) {
        Fill(c, Intersect(shell, Segment({100, 108}, {100.f + i * 5, 94}, 1)), Hex(0xd0507a),
             Blend::Atop);
    }
    Rng rng(31);
    for (int i = 0; i < 6; ++i) {
        V2 at{rng.Range(14, 114), rng.Range(16, 80)};
        const float r = rng.Range(1.8f, 3.5f);
        Fill(c, Outline(Circle(at, r), 1), Hex(0xffffff, 0.6f), Bounds::Around(at, r + 2));
    }
    return c;
}

}  // namespace

void AddHeroSprites(SpriteCatalog& catalog) {
    const SpriteMeta part = SpriteMeta::Board();
    catalog.Add("hero_eye", part, DrawHeroEye);
    catalog.Add("hero_eye_happy", part, DrawHeroEyeHappy);
    catalog.Add("hero0_body", part, DrawFishBody);
    catalog.Add("hero0_tail", part.Pivot(0.9f, 0.5f), DrawFishTail);
    catalog.Add("hero0_fin", part.Pivot(0.15f, 0.5f), DrawFishFin);
    catalog.Add("hero0_top", part.Pivot(0.5f, 0.04f), DrawFishTopFin);
    catalog.Add("hero1_shell", part, DrawTurtleShell);
    catalog.Add("hero1_head", part.Pivot(0.12f, 0.4f), DrawTurtleHead);
    catalog.Add("hero1_flipper", part.Pivot(0.14f, 0.5f), DrawTurtleFlipper);
    catalog.Add("hero2_body", part, DrawSeahorseBody);
    catalog.Add("hero2_fin", part.Pivot(0.08f, 0.5f), DrawSeahorseFin);
    catalog.Add("hero3_bell", part.Pivot(0.5f, 0.2f), DrawJellyBell);
    catalog.Add("hero3_tentacle", part.Pivot(0.5f, 0.97f), DrawJellyTentacle);
    const SpriteMeta screen = SpriteMeta::Screen();
    catalog.Add("top_panel_round", screen, DrawTopPanelRound);
    catalog.Add("hero_stage", screen, DrawHeroStage);
}

}  // namespace artgen
