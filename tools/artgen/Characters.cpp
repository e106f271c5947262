// Puppet parts for the three sea bosses at the top of the play screen (a crab, a
// pufferfish and an octopus), each as a body, a head, an eye and an arm. Pivots sit on
// the joints: see README.md.
#include <algorithm>
#include <cmath>
#include <string>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

// Builds each part on a fresh canvas from signed distance shapes, negative inside and positive
// outside, laid down from back to front. PaintPart gives the large shapes one shared look from a
// Skin's three colours, PaintSpots and Atop fills then decorate what is already covered, and
// PaintEyeball serves all three creatures. The drawing functions share no canvas or generator, so
// they can run in any order. AddCharacterSprites hands them to the catalogue with pivots that must
// agree with the coordinates drawn here, so moving a joint in a drawing means changing its pivot
// too.
struct Skin {
    Rgba top, bottom, edge;
};

// Cartoon shading: bold outline, gradient, a soft bevel and a little gloss.
void PaintPart(Canvas& c, const Sdf& shape, float y0, float y1, const Skin& s, float outline = 3.5f,
               float gloss = 0.3f) {
    // The shadow goes down before the body so that the body covers its inner part. Each call
    // paints over earlier ones on the same canvas, which is why callers start with the rearmost
    // shape.
    SoftShadow(c, shape, {0, 3}, 3, Hex(0x05041a, 0.3f));
    GlossStyle style{s.top, s.bottom, s.edge, outline, 10, gloss, 0.5f};
    style.softGloss = true;
    GlossyBody(c, shape, y0, y1, style);
}

// Spots painted only onto what is already there.
void PaintSpots(Canvas& c, Rng& rng, int count, V2 lo, V2 hi, float rmin, float rmax, Rgba colour) {
    // Spot centres stay between lo and hi, but a spot's rim can reach past the body. Collecting
    // the spots on a canvas of their own lets one Atop draw trim them all to the covered pixels.
    Canvas spots(c.Width(), c.Height());
    for (int i = 0; i < count; ++i) {
        // A braced list is evaluated left to right, so the generator yields x, then y, then the
        // radius. Adding or reordering a draw moves the spots that follow.
        V2 at{rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y)};
        float r = rng.Range(rmin, rmax);
        Fill(spots, Ellipse(at, r, r * 0.85f), colour, Bounds::Around(at, r + 2));
    }
    c.Draw(spots, Blend::Atop);
}

// Works from back to front: dark ring, ball, iris, pupil, highlight, lid. The lid comes last so
// that it hides the iris and highlight too; a lid of 0 leaves the eye fully open.
void PaintEyeball(Canvas& c, V2 o, float r, Rgba iris, bool slit, float lid) {
    Sdf ball = Circle(o, r);
    Fill(c, Offset(ball, 2.5f), Hex(0x1a1030));
    Fill(
        c, ball,
        [&](V2 p) {
            return Mix(Hex(0xffffff), Hex(0xc8cce0),
                       Clamp01(RadialT(p, o - V2{r * 0.3f, r * 0.4f}, r * 1.5f)));
        },
        Blend::Over, 2);
    V2 pc = o + V2{r * 0.08f, r * 0.08f};
    if (slit) {
        Fill(c, Circle(pc, r * 0.55f), iris);
        // The slit lies flat: 0.8 r wide and 0.24 r high, as Box takes half sizes.
        Fill(c, Box(pc, {r * 0.4f, r * 0.12f}, r * 0.12f), Hex(0x100818));
    } else {
        Fill(c, Circle(pc, r * 0.52f), iris);
        Fill(c, Circle(pc, r * 0.3f), Hex(0x100818));
    }
    Fill(c, Circle(o + V2{-r * 0.15f, -r * 0.22f}, r * 0.16f), Hex(0xffffff, 0.95f));
    if (lid > 0) {
        // An angry lid: the top of the eye cut off along a slanted line.
        float lidY = o.y - r + lid * r * 2;
        // lid is the share of the ball's height covered at its centre line. With o.y = 24, r = 18
        // and lid = 0.32, lidY is 24 - 18 + 11.52 = 17.52. The slant lowers the edge to about 23.8
        // at the left rim and lifts it to 11.2 at the right. Intersecting with the ball keeps the
        // lid off the dark ring.
        Fill(c, Intersect(ball, [=](V2 p) { return p.y - lidY + (p.x - o.x) * 0.35f; }),
             Hex(0x2a1030));
    }
}

// --- boss 0: the crab ------------------------------------------------------------------

const Skin kCrab{Hex(0xff7a4a), Hex(0xc0241a), Hex(0x4a0a0a)};

Canvas DrawCrabBody() {
    Canvas c(256, 192);
    // Legs first so the shell overlaps them.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            // side mirrors the legs about x = 128. The first right leg runs from hip (188, 128) up
            // to knee (222, 114) and down to foot (236, 156).
            V2 hip{128 + side * (60.f + i * 18), 128.f + i * 6};
            V2 knee = hip + V2{side * 34.f, -14.f + i * 4};
            V2 foot = knee + V2{side * 14.f, 42};
            Sdf leg = Union(Segment(hip, knee, 8), Segment(knee, foot, 6));
            PaintPart(c, leg, 110, 180, kCrab, 3, 0.2f);
        }
    }
    auto shellTop = [](float x) {
        return 60 + 0.0016f * (x - 128) * (x - 128) + 4 * std::sin(x / 9);
    };
    // Keeps the part of the ellipse below the rippled line, since y grows downwards. The lambda
    // refers to the local shellTop, so this shape must not outlive the function.
    Sdf shell = Intersect(Ellipse({128, 118}, 100, 64), [&](V2 p) { return shellTop(p.x) - p.y; });
    shell = Offset(Offset(shell, -4), 4);
    PaintPart(c, shell, 52, 182, kCrab, 4, 0.35f);
    Rng rng(5);
    PaintSpots(c, rng, 9, {50, 70}, {206, 120}, 4, 9, Hex(0xffb080, 0.6f));
    // Pale belly plate along the bottom of the shell.
    Sdf belly = Intersect(Ellipse({128, 176}, 70, 28), shell);
    // Legs count as covered too, so Atop alone would let the plate spill onto them; the
    // intersection with the shell prevents that.
    Fill(c, belly, Hex(0xffe0b8, 0.85f), Blend::Atop);
    return c;
}

Canvas DrawCrabHead() {
    Canvas c(128, 96);
    Sdf face = Ellipse({64, 56}, 50, 34);
    PaintPart(c, face, 22, 90, kCrab, 4, 0.35f);
    // Grumpy mouth with two little teeth.
    Fill(c, Arc({64, 82}, 18, 5, kPi * 1.2f, kPi * 1.8f), Hex(0x3a0808));
    Fill(c, Polygon({{54, 67}, {60, 67}, {57, 74}}), Hex(0xffffff));
    Fill(c, Polygon({{68, 67}, {74, 67}, {71, 74}}), Hex(0xffffff));
    // Both strokes drop 8 px towards the middle of the face, which gives the scowl.
    Fill(c, Segment({30, 44}, {50, 52}, 3.5f), Hex(0x3a0808));
    Fill(c, Segment({98, 44}, {78, 52}, 3.5f), Hex(0x3a0808));
    return c;
}

Canvas DrawCrabEye() {
    Canvas c(48, 96);
    Sdf stalk = Segment({24, 90}, {24, 36}, 6);
    // The stalk is painted first because the eyeball, whose lower edge is at y = 42, has to cover
    // its top end.
    PaintPart(c, stalk, 30, 94, kCrab, 3, 0.2f);
    PaintEyeball(c, {24, 24}, 18, Hex(0x2a2a2a), false, 0.32f);
    return c;
}

Canvas DrawCrabClaw() {
    Canvas c(128, 128);
    Sdf arm = Segment({64, 122}, {64, 84}, 12);
    PaintPart(c, arm, 80, 128, kCrab, 3.5f, 0.2f);
    // A round pincer with a wedge bitten out of it, tips rounded.
    const V2 o{64, 52};
    // Negative angles point up the canvas, so the wedge opens to the upper right. Its far corners
    // lie 60 px out, well beyond the 36 px circle, so the cut breaks through the rim.
    Sdf bite = Polygon({o + V2{-8, 2}, o + Polar(60, -kPi * 0.36f), o + Polar(60, -kPi * 0.1f)});
    Sdf claw = Offset(Subtract(Circle(o, 36), Offset(bite, 4)), 2);
    PaintPart(c, claw, 4, 94, kCrab, 4, 0.4f);
    Rng rng(8);
    PaintSpots(c, rng, 5, {40, 50}, {90, 80}, 3, 6, Hex(0xffb080, 0.6f));
    return c;
}

// --- boss 1: the pufferfish ------------------------------------------------------------

const Skin kPuffer{Hex(0xfff07a), Hex(0xf0a018), Hex(0x5a3000)};

Canvas DrawPufferBody() {
    Canvas c(224, 224);
    const V2 o{112, 114};
    Sdf tail = Polygon({{196, 114}, {222, 84}, {216, 114}, {222, 144}});
    // The tail's tip and the body's right edge both lie at x = 196; growing the tail by 3 px tucks
    // it under the body.
    PaintPart(c, Offset(tail, 3), 80, 150, {Hex(0xffc060), Hex(0xe07010), Hex(0x5a3000)}, 3, 0.2f);
    // Spikes all round, then the round body over their bases.
    std::vector<Sdf> spikes;
    for (int i = 0; i < 18; ++i) {
        float ang = 2 * kPi * i / 18;
        V2 base = o + Polar(78, ang);
        // Base corners lie about 78 px from the centre, hidden by the body's radius of 84, while
        // tips at 102 stand 18 px clear. Shrinking the body below 79 would expose the bases.
        spikes.push_back(Polygon(
            {base + Polar(8, ang + kPi / 2), o + Polar(102, ang), base + Polar(8, ang - kPi / 2)}));
    }
    PaintPart(c, Offset(Union(spikes), 1), 10, 216, {Hex(0xfff8d0), Hex(0xd0a060), Hex(0x5a3000)},
              2.5f, 0.1f);
    Sdf body = Circle(o, 84);
    PaintPart(c, body, 30, 198, kPuffer, 4, 0.45f);
    // The patch reaches y = 204 but the body ends at 198, so Atop is needed to keep it off empty
    // canvas.
    Fill(c, Ellipse({112, 170}, 64, 34), Hex(0xfffbe8, 0.8f), Blend::Atop);
    Rng rng(13);
    PaintSpots(c, rng, 14, {50, 40}, {180, 130}, 4, 8, Hex(0xa05a10, 0.55f));
    return c;
}

// No head shape is painted, so whatever lies beneath this sprite shows between the features.
Canvas DrawPufferHead() {
    Canvas c(128, 96);
    // The face: puffed cheeks and a pout.
    Fill(c, Ellipse({34, 44}, 18, 12), Hex(0xff9a80, 0.55f));
    Fill(c, Ellipse({94, 44}, 18, 12), Hex(0xff9a80, 0.55f));
    Sdf lips = Union(Ellipse({64, 62}, 24, 14), Ellipse({64, 74}, 18, 11));
    PaintPart(c, lips, 48, 86, {Hex(0xffa0a0), Hex(0xe04a5a), Hex(0x5a0a1a)}, 3.5f, 0.55f);
    Fill(c, Ellipse({64, 68}, 12, 3), Hex(0x5a0a1a));
    Fill(c, Segment({22, 18}, {50, 28}, 4), Hex(0x5a3000));
    Fill(c, Segment({106, 18}, {78, 28}, 4), Hex(0x5a3000));
    return c;
}

Canvas DrawPufferEye() {
    Canvas c(64, 64);
    PaintEyeball(c, {32, 32}, 24, Hex(0x1a6a8a), false, 0.3f);
    return c;
}

Canvas DrawPufferFin() {
    Canvas c(96, 96);
    const V2 base{48, 88};
    std::vector<V2> fan{base};
    for (int i = 0; i <= 8; ++i) {
        float ang = -kPi * (0.2f + 0.6f * i / 8);
        // Nine rim points sweep from 0.2π to 0.8π above the horizontal, with i = 4 straight up.
        // Alternating radii of 80 and 74 make the edge jagged.
        fan.push_back(base + Polar(i % 2 ? 74.f : 80.f, ang));
    }
    Sdf fin = Offset(Polygon(fan), 3);
    // This larger fill leaves a 3 px dark rim. It also lies under the whole fin, so the fin's 0.92
    // alpha darkens its colour slightly instead of making it see-through.
    Fill(c, Offset(fin, 3), Hex(0x5a3000));
    Fill(
        c, fin,
        [&](V2 p) {
            return Mix(Hex(0xffe080), Hex(0xff9020), Clamp01(Length(p - base) / 80))
                .WithAlpha(0.92f);
        },
        Blend::Over, 2);
    for (int i = 0; i <= 8; ++i) {
        // Must match the angles of the fan above so that each rib runs towards a rim point; at 70
        // px the ribs stop short of the 74 px notches.
        float ang = -kPi * (0.2f + 0.6f * i / 8);
        Fill(c, Segment(base, base + Polar(70, ang), 1.5f), Hex(0xc06010, 0.7f), Blend::Atop);
    }
    return c;
}

// --- boss 2: the octopus ---------------------------------------------------------------

const Skin kOcto{Hex(0xd07aff), Hex(0x6a20b0), Hex(0x2a0650)};

Canvas DrawOctoBody() {
    Canvas c(224, 160);
    // The skirt where the tentacles join, scalloped along the bottom.
    std::vector<Sdf> lobes;
    // Centres 32 px apart with a radius of 24 make neighbours overlap by 16 px, so the scallops
    // form an unbroken edge down to y = 142.
    for (int i = 0; i < 6; ++i) lobes.push_back(Circle({32.f + i * 32, 118}, 24));
    Sdf skirt = SmoothUnion(Box({112, 70}, {96, 50}, 40), Union(lobes), 10);
    PaintPart(c, skirt, 16, 144, kOcto, 4, 0.3f);
    for (int i = 0; i < 6; ++i) {
        V2 at{32.f + i * 32, 124};
        Fill(c, Circle(at, 7), Hex(0xffc8e8), Bounds::Around(at, 9));
        Fill(c, Circle(at, 3.5f), Hex(0xd070b0), Bounds::Around(at, 5));
    }
    return c;
}

Canvas DrawOctoHead() {
    Canvas c(224, 224);
    Sdf dome = SmoothUnion(Ellipse({112, 100}, 92, 92), Ellipse({112, 170}, 70, 44), 20);
    PaintPart(c, dome, 8, 214, kOcto, 4.5f, 0.5f);
    Rng rng(21);
    PaintSpots(c, rng, 16, {40, 30}, {190, 140}, 5, 11, Hex(0xf0b0ff, 0.45f));
    // With y downwards, angles between π and 2π lie above the centre, so the arc bulges upwards
    // into a frown.
    Fill(c, Arc({112, 192}, 26, 7, kPi * 1.15f, kPi * 1.85f), Hex(0x2a0650));
    return c;
}

Canvas DrawOctoEye() {
    Canvas c(64, 64);
    PaintEyeball(c, {32, 32}, 24, Hex(0xffc020), true, 0.25f);
    return c;
}

Canvas DrawOctoArm() {
    Canvas c(96, 224);
    // A tentacle hanging from its base and curling at the tip.
    std::vector<Sdf> parts;
    std::vector<V2> suckers;
    V2 prev{48, 10};
    const int steps = 26;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / steps;
        V2 pt;
        if (t < 0.7f) {
            pt = {48 + 14 * std::sin(t * 5), 10 + t * 250};
        } else {
            float u = (t - 0.7f) / 0.3f;
            V2 centre{62, 168};
            // As u goes from 0 to 1 the angle falls from 1.1π to -0.5π, passing left, bottom and
            // right to end at the top, while the radius shrinks from 22 to 9.9. That makes the
            // curl tighten inwards.
            pt = centre + Polar(22 * (1 - 0.55f * u), kPi * (1.1f - 1.6f * u));
        }
        // Each segment has a single radius, so the taper comes from many short overlapping pieces;
        // far fewer steps would show as ridges.
        float r = Lerp(20, 6, t);
        parts.push_back(Segment(prev, pt, r));
        // Picks steps 3, 6, 9, 12, 15 and 18; step 21 gives t = 0.81 and is left out, which keeps
        // suckers off the curl.
        if (i % 3 == 0 && t < 0.8f) suckers.push_back(pt + V2{-r * 0.55f, 0});
        prev = pt;
    }
    Sdf arm = Union(parts);
    PaintPart(c, arm, 4, 220, kOcto, 4, 0.3f);
    for (size_t i = 0; i < suckers.size(); ++i) {
        float r = Lerp(6.f, 3.f, float(i) / suckers.size());
        Fill(c, Circle(suckers[i], r), Hex(0xffc8e8), Blend::Atop);
        Fill(c, Circle(suckers[i], r * 0.45f), Hex(0xd070b0), Blend::Atop);
    }
    return c;
}

}  // namespace

void AddCharacterSprites(SpriteCatalog& catalog) {
    // Pivot heights are fractions measured up from the lower edge, whereas drawing coordinates run
    // down.
    const SpriteMeta part = SpriteMeta::Board();
    const SpriteMeta atBottom =
        part.Pivot(0.5f, 0.08f);                       // stands on, or grows from, its lower edge
    const SpriteMeta atTop = part.Pivot(0.5f, 0.92f);  // hangs from its upper edge
    catalog.Add("boss0_body", atBottom, DrawCrabBody);
    catalog.Add("boss0_head", atBottom, DrawCrabHead);
    catalog.Add("boss0_eye", part.Pivot(0.5f, 0.06f), DrawCrabEye);
    // 0.05 up a 128 px canvas is y = 121.6, next to the arm's lower end at 122.
    catalog.Add("boss0_arm", part.Pivot(0.5f, 0.05f), DrawCrabClaw);
    catalog.Add("boss1_body", part, DrawPufferBody);
    catalog.Add("boss1_head", part, DrawPufferHead);
    catalog.Add("boss1_eye", part, DrawPufferEye);
    catalog.Add("boss1_arm", atBottom, DrawPufferFin);
    catalog.Add("boss2_body", atTop, DrawOctoBody);
    catalog.Add("boss2_head", atBottom, DrawOctoHead);
    catalog.Add("boss2_eye", part, DrawOctoEye);
    // 0.96 up a 224 px canvas is y = 9, beside the tentacle's starting point (48, 10).
    catalog.Add("boss2_arm", part.Pivot(0.5f, 0.96f), DrawOctoArm);
}

}  // namespace artgen
