/*
 * Turns signed distances (negative inside a shape, in pixels) into the lighting, shadows and gloss
 * that the sprite painters layer onto a canvas. Each effect wraps a per-pixel shader that measures
 * its distance to the shape and converts it to colour or opacity. The bevel of the glossy body and
 * the specular term take their light from one direction, so changing it relights both. Nothing is
 * kept between calls, so the order of calls on a canvas alone decides what covers what.
 */
#include "Look.h"

#include <algorithm>
#include <cmath>

namespace artgen {

V3 KeyLight() {
    return Normalize3(V3{-0.45f, -0.7f, 0.85f});
}

V3 SlopeNormal(V2 out, float slope) {
    // The fixed z of 1 keeps the length above zero, so a slope of 0 gives the flat normal (0, 0,
    // 1) and not a division by zero.
    return Normalize3(V3{out.x * slope, out.y * slope, 1});
}

float Specular(V3 n, float power) {
    V3 l = KeyLight();
    // Half vector between the light and a viewer straight in front.
    V3 h = Normalize3(V3{l.x, l.y, l.z + 1});
    // Normals turned away are cut to 0 first, because a negative base with a fractional power
    // gives NaN.
    return std::pow(std::max(0.f, Dot(n, h)), power);
}

Rgba Over(Rgba top, Rgba bottom) {
    float a = top.a + bottom.a * (1 - top.a);
    // Fully transparent inputs leave here, before the division by a. Otherwise two half-opaque
    // colours give a = 0.75, with the top weighted 2/3 and the bottom 1/3.
    if (a <= 0) return {};
    auto ch = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), a};
}

Rgba AddLight(Rgba base, Rgba light, float amount) {
    float k = amount * light.a;
    return {std::min(1.f, base.r + light.r * k), std::min(1.f, base.g + light.g * k),
            std::min(1.f, base.b + light.b * k), base.a};
}

void SoftShadow(Canvas& c, const Sdf& shape, V2 offset, float softness, Rgba colour) {
    PaintWithin(c, Translate(shape, offset), softness, [&](V2 p) {
        float d = shape(p - offset);
        float k = 1 - SmoothStep(-softness, softness, d);
        return colour.Faded(k);
    });
}

void DrawWithShadow(Canvas& c, const Canvas& art, V2 offset, float blur, Rgba colour) {
    Canvas shadow = art.Silhouette(colour);
    shadow.Blur(blur);
    c.Draw(shadow, Blend::Over, 1, int(std::round(offset.x)), int(std::round(offset.y)));
    c.Draw(art);
}

void Glow(Canvas& c, const Sdf& shape, float radius, Rgba colour, Blend blend) {
    PaintWithin(
        c, shape, radius,
        [&](V2 p) {
            // Distances inside count as 0, giving full strength there; halfway out, k is 0.5 and
            // the squared falloff leaves a quarter.
            float d = std::max(0.f, shape(p));
            float k = 1 - Clamp01(d / radius);
            return colour.Faded(k * k);
        },
        blend);
}

void Sparkle(Canvas& c, V2 centre, float size, Rgba colour, float radians) {
    // Two thin diamonds crossed, thickest at the centre, plus a round halo.
    auto ray = [&](float ang) {
        std::vector<V2> pts = {
            centre + Rotate({size, 0}, ang), centre + Rotate({0, size * 0.12f}, ang),
            centre + Rotate({-size, 0}, ang), centre + Rotate({0, -size * 0.12f}, ang)};
        return Polygon(pts);
    };
    Sdf star = Union(ray(radians), ray(radians + kPi / 2));
    Bounds box = Bounds::Around(centre, size);
    c.PaintBox(
        [&](V2 p) {
            float cov = Coverage(star(p));
            float halo = 1 - Clamp01(Length(p - centre) / (size * 0.55f));
            // Taking the larger of the two, not their sum, keeps the opacity within 1 where rays
            // and halo overlap.
            float a = std::max(cov, halo * halo * 0.8f);
            return colour.Faded(a);
        },
        Blend::Add, 2, box.x0, box.y0, box.x1, box.y1);
}

void GlossyBody(Canvas& c, const Sdf& shape, float y0, float y1, const GlossStyle& s,
                int supersample) {
    const float h = y1 - y0;
    const V3 flat{0, 0, 1};
    const float flatLight = Dot(flat, KeyLight());
    Sdf inner = Offset(shape, -s.outline);
    // The gloss is the body shrunk and cut off below glossDrop, fading downwards.
    Sdf glossShape = Offset(shape, -(s.outline + std::max(2.f, s.bevel * 0.45f)));
    PaintWithin(
        c, shape, 1,
        [&](V2 p) {
            float d = shape(p);
            if (d > 1) return Rgba{};
            float di = inner(p);
            float ty = Clamp01((p.y - y0) / h);
            Rgba body = Mix(s.top, s.bottom, ty);
            if (s.lip > 0) {
                float lipT =
                    SmoothStep(y1 - s.outline - s.lip - 1.5f, y1 - s.outline - s.lip + 1.5f, p.y);
                body = Mix(body, Shade(s.bottom, 0.72f), lipT);
            }
            float depth = -di;
            if (depth < s.bevel) {
                // The slope falls from 1.4 at the outline to 0 at the bevel's inner end, where k
                // is 1 and the rim meets the body without a step. A top edge gets k of about 1.2;
                // a bottom edge about 0.14, raised to 0.55.
                float slope = 1.4f * (1 - std::max(0.f, depth) / s.bevel);
                V3 n = SlopeNormal(Gradient(inner, p), slope);
                float k = 1 + 1.1f * (Dot(n, KeyLight()) - flatLight);
                body = Shade(body, std::clamp(k, 0.55f, 1.5f));
            }
            float gy = (p.y - y0) / (h * s.glossDrop);
            if (gy < 1 && glossShape(p) < 0) {
                float edgeSoft = Clamp01(-glossShape(p) / 2);
                float fade = s.softGloss
                                 ? std::pow(1 - Clamp01(gy), 1.5f)
                                 : Lerp(1.f, 0.15f, Clamp01(gy)) * SmoothStep(1.f, 0.85f, gy);
                body = AddLight(body, Rgba{1, 1, 1, 1}, s.gloss * fade * edgeSoft);
            }
            // Edge colour gives way to body over one pixel around the inner contour. With no
            // outline the mix is skipped, or a fringe of edge colour would remain.
            Rgba col = s.outline > 0 ? Mix(s.edge, body, Clamp01(0.5f - di)) : body;
            col.a *= Coverage(d);
            return col;
        },
        Blend::Over, supersample);
}

void HeaderSparkles(Canvas& c) {
    // The fixed seed repeats the layout. Skipped points draw no size, so altering the skip test
    // shifts every later twinkle.
    Rng rng(55);
    for (int i = 0; i < 10; ++i) {
        V2 at{rng.Range(10, 470), rng.Range(8, 40)};
        if (std::fabs(at.x - 240) < 80) continue;
        Sparkle(c, at, rng.Range(3, 6), Hex(0xffffff, 0.6f));
    }
}

}  // namespace artgen
