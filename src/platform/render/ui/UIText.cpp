/*
 * Gathers the text's public fields into a TextStyle and hands it to one TextLayout member, which
 * measures, reports ink bounds and paints. The style is built anew for each call, so the layout is
 * given the fields as they stand at that moment.
 */
#include "platform/render/ui/UIText.h"

#include "platform/render/Painter.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"

namespace gt {

TextStyle UIText::Style() const {
    TextStyle s;
    s.size = fontSize;
    s.bold = bold;
    s.align = alignment;
    s.valign = verticalAlignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.outline = outlineWidth;
    s.outlineColor = outlineColor;
    s.shadowOffset = shadowOffset;
    s.shadowColor = shadowColor;
    s.maxLines = maxLines;
    s.minSize = fitMinSize;
    return s;
}

Vec2 UIText::PreferredSize() const {
    const RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->LocalRect() : Rect{};
    return layout_.Measure(text, Style(), r.w, DrawScale(), r.h);
}

float UIText::DrawScale() const {
    // Screen pixels per reference pixel where this text is drawn: the canvas's scale and
    // every scale of the panels it sits in.
    const RectTransform* rt = GetRectTransform();
    if (rt) {
        const Rect local = rt->LocalRect();
        const Rect screen = rt->ScreenRect();
        // A rectangle 40 high that covers 60 screen pixels gives a scale of 1.5.
        if (local.h > 0 && screen.h > 0) return screen.h / local.h;
    }
    // Without a rectangle of positive height there is no ratio to take, so only the canvas's scale
    // counts here.
    return Canvas::Scale();
}

Rect UIText::InkBounds() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    return layout_.InkBounds(text, Style(), rt->LocalRect(), DrawScale());
}

void UIText::Paint(Painter& painter, const PaintContext& ctx) const {
    layout_.Paint(painter, text, Style(), ctx.rect, ctx.toScreen, color * ctx.tint);
}

}  // namespace gt
