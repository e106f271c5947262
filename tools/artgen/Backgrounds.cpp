// Full-screen backgrounds: the four play backgrounds (calm versions of the map's worlds,
// darker where the board sits), the home screen's moonlit sea, and the logo emblem.
#include <algorithm>
#include <cmath>
#include <string>

#include "Look.h"
#include "Scenery.h"
#include "Sprites.h"

namespace artgen {

namespace {

Bounds BoxOf(V2 a, V2 b, float pad) {
    return {int(std::min(a.x, b.x) - pad), int(std::min(a.y, b.y) - pad),
            int(std::max(a.x, b.x) + pad) + 1, int(std::max(a.y, b.y) + pad) + 1};
}

Canvas DrawPlayBackground(int index) {
    Canvas c(480, 800);
    static const World kWorlds[4] = {World::Reef, World::Island, World::Sky, World::Night};
    SceneOptions o;
    o.seed = 900 + uint64_t(index);
    o.busy = 0.55f;
    PaintWorld(c, kWorlds[index], o);
    // Calm the area behind the board (rows 200..740 of the screen) so the jewels stand out.
    c.Paint([](V2 p) {
        float dx = (p.x - 240) / 300, dy = (p.y - 470) / 420;
        float v = Clamp01(1 - (dx * dx + dy * dy));
        float edge = SmoothStep(0.6f, 1.2f, std::sqrt(dx * dx + dy * dy));
        return Hex(0x060a2a, 0.28f * v + 0.35f * edge);
    });
    return c;
}

void PaintSea(Canvas& c, float horizon, V2 moon) {
    const float w = float(c.Width()), h = float(c.Height());
    c.PaintBox(
        [&](V2 p) {
            float t = (p.y - horizon) / (h - horizon);
            return Mix(Hex(0x34349a), Hex(0x0a1040), std::sqrt(Clamp01(t)));
        },
        Blend::Over, 1, 0, int(horizon), int(w), int(h));
    // Ripples are short dashes, crowded and thin near the horizon, long and wide near us;
    // the moon's path is the same dashes, bright and gathered under the moon.
    Rng rng(41);
    for (int i = 0; i < 900; ++i) {
        bool path = i % 3 == 0;
        float u = rng.Float();
        float t = u * u;
        float y = horizon + 2 + (h - horizon) * t;
        float spread = path ? (8 + 70 * t) * (rng.Float() + rng.Float() - 1) : 0;
        float x = path ? moon.x + spread : rng.Range(0, w);
        float len = (path ? 4 : 6) + (path ? 26 : 40) * t * rng.Range(0.5f, 1.f);
        float thick = 0.5f + 1.3f * t;
        V2 a{x - len / 2, y}, b{x + len / 2, y};
        Rgba col = path ? Hex(0xfff2c8, rng.Range(0.45f, 0.95f) *
                                            (1 - 0.5f * std::fabs(spread) / (8 + 70 * t)))
                        : Hex(0xa8a8ff, rng.Range(0.08f, 0.22f));
        Fill(c, Segment(a, b, thick), col, BoxOf(a, b, thick + 2), Blend::Add);
    }
}

Canvas DrawHome() {
    Canvas c(480, 800);
    const float horizon = 500;
    const V2 moon{352, 150};
    c.Paint([&](V2 p) {
        return At(
            {{0, Hex(0x07072a)}, {0.5f, Hex(0x1c1660)}, {0.9f, Hex(0x4a2f9a)}, {1, Hex(0x8a58c0)}},
            p.y / horizon);
    });
    PaintStarrySky(c, 0, horizon - 40, 77, 360);
    PaintMoon(c, moon, 48);
    PaintSea(c, horizon, moon);
    Glow(
        c, [&](V2 p) { return std::fabs(p.y - horizon) - 1; }, 24, Hex(0xc8a0ff, 0.35f),
        Blend::Add);
    // Rocks in the foreground with jewels washed up on them.
    Rng rng(3);
    struct Rock {
        V2 c, r;
    };
    for (Rock k :
         {Rock{{40, 770}, {150, 90}}, Rock{{450, 790}, {160, 100}}, Rock{{250, 840}, {140, 70}}}) {
        Sdf rock = [k](V2 p) {
            V2 q = (p - k.c) / k.r;
            return (Length(q) - 1 + 0.2f * (Fbm(p / 30.f, 4, 3) - 0.5f)) * k.r.y;
        };
        Fill(c, Offset(rock, 2), Hex(0x04061a));
        Fill(
            c, rock,
            [&](V2 p) {
                float t = Clamp01((p.y - (k.c.y - k.r.y)) / k.r.y);
                V3 n = SlopeNormal(Gradient(rock, p), 0.8f);
                Rgba col = Shade(Mix(Hex(0x5a58b0), Hex(0x14163e), t),
                                 0.75f + 0.4f * Dot(n, KeyLight()) + 0.15f * Fbm(p / 8.f, 6, 3));
                // Moonlight catches the top edge of each rock.
                float rim = (1 - SmoothStep(0, 5, -rock(p))) * Clamp01(-Gradient(rock, p).y);
                return AddLight(col, Hex(0xd8c8ff), rim * 0.6f);
            },
            Blend::Over, 1);
    }
    struct Jewel {
        int type;
        V2 at;
        float scale, angle;
    };
    for (Jewel j : {Jewel{0, {70, 690}, 0.62f, -0.2f}, Jewel{4, {128, 716}, 0.48f, 0.3f},
                    Jewel{2, {30, 724}, 0.42f, 0.1f}, Jewel{5, {402, 700}, 0.6f, 0.15f},
                    Jewel{3, {456, 712}, 0.46f, -0.25f}, Jewel{6, {350, 730}, 0.44f, 0.0f},
                    Jewel{1, {244, 772}, 0.5f, 0.1f}}) {
        Glow(c, Circle(j.at, 20 * j.scale), 50 * j.scale, Hex(0xffe8c0, 0.25f), Blend::Add);
        c.DrawTransformed(DrawGem(j.type), j.at, j.scale, j.angle);
    }
    for (int i = 0; i < 14; ++i)
        Sparkle(c, {rng.Range(10, 470), rng.Range(640, 790)}, rng.Range(4, 9),
                Hex(0xffffff, 0.85f));
    return c;
}

// Height of a breaking wave's crest: a slow rise and a steep fall each `period` px.
float CrestY(float x, float base, float amplitude, float period, float phase) {
    float u = x / period + phase;
    u -= std::floor(u);
    float rise = u < 0.72f ? std::pow(u / 0.72f, 2.f) : std::sqrt(1 - (u - 0.72f) / 0.28f);
    return base - amplitude * rise;
}

// A jewel rising out of the tide with rays behind it.
Canvas DrawLogo() {
    Canvas c(320, 160);
    const V2 sun{160, 76};
    c.Paint([&](V2 p) {
        V2 q = p - sun;
        float ang = std::atan2(q.y, q.x);
        float ray = std::pow(0.5f + 0.5f * std::cos(ang * 14), 6.f);
        float fade = 1 - SmoothStep(30, 150, Length(q * V2{1, 1.6f}));
        return Hex(0xfff0b0, 0.35f * ray * fade * (q.y < 20 ? 1.f : 0.f));
    });
    Glow(c, Circle(sun, 30), 46, Hex(0xffd0e8, 0.5f), Blend::Add);
    c.DrawTransformed(DrawGem(0), sun + V2{0, -4}, 0.92f);
    Sdf band = Box({160, 122}, {152, 36}, 34);
    struct WaveLayer {
        float base, amp, period, phase;
        Rgba top, bottom;
    };
    const WaveLayer layers[3] = {{108, 16, 70, 0.3f, Hex(0x8af0ff), Hex(0x2aa8e8)},
                                 {122, 14, 58, 0.75f, Hex(0x4ac0ff), Hex(0x1a6ad8)},
                                 {136, 12, 48, 0.1f, Hex(0x2a8ef0), Hex(0x1040b0)}};
    SoftShadow(c, Intersect(band, [&](V2 p) { return CrestY(p.x, 108, 16, 70, 0.3f) - p.y; }),
               {0, 4}, 4, Hex(0x05041a, 0.5f));
    for (const WaveLayer& l : layers) {
        Sdf crest = [l](V2 p) {
            float y = CrestY(p.x, l.base, l.amp, l.period, l.phase);
            float slope = (CrestY(p.x + 0.5f, l.base, l.amp, l.period, l.phase) -
                           CrestY(p.x - 0.5f, l.base, l.amp, l.period, l.phase));
            return (y - p.y) / std::sqrt(1 + slope * slope);
        };
        Sdf wave = Intersect(band, crest);
        Fill(c, Offset(wave, 2), Hex(0x0a1650));
        Fill(
            c, wave,
            [&](V2 p) {
                Rgba col = Mix(l.top, l.bottom, Clamp01((p.y - l.base + l.amp) / 40));
                float foam = 1 - SmoothStep(1.5f, 3.5f, -crest(p));
                return Mix(col, Hex(0xffffff), foam * 0.95f);
            },
            Blend::Over, 2);
    }
    Sparkle(c, {124, 30}, 15, Hex(0xffffff));
    Sparkle(c, {214, 44}, 9, Hex(0xffffff, 0.9f));
    Sparkle(c, {60, 92}, 8, Hex(0xffffff, 0.9f));
    Sparkle(c, {262, 96}, 7, Hex(0xffffff, 0.9f));
    return c;
}

// The home screen's wheel: soft golden rays in a ring with a row of beads on its rim; it
// turns slowly behind the title, so every ray is the same and nothing reads as upside down.
Canvas DrawHomeWheel() {
    Canvas c(400, 400);
    const V2 o{200, 200};
    c.Paint([&](V2 p) {
        V2 q = p - o;
        float r = Length(q);
        float ang = std::atan2(q.y, q.x);
        float ray = std::pow(0.5f + 0.5f * std::cos(ang * 16), 3.f);
        float fade = SmoothStep(40, 90, r) * (1 - SmoothStep(150, 196, r));
        return Hex(0xffe6a0, 0.42f * ray * fade);
    });
    Sdf rim = Subtract(Circle(o, 168), Circle(o, 160));
    Fill(c, rim, Hex(0xfff0c0, 0.35f));
    for (int i = 0; i < 24; ++i) {
        V2 at = o + Polar(164, 2 * kPi * float(i) / 24);
        Glow(c, Circle(at, 3.5f), 6, Hex(0xffe070, 0.6f), Blend::Add);
        Fill(c, Circle(at, 3.5f), Hex(0xfffbe8));
    }
    return c;
}

}  // namespace

void AddBackgroundSprites(SpriteCatalog& catalog) {
    const SpriteMeta screen = SpriteMeta::Screen();
    for (int i = 0; i < 4; ++i)
        catalog.Add("bg_play" + std::to_string(i), screen, [i] { return DrawPlayBackground(i); });
    catalog.Add("bg_home", screen, DrawHome);
    catalog.Add("logo", screen, DrawLogo);
    catalog.Add("home_wheel", screen, DrawHomeWheel);
}

}  // namespace artgen
