#include "platform/render/BoundsPainter.h"

#include <algorithm>
#include <cmath>

namespace gt {
namespace {
// SDL truncates destination rectangles and the filter reaches a texel further.
constexpr float kPad = 2;
}  // namespace

void BoundsPainter::Add(Vec2 local, const Transform2D& toScreen) {
    const Vec2 s = toScreen.Apply(Vec3(local)).xy();
    const float x = target_.x + s.x * scale_, y = target_.y + target_.h - s.y * scale_;
    x0_ = std::min(x0_, x), x1_ = std::max(x1_, x);
    y0_ = std::min(y0_, y), y1_ = std::max(y1_, y);
}

void BoundsPainter::DrawImage(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                              const Transform2D& toScreen, Color tint) {
    if (!texture || tint.a <= 0 || local.w == 0 || local.h == 0) return;
    textures_.push_back(texture.get());
    // The level the renderer will draw it from (its scale as the renderer takes it), so
    // that the texture's decoding makes that level and need not keep the full size.
    const Transform2D& t = toScreen;
    const float sx = std::hypot(t.a, t.b), det = t.a * t.d - t.b * t.c;
    if (sx > 1e-6f && src.w > 0 && src.h > 0) {
        const float sy = std::fabs(det / sx);
        const float texelScale = slicedUnitsPerTexel_ > 0
                                     ? slicedUnitsPerTexel_ * std::min(sx, sy) * scale_
                                     : std::min(std::fabs(local.w) * sx * scale_ / src.w,
                                                std::fabs(local.h) * sy * scale_ / src.h);
        texture->WillDraw(Texture::LevelFor(texelScale, texture->LevelCount()));
    }
    Add({local.x, local.y}, toScreen);
    Add({local.x + local.w, local.y}, toScreen);
    Add({local.x, local.y + local.h}, toScreen);
    Add({local.x + local.w, local.y + local.h}, toScreen);
}

void BoundsPainter::DrawPolygon(const std::shared_ptr<Texture>& texture, Rect, Rect local,
                                const Vec2* points, int count, const Transform2D& toScreen,
                                Color tint) {
    if (!texture || count < 3 || tint.a <= 0 || local.w == 0 || local.h == 0) return;
    textures_.push_back(texture.get());
    texture->WillDraw(0);  // polygons are drawn from the full size
    for (int i = 0; i < count; ++i) Add(points[i], toScreen);
}

SDL_Rect BoundsPainter::Bounds() const {
    if (x1_ < x0_ || y1_ < y0_ || !std::isfinite(x0_ + x1_ + y0_ + y1_)) return {0, 0, 0, 0};
    const int x0 = static_cast<int>(std::floor(x0_ - kPad));
    const int y0 = static_cast<int>(std::floor(y0_ - kPad));
    const int x1 = static_cast<int>(std::ceil(x1_ + kPad));
    const int y1 = static_cast<int>(std::ceil(y1_ + kPad));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gt
