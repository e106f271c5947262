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
    return s;
}

Vec2 UIText::PreferredSize() const {
    const RectTransform* rt = GetRectTransform();
    const float width = rt ? rt->LocalRect().w : 0;
    return layout_.Measure(text, Style(), width, Canvas::Scale());
}

void UIText::Paint(Painter& painter, const PaintContext& ctx) const {
    layout_.Paint(painter, text, Style(), ctx.rect, ctx.toScreen, color * ctx.tint);
}

}  // namespace gt
