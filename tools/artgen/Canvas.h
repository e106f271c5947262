#pragma once
// A float RGBA image that sprites are painted into, and the maths types the painters share.
// Pixels are stored premultiplied; coordinates are in pixels, y grows downwards and pixel
// (x, y) covers the square [x, x+1) × [y, y+1), so its centre is at (x + 0.5, y + 0.5).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
    constexpr V2() = default;
    constexpr V2(float x_, float y_) : x(x_), y(y_) {}
    constexpr V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    constexpr V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    constexpr V2 operator*(float s) const { return {x * s, y * s}; }
    constexpr V2 operator*(V2 o) const { return {x * o.x, y * o.y}; }
    constexpr V2 operator/(float s) const { return {x / s, y / s}; }
    constexpr V2 operator/(V2 o) const { return {x / o.x, y / o.y}; }
    constexpr V2 operator-() const { return {-x, -y}; }
};
inline float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(V2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline V2 Normalize(V2 a) {
    float l = Length(a);
    return l > 1e-6f ? a / l : V2{0, 0};
}
inline V2 Rotate(V2 a, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline V2 Polar(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float SmoothStep(float e0, float e1, float v) {
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Rgba Faded(float k) const { return {r, g, b, a * k}; }
};
// 0xRRGGBB as written in a colour picker.
constexpr Rgba Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Multiplies the colour channels (not alpha); k > 1 brightens.
inline Rgba Shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// How a painted colour combines with what is already on the canvas.
enum class Blend {
    Over,    // normal painting
    Add,     // light: adds colour and coverage (glows, glints)
    Atop,    // paints only where the canvas is already covered (highlights clipped to a body)
    Behind,  // paints under what is there (shadows added after the body)
    Erase,   // removes coverage (cut-outs)
};

// One painted sample: straight colour whose alpha already includes the shape's coverage.
using Shader = std::function<Rgba(V2 p)>;

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    V2 Size() const { return {float(width_), float(height_)}; }
    V2 Centre() const { return {width_ * 0.5f, height_ * 0.5f}; }

    // Runs the shader over every pixel (averaging supersample × supersample samples) and
    // blends the result in. `x0..y1` restricts the work to a pixel box when given.
    void Paint(const Shader& shader, Blend blend = Blend::Over, int supersample = 1);
    void PaintBox(const Shader& shader, Blend blend, int supersample, int x0, int y0, int x1,
                  int y1);

    // Blends another canvas in, shifted by whole pixels.
    void Draw(const Canvas& src, Blend blend = Blend::Over, float opacity = 1, int dx = 0,
              int dy = 0);
    // Blends another canvas in, scaled about its centre, rotated, and centred at `at`
    // (bilinear sampling; use for reusing a finished sprite as part of a larger one).
    void DrawTransformed(const Canvas& src, V2 at, float scale, float radians = 0,
                         Blend blend = Blend::Over, float opacity = 1);

    // Gaussian-looking blur (three box passes) of all four channels.
    void Blur(float radius);
    // The canvas's coverage as a flat colour (for shadows and glows of composed art).
    Canvas Silhouette(Rgba colour) const;
    // Multiplies colour channels by a tint (alpha kept), like the engine's sprite tint.
    void Tint(Rgba tint);

    // Premultiplied pixel access.
    const float* PixelAt(int x, int y) const { return &px_[(size_t(y) * width_ + x) * 4]; }
    float* PixelAt(int x, int y) { return &px_[(size_t(y) * width_ + x) * 4]; }
    // Bilinear premultiplied sample at a point; outside is transparent.
    void Sample(V2 p, float out[4]) const;

    // Writes an 8-bit straight-alpha RGBA PNG. Fully transparent pixels take the colour of
    // their nearest covered neighbours, so linear filtering shows no dark fringes.
    bool SavePng(const std::string& path, std::string* error) const;

private:
    int width_, height_;
    std::vector<float> px_;
};

}  // namespace artgen
