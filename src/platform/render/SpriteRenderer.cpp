/*
 * Turns a sprite, its pivot and the two flip flags into a local rectangle and a mirrored transform
 * for the painter. Paint and WorldBounds both measure with LocalRect and mirror with Flipped, so
 * the two must change together or the bounds stop matching the picture.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
// Flips mirror the sprite about its pivot, which is the object's origin.
Transform2D Flipped(Transform2D t, bool flipX, bool flipY) {
    if (flipX) t.a = -t.a, t.b = -t.b;
    if (flipY) t.c = -t.c, t.d = -t.d;
    return t;
}
}  // namespace

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    const Vec2 s = drawMode == DrawMode::Sliced ? size : sprite->SizeInUnits();
    // A 2 by 1 sprite with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}, which puts the pivot on (0,
    // 0).
    return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::WorldBounds() const {
    const Rect r = LocalRect();
    const Transform2D t = Flipped(Owner().WorldTransform(), flipX, flipY);
    const Vec3 corners[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.w, r.y}),
                             t.Apply({r.x, r.y + r.h}), t.Apply({r.x + r.w, r.y + r.h})};
    // Rotation can put any corner outermost, so all four are compared.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Paint(Painter& painter, const PaintContext& ctx) const {
    if (!sprite) return;
    const Transform2D t = Flipped(ctx.toScreen, flipX, flipY);
    const Color tint = color * ctx.tint;
    if (drawMode == DrawMode::Sliced) {
        // A zero or negative density would spoil the division below, so 100 stands in for it.
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
        painter.DrawSliced(*sprite, LocalRect(), 1 / ppu, t, tint, fillCenter);
    } else {
        painter.DrawSprite(*sprite, LocalRect(), t, tint);
    }
}

void SpriteRenderer::EnableAllIn(SceneObject& root, bool on) {
    for (SpriteRenderer* r : root.GetComponents<SpriteRenderer>()) r->SetEnabled(on);
    for (SceneObject* child : root.Children()) EnableAllIn(*child, on);
}

}  // namespace gt
