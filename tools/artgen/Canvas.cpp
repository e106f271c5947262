/*
 * Holds an image as rows of premultiplied float RGBA and provides the ways to paint, composite,
 * blur, recolour and export it. Shaders return straight colour, which is multiplied by alpha while
 * samples are gathered; from then on the pixels stay premultiplied, so blending, blurring and
 * resampling are plain weighted sums. Painting and drawing all end in one per-pixel blend
 * function. Only the PNG export divides alpha out again, on copies, so saving leaves the canvas
 * unchanged.
 */
#include "Canvas.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/PngFile.h"

namespace artgen {

namespace {

// Both d and s are premultiplied, so opacity has to be applied to all four source channels before
// the call. Add clamps each channel at 1, Atop leaves the destination alpha as it was, and Erase
// uses only the source alpha, so the colour of an eraser has no effect.
void BlendPixel(float* d, const float s[4], Blend blend) {
    switch (blend) {
        case Blend::Over:
            for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * (1 - s[3]);
            break;
        case Blend::Add:
            for (int i = 0; i < 4; ++i) d[i] = std::min(1.f, d[i] + s[i]);
            break;
        case Blend::Atop: {
            float da = d[3];
            for (int i = 0; i < 3; ++i) d[i] = s[i] * da + d[i] * (1 - s[3]);
            break;
        }
        case Blend::Behind: {
            float keep = 1 - d[3];
            for (int i = 0; i < 4; ++i) d[i] += s[i] * keep;
            break;
        }
        case Blend::Erase:
            for (int i = 0; i < 4; ++i) d[i] *= 1 - s[3];
            break;
    }
}

// Sliding-window box blur along one line of `n` premultiplied pixels spaced `stride` apart.
void BoxLine(float* line, int n, int stride, int r, std::vector<float>& tmp) {
    // Results go to tmp first because the running sum later subtracts the original value of pixels
    // already passed; writing straight into the line would feed blurred values back into the sum.
    tmp.assign(size_t(n) * 4, 0.f);
    float sum[4] = {0, 0, 0, 0};
    // The divisor stays 2r+1 even where the window hangs over an end, so outside pixels count as
    // transparent. With r = 1, pixel 0 becomes a third of the sum of pixels 0 and 1, and shapes
    // fade towards the canvas edge.
    float norm = 1.f / float(2 * r + 1);
    auto at = [&](int i) -> const float* { return line + size_t(i) * stride * 4; };
    for (int i = -r; i <= r; ++i)
        if (i >= 0 && i < n)
            for (int c = 0; c < 4; ++c) sum[c] += at(i)[c];
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 4; ++c) tmp[size_t(i) * 4 + c] = sum[c] * norm;
        // Moves the window from i to i+1: the pixel at i+r+1 enters and the one at i-r leaves.
        int add = i + r + 1, sub = i - r;
        if (add < n)
            for (int c = 0; c < 4; ++c) sum[c] += at(add)[c];
        if (sub >= 0)
            for (int c = 0; c < 4; ++c) sum[c] -= at(sub)[c];
    }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) line[size_t(i) * stride * 4 + c] = tmp[size_t(i) * 4 + c];
}

// 4×4 ordered dither, so long gradients do not band when quantised to 8 bits.
float Dither(int x, int y) {
    static const int kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    // Offsets run from -0.469 to +0.469, always under half a step, so a value that is already a
    // whole 8-bit level is not moved.
    return (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.f - 0.5f;
}

// For example, a level of 100.25 rounds up to 101 in the 4 of 16 dither cells whose offset is at
// least 0.25 and to 100 in the rest, so the average is kept.
uint8_t Quantise(float v, float dither) {
    float q = std::round(v * 255.f + dither);
    return uint8_t(std::clamp(q, 0.f, 255.f));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(size_t(width) * height * 4, 0.f) {}

void Canvas::Paint(const Shader& shader, Blend blend, int supersample) {
    PaintBox(shader, blend, supersample, 0, 0, width_, height_);
}

void Canvas::PaintBox(const Shader& shader, Blend blend, int supersample, int x0, int y0, int x1,
                      int y1) {
    // Clipping here lets callers pass boxes that stick out of the canvas; x1 and y1 are exclusive,
    // and a box wholly outside paints nothing.
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    int n = std::max(1, supersample);
    float weight = 1.f / float(n * n);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    // Samples sit at the centres of an n by n grid within the pixel: for n = 2, at
                    // offsets 0.25 and 0.75.
                    V2 p{x + (sx + 0.5f) / n, y + (sy + 0.5f) / n};
                    Rgba c = shader(p);
                    float a = Clamp01(c.a);
                    // A transparent sample adds nothing but still counts in the weight. If two of
                    // four samples hit opaque white, the pixel gets 0.5 in all four channels,
                    // which is what smooths shape edges.
                    if (a <= 0) continue;
                    acc[0] += c.r * a;
                    acc[1] += c.g * a;
                    acc[2] += c.b * a;
                    acc[3] += a;
                }
            }
            if (acc[3] <= 0) continue;
            for (float& v : acc) v *= weight;
            BlendPixel(PixelAt(x, y), acc, blend);
        }
    }
}

void Canvas::Draw(const Canvas& src, Blend blend, float opacity, int dx, int dy) {
    for (int y = 0; y < src.height_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            const float* s = src.PixelAt(x, y);
            if (s[3] <= 0) continue;
            float v[4] = {s[0] * opacity, s[1] * opacity, s[2] * opacity, s[3] * opacity};
            BlendPixel(PixelAt(tx, ty), v, blend);
        }
    }
}

void Canvas::Sample(V2 p, float out[4]) const {
    // Pixel centres lie at half coordinates, so p = (3.5, 2.5) returns pixel (3, 2) exactly, and
    // points between centres mix the four nearest pixels.
    float fx = p.x - 0.5f, fy = p.y - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    for (int c = 0; c < 4; ++c) out[c] = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            int x = x0 + i, y = y0 + j;
            // Neighbours outside the canvas count as transparent, so a drawn image gets soft
            // borders instead of smeared ones.
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float* s = PixelAt(x, y);
            for (int c = 0; c < 4; ++c) out[c] += s[c] * w;
        }
    }
}

void Canvas::DrawTransformed(const Canvas& src, V2 at, float scale, float radians, Blend blend,
                             float opacity) {
    // Half the scaled diagonal covers the source at any rotation; the 2 extra pixels leave room
    // for the soft border.
    float reach = 0.5f * Length(src.Size()) * scale + 2;
    int x0 = std::max(0, int(at.x - reach)), x1 = std::min(width_, int(at.x + reach) + 1);
    int y0 = std::max(0, int(at.y - reach)), y1 = std::min(height_, int(at.y + reach) + 1);
    // Shrinking a lot needs more than four taps, or fine detail would sparkle.
    int taps = scale < 0.6f ? 3 : 1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < taps; ++sy) {
                for (int sx = 0; sx < taps; ++sx) {
                    V2 p{x + (sx + 0.5f) / taps, y + (sy + 0.5f) / taps};
                    // Works backwards from the target: undo the move, the rotation and then the
                    // scale to find the source point. This leaves no holes when enlarging, and
                    // puts the source's centre at the given point.
                    V2 q = Rotate(p - at, -radians) / scale + src.Centre();
                    float s[4];
                    src.Sample(q, s);
                    for (int c = 0; c < 4; ++c) acc[c] += s[c];
                }
            }
            if (acc[3] <= 0) continue;
            float k = opacity / float(taps * taps);
            for (float& v : acc) v *= k;
            BlendPixel(PixelAt(x, y), acc, blend);
        }
    }
}

void Canvas::Blur(float radius) {
    // Three box passes of width w approximate a Gaussian with sigma ≈ radius / 2.
    int r = std::max(1, int(std::round(radius / 2)));
    // Shared by all the line passes, so the buffer is not allocated anew for each row and column.
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) BoxLine(PixelAt(0, y), width_, 1, r, tmp);
        // A column is a line whose neighbouring pixels are one canvas width apart.
        for (int x = 0; x < width_; ++x) BoxLine(PixelAt(x, 0), height_, width_, r, tmp);
    }
}

// Keeps the shape's alpha, scaled by the colour's own alpha, and replaces its colours with the
// single given one.
Canvas Canvas::Silhouette(Rgba colour) const {
    Canvas out(width_, height_);
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3] * colour.a;
        out.px_[i] = colour.r * a;
        out.px_[i + 1] = colour.g * a;
        out.px_[i + 2] = colour.b * a;
        out.px_[i + 3] = a;
    }
    return out;
}

// Scales colour only and ignores the tint's alpha, so coverage stays the same.
void Canvas::Tint(Rgba tint) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] *= tint.r;
        px_[i + 1] *= tint.g;
        px_[i + 2] *= tint.b;
    }
}

// On failure this returns false and writes the reason through error, which must therefore point to
// a string; on success error is left untouched.
bool Canvas::SavePng(const std::string& path, std::string* error) const {
    const size_t count = size_t(width_) * height_;
    std::vector<uint8_t> rgba(count * 4, 0);
    std::vector<float> straight(count * 3, 0.f);
    std::vector<uint8_t> known(count, 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            size_t i = size_t(y) * width_ + x;
            const float* p = &px_[i * 4];
            float a = Clamp01(p[3]);
            // Very faint alpha is rounded without dither. At 0.001, which is level 0.255, dither
            // would lift some cells to 1 and leave specks around soft edges.
            uint8_t a8 = a >= 1 ? 255 : Quantise(a, a > 0.02f ? Dither(x, y) : 0.f);
            rgba[i * 4 + 3] = a8;
            // Also guards the division below, since a non-zero a8 means a is above zero.
            if (a8 == 0) continue;
            for (int c = 0; c < 3; ++c) straight[i * 3 + c] = Clamp01(p[c] / a);
            known[i] = 1;
        }
    }
    // Bleed colour a few pixels into the transparent area (filtering reads those).
    for (int pass = 0; pass < 4; ++pass) {
        // New pixels are marked in a copy, so each pass grows the colour by exactly one pixel in
        // every direction, whatever the scan order.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                size_t i = size_t(y) * width_ + x;
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        size_t j = size_t(ny) * width_ + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += straight[j * 3 + c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) straight[i * 3 + c] = sum[c] / n;
                next[i] = 1;
            }
        }
        known.swap(next);
    }
    // Bled pixels get their colour here while their alpha remains 0, so they stay invisible.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            size_t i = size_t(y) * width_ + x;
            float d = Dither(x, y);
            for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = Quantise(straight[i * 3 + c], d);
        }
    }

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        *error = std::string("cannot create a surface: ") + SDL_GetError();
        return false;
    }
    // Copied row by row because the surface's pitch may be wider than the pixel data.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&rgba[size_t(y) * width_ * 4], size_t(width_) * 4,
                    static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
    bool ok = gt::PngFile::Save(*surface, path);
    if (!ok) *error = std::string("cannot write ") + path + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace artgen
