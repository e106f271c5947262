/*
 * Draws a sprite, or a white one tinted to a plain colour, by one of three Painter calls chosen by
 * type. Paint first narrows the laid-out rectangle through DrawRect, which may shrink it to the
 * sprite's proportions, and then passes on the combined tint.
 */
#include "platform/render/ui/UIImage.h"

#include "platform/render/Painter.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/RectTransform.h"

namespace gt {

void UIImage::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = GetRectTransform()) {
        const Rect px = sprite->PixelRect();
        rt->size = {px.w, px.h};
    }
}

Rect UIImage::DrawRect(const Rect& rect) const {
    // Sliced always takes the full rectangle, whatever preserveAspect says.
    if (!preserveAspect || !sprite || type == Type::Sliced) return rect;
    const Rect px = sprite->PixelRect();
    if (px.w <= 0 || px.h <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float spriteAspect = px.w / px.h;
    Rect r = rect;
    // The rectangle is wider than the sprite's shape, so height limits it. A 100 x 50 sprite in a
    // 300 x 100 rectangle has aspect 2 against 3: the width becomes 200 and x moves by 50 to
    // centre it.
    if (rect.w / rect.h > spriteAspect) {
        r.w = rect.h * spriteAspect;
        r.x += (rect.w - r.w) / 2;
    } else {
        r.h = rect.w / spriteAspect;
        r.y += (rect.h - r.h) / 2;
    }
    return r;
}

void UIImage::Paint(Painter& painter, const PaintContext& ctx) const {
    // Looked up once, at the first paint of any image, and shared from then on.
    static const SpriteRef white = Sprites::Get("builtin/white");
    const Sprite& s = sprite ? *sprite : *white;
    const Color tint = color * ctx.tint;
    if (tint.a <= 0) return;
    const Rect r = DrawRect(ctx.rect);
    switch (type) {
        case Type::Simple:
            painter.DrawSprite(s, r, ctx.toScreen, tint);
            return;
        case Type::Sliced:
            painter.DrawSliced(s, r, borderScale, ctx.toScreen, tint);
            return;
        case Type::Filled: {
            const auto method = fillMethod == FillMethod::Horizontal ? Painter::Fill::Horizontal
                                : fillMethod == FillMethod::Vertical ? Painter::Fill::Vertical
                                                                     : Painter::Fill::Radial360;
            painter.DrawFilled(s, r, method, fillOrigin, fillClockwise, fillAmount, ctx.toScreen,
                               tint);
            return;
        }
    }
}

}  // namespace gt
