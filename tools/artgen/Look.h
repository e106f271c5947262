#pragma once
// The house style shared by every sprite family: one light from the upper left, soft
// shadows that fall down, glossy bodies with a bevel and a top gloss, glows and glints.
#include "Paint.h"
#include "Shapes.h"

namespace artgen {

struct V3 {
    float x = 0, y = 0, z = 0;
};
inline float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Normalize3(V3 a) {
    float l = std::sqrt(Dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}
// The key light: from the upper left and in front (y down, z towards the viewer).
V3 KeyLight();
// Surface normal of a slope that rises inwards from an outline whose outward normal is `out`.
V3 SlopeNormal(V2 out, float slope);
// Specular term of the key light for a normal (viewer straight in front).
float Specular(V3 n, float power);

// Straight-alpha "a over b" for colours computed inside one shader.
Rgba Over(Rgba top, Rgba bottom);
// Additive light on a colour (alpha kept).
Rgba AddLight(Rgba base, Rgba light, float amount);

// Soft shadow of a shape, shifted by `offset`, fading over `softness` pixels.
void SoftShadow(Canvas& c, const Sdf& shape, V2 offset, float softness, Rgba colour);
// Blurred, shifted silhouette of finished art painted under it, then the art itself.
void DrawWithShadow(Canvas& c, const Canvas& art, V2 offset, float blur, Rgba colour);
// Glow that falls off outside the shape over `radius` pixels (and fills the inside).
void Glow(Canvas& c, const Sdf& shape, float radius, Rgba colour, Blend blend = Blend::Over);
// Four-point twinkle with a soft core; `size` is the tip-to-centre length.
void Sparkle(Canvas& c, V2 centre, float size, Rgba colour, float radians = 0);
// The twinkles along the top of the play header, clear of its middle where the round
// window stands (the same ones on every header).
void HeaderSparkles(Canvas& c);

struct GlossStyle {
    Rgba top, bottom;        // body gradient, top to bottom of the shape
    Rgba edge;               // outline colour
    float outline = 3;       // outline width in px (0 for none)
    float bevel = 7;         // width of the lit rim inside the outline
    float gloss = 0.55f;     // opacity of the top gloss
    float glossDrop = 0.5f;  // how far down the gloss reaches (0..1 of the height)
    float lip = 0;           // darker band at the bottom: a candy-button's thickness in px
    bool softGloss = false;  // fade the gloss out gradually instead of ending it crisply
};
// A glossy candy-like body (buttons, badges, panels). `y0..y1` are the shape's top and
// bottom rows, used for the gradient and the gloss.
void GlossyBody(Canvas& c, const Sdf& shape, float y0, float y1, const GlossStyle& style,
                int supersample = 2);

}  // namespace artgen
