#include "platform/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gt {
namespace {
constexpr float kPi = 3.14159265358979323846f;

Vec2 RayToRectEdge(Rect r, float angle) {
    const Vec2 c = r.Center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

float Wrap2Pi(float a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}
}  // namespace

void Painter::DrawSprite(const Sprite& sprite, Rect local, const Transform2D& toScreen,
                         Color tint) {
    if (!sprite.texture) return;
    DrawImage(sprite.texture, sprite.PixelRect(), local, toScreen, tint);
}

void Painter::DrawSliced(const Sprite& sprite, Rect local, float borderScale,
                         const Transform2D& toScreen, Color tint, bool fillCenter) {
    if (!sprite.texture) return;
    const Rect s = sprite.PixelRect();
    float l = sprite.borderL * borderScale, r = sprite.borderR * borderScale;
    float b = sprite.borderB * borderScale, t = sprite.borderT * borderScale;
    float srcL = sprite.borderL, srcR = sprite.borderR, srcB = sprite.borderB,
          srcT = sprite.borderT;
    // An axis too short for its two borders is stretched whole: shrinking the borders to
    // meet would drop the picture's middle and leave a seam where they join.
    if (l + r > local.w) l = r = srcL = srcR = 0;
    if (b + t > local.h) b = t = srcB = srcT = 0;
    const std::array<float, 4> sx{s.x, s.x + srcL, s.x + s.w - srcR, s.x + s.w};
    const std::array<float, 4> sy{s.y, s.y + srcT, s.y + s.h - srcB, s.y + s.h};
    const std::array<float, 4> dx{local.x, local.x + l, local.x + local.w - r, local.x + local.w};
    // Destination rows bottom-up (y up), source rows top-down (y down).
    const std::array<float, 4> dy{local.y + local.h, local.y + local.h - t, local.y + b, local.y};
    // A picture stretched whole on both axes has no corners to match.
    slicedUnitsPerTexel_ = srcL > 0 ? l / srcL : srcB > 0 ? b / srcB : 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const Rect dst{dx[i], dy[j + 1], dx[i + 1] - dx[i], dy[j] - dy[j + 1]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            // The middle, when the borders frame one (an axis stretched whole has none).
            if (!fillCenter && i == 1 && j == 1 && srcL + srcR > 0 && srcB + srcT > 0) continue;
            DrawImage(sprite.texture, src, dst, toScreen, tint);
        }
    }
    slicedUnitsPerTexel_ = 0;
}

void Painter::DrawFilled(const Sprite& sprite, Rect local, Fill method, int origin, bool clockwise,
                         float amount, const Transform2D& toScreen, Color tint) {
    if (!sprite.texture || amount <= 0) return;
    if (amount >= 1) {
        DrawSprite(sprite, local, toScreen, tint);
        return;
    }
    const Rect s = sprite.PixelRect();
    switch (method) {
        case Fill::Horizontal: {
            Rect src = s, dst = local;
            src.w *= amount;
            dst.w *= amount;
            if (origin == 1) {  // from the right edge
                src.x += s.w - src.w;
                dst.x += local.w - dst.w;
            }
            DrawImage(sprite.texture, src, dst, toScreen, tint);
            return;
        }
        case Fill::Vertical: {
            Rect src = s, dst = local;
            src.h *= amount;
            dst.h *= amount;
            if (origin == 1) {  // from the top edge
                dst.y += local.h - dst.h;
            } else {
                src.y += s.h - src.h;
            }
            DrawImage(sprite.texture, src, dst, toScreen, tint);
            return;
        }
        case Fill::Radial360:
            break;
    }
    // Origins bottom, right, top, left; the sweep is cut into convex wedges of at most a
    // quarter turn, each the centre, two edge points and the corners in between.
    const float start = std::array<float, 4>{-kPi / 2, 0, kPi / 2, kPi}[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.f : 1.f;
    const float sweep = amount * 2 * kPi;
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.w, local.y},
                             {local.x + local.w, local.y + local.h},
                             {local.x, local.y + local.h}};
    const Vec2 centre = local.Center();
    float cornerAt[4];
    for (int i = 0; i < 4; ++i) {
        cornerAt[i] =
            Wrap2Pi(dir * (std::atan2(corners[i].y - centre.y, corners[i].x - centre.x) - start));
    }
    for (float a = 0; a < sweep - 1e-5f; a += kPi / 2) {
        const float b = std::min(sweep, a + kPi / 2);
        Vec2 poly[8];
        int n = 0;
        poly[n++] = centre;
        poly[n++] = RayToRectEdge(local, start + dir * a);
        int order[4] = {0, 1, 2, 3};
        std::sort(order, order + 4, [&](int x, int y) { return cornerAt[x] < cornerAt[y]; });
        for (int k : order) {
            if (cornerAt[k] > a && cornerAt[k] < b) poly[n++] = corners[k];
        }
        poly[n++] = RayToRectEdge(local, start + dir * b);
        DrawPolygon(sprite.texture, s, local, poly, n, toScreen, tint);
    }
}

}  // namespace gt
