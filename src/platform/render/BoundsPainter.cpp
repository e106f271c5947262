/*
 * Maps the corners of each picture or polygon to target pixels and grows two boxes from them: one
 * for the picture at hand, stored as a padded piece, and one round everything since the last
 * reset. A draw call turns its box inside out, feeds points to Add and closes with EndPiece. On
 * the way it notes the texture and tells it which level will be wanted.
 */
#include "platform/render/BoundsPainter.h"

#include <algorithm>
#include <cmath>

namespace gt {
namespace {
// SDL truncates destination rectangles and the filter reaches a texel further.
constexpr float kPad = 2;

// An inside-out box, as the limits are before a point is added, gives an empty rectangle, and so
// do infinities. Otherwise x from 10.3 to 20.5 becomes 8 to 23, 15 wide.
SDL_Rect Padded(float x0, float y0, float x1, float y1) {
    if (x1 < x0 || y1 < y0 || !std::isfinite(x0 + x1 + y0 + y1)) return {0, 0, 0, 0};
    const int ix0 = static_cast<int>(std::floor(x0 - kPad));
    const int iy0 = static_cast<int>(std::floor(y0 - kPad));
    const int ix1 = static_cast<int>(std::ceil(x1 + kPad));
    const int iy1 = static_cast<int>(std::ceil(y1 + kPad));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}
}  // namespace

void BoundsPainter::Add(Vec2 local, const Transform2D& toScreen) {
    const Vec2 s = toScreen.Apply(Vec3(local)).xy();
    // The y axis is turned over here: in a target 800 high at y 0 with scale 2, a point at y 100
    // lands on 800 - 200 = 600.
    const float x = target_.x + s.x * scale_, y = target_.y + target_.h - s.y * scale_;
    px0_ = std::min(px0_, x), px1_ = std::max(px1_, x);
    py0_ = std::min(py0_, y), py1_ = std::max(py1_, y);
}

void BoundsPainter::EndPiece() {
    pieces_.push_back(Padded(px0_, py0_, px1_, py1_));
    // The raw limits are merged, not the padded piece, so Bounds() pads just once.
    x0_ = std::min(x0_, px0_), x1_ = std::max(x1_, px1_);
    y0_ = std::min(y0_, py0_), y1_ = std::max(y1_, py1_);
}

void BoundsPainter::DrawImage(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                              const Transform2D& toScreen, Color tint) {
    if (!texture || tint.a <= 0 || local.w == 0 || local.h == 0) return;
    textures_.push_back(texture.get());
    // The level the renderer will draw it from (its scale as the renderer takes it), so
    // that the texture's decoding makes that level and need not keep the full size.
    const Transform2D& t = toScreen;
    // Dividing the area factor by sx gives the other scale, whatever the rotation or mirroring; an
    // sx near zero would blow up.
    const float sx = std::hypot(t.a, t.b), det = t.a * t.d - t.b * t.c;
    if (sx > 1e-6f && src.w > 0 && src.h > 0) {
        const float sy = std::fabs(det / sx);
        const float texelScale = slicedUnitsPerTexel_ > 0
                                     ? slicedUnitsPerTexel_ * std::min(sx, sy) * scale_
                                     : std::min(std::fabs(local.w) * sx * scale_ / src.w,
                                                std::fabs(local.h) * sy * scale_ / src.h);
        texture->WillDraw(Texture::LevelFor(texelScale, texture->LevelCount()));
    }
    px0_ = py0_ = 1e9f, px1_ = py1_ = -1e9f;
    Add({local.x, local.y}, toScreen);
    Add({local.x + local.w, local.y}, toScreen);
    Add({local.x, local.y + local.h}, toScreen);
    Add({local.x + local.w, local.y + local.h}, toScreen);
    EndPiece();
}

void BoundsPainter::DrawPolygon(const std::shared_ptr<Texture>& texture, Rect, Rect local,
                                const Vec2* points, int count, const Transform2D& toScreen,
                                Color tint) {
    if (!texture || count < 3 || tint.a <= 0 || local.w == 0 || local.h == 0) return;
    textures_.push_back(texture.get());
    texture->WillDraw(0);  // polygons are drawn from the full size
    px0_ = py0_ = 1e9f, px1_ = py1_ = -1e9f;
    for (int i = 0; i < count; ++i) Add(points[i], toScreen);
    EndPiece();
}

SDL_Rect BoundsPainter::Bounds() const {
    return Padded(x0_, y0_, x1_, y1_);
}

}  // namespace gt
