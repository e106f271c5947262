/*
 * Builds a TextStyle and a box from the public fields on each call and hands them to one cached
 * layout, which measuring and painting share.
 */
#include "platform/render/TextMesh.h"

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"

namespace gt {

TextStyle TextMesh::Style() const {
    TextStyle s;
    s.size = fontSize;
    s.bold = bold;
    s.align = alignment;
    s.valign = anchor;
    s.wrap = maxWidth > 0;
    s.lineSpacing = lineSpacing;
    s.outline = outlineWidth;
    s.outlineColor = outlineColor;
    s.shadowOffset = shadowOffset;
    s.shadowColor = shadowColor;
    s.maxLines = maxWidth > 0 ? maxLines : 0;
    s.minSize = fitMinSize;
    return s;
}

// The box has no height, so its y of 0 is the line the vertical anchor works from. With maxWidth
// 4, x is -2 when centred, 0 for Left and -4 for Right.
Rect TextMesh::Box() const {
    if (maxWidth <= 0) return {};
    float x = -maxWidth / 2;
    if (alignment == TextAlign::Left) x = 0;
    if (alignment == TextAlign::Right) x = -maxWidth;
    return {x, 0, maxWidth, 0};
}

Vec2 TextMesh::Measure() const {
    const Camera* cam = Camera::Main();
    // Screen pixels per world unit: 800 pixels and an orthographicSize of 5 give 80.
    const float ppu =
        cam ? static_cast<float>(Screen::Height()) / (2 * cam->orthographicSize) : 100;
    const Vec3 scale = Owner().LossyScale();
    return layout_.Measure(text, Style(), maxWidth, ppu * std::fabs(scale.y));
}

void TextMesh::Paint(Painter& painter, const PaintContext& ctx) const {
    layout_.Paint(painter, text, Style(), Box(), ctx.toScreen, color * ctx.tint);
}

}  // namespace gt
