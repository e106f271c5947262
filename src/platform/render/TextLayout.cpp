#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"

namespace gt {
namespace {
float ScreenScale(const Transform2D& t) {
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

int OutlinePixels(const TextStyle& style, float unitsPerPixel) {
    if (style.outline <= 0) return 0;
    return std::clamp(static_cast<int>(std::lround(style.outline / unitsPerPixel)), 1, 12);
}
}  // namespace

void TextLayout::Update(const std::string& text, const TextStyle& style, int pixels, int wrapWidth,
                        int outline, bool rasterise) {
    const bool same = valid_ && text == text_ && pixels == pixels_ && style.bold == bold_ &&
                      wrapWidth == wrapWidth_ && outline == outline_;
    if (same && (rasterised_ || !rasterise)) return;
    if (!same) Layout(text, style, pixels, wrapWidth, outline);
    rasterised_ = rasterise;
    for (Line& line : lines_) {
        line.fill = rasterise ? Font::Render(line.text, pixels, bold_) : nullptr;
        line.outline =
            rasterise && outline > 0 ? Font::Render(line.text, pixels, bold_, outline) : nullptr;
    }
}

void TextLayout::Layout(const std::string& text, const TextStyle& style, int pixels, int wrapWidth,
                        int outline) {
    valid_ = true;
    text_ = text;
    pixels_ = pixels;
    bold_ = style.bold;
    wrapWidth_ = wrapWidth;
    outline_ = outline;
    lineSkip_ = Font::LineSkip(pixels, bold_);
    height_ = Font::Height(pixels, bold_);
    Font::Wrap(text_, pixels, bold_, wrapWidth, scratch_);
    lines_.resize(scratch_.size());
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Line& line = lines_[i];
        line.text.assign(scratch_[i]);
        line.width = Font::Width(line.text, pixels, bold_);
    }
}

Vec2 TextLayout::Measure(const std::string& text, const TextStyle& style, float maxWidth,
                         float pixelsPerUnit) {
    const int px = Font::RasterSize(style.size * pixelsPerUnit);
    const float k = style.size / static_cast<float>(px);  // local units per raster pixel
    const int wrap = style.wrap && maxWidth > 0 ? static_cast<int>(maxWidth / k) : 0;
    Update(text, style, px, wrap, OutlinePixels(style, k), false);
    int widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    const float skip = static_cast<float>(lineSkip_) * style.lineSpacing * k;
    const float height = lines_.empty() ? 0 : (lines_.size() - 1) * skip + height_ * k;
    return {widest * k, height};
}

void TextLayout::Paint(Painter& painter, const std::string& text, const TextStyle& style, Rect box,
                       const Transform2D& toScreen, Color color) {
    if (text.empty() || style.size <= 0 || color.a <= 0) return;
    const float pixelsPerUnit = ScreenScale(toScreen) * painter.PixelScale();
    if (pixelsPerUnit <= 0) return;
    const int px = Font::RasterSize(style.size * pixelsPerUnit);
    const float k = style.size / static_cast<float>(px);
    const int wrap = style.wrap && box.w > 0 ? static_cast<int>(box.w / k) : 0;
    const int outline = OutlinePixels(style, k);
    Update(text, style, px, wrap, outline, true);
    if (lines_.empty()) return;

    const float skip = static_cast<float>(lineSkip_) * style.lineSpacing * k;
    const float blockHeight = (lines_.size() - 1) * skip + height_ * k;
    float top = box.y + box.h;
    if (style.valign == TextVAlign::Middle) top = box.y + box.h / 2 + blockHeight / 2;
    if (style.valign == TextVAlign::Bottom) top = box.y + blockHeight;

    const bool shadow = style.shadowOffset.x != 0 || style.shadowOffset.y != 0;
    const Color shadowTint = style.shadowColor.WithAlpha(style.shadowColor.a * color.a);
    const Color outlineTint = style.outlineColor.WithAlpha(style.outlineColor.a * color.a);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (!line.fill) continue;
        const float lineTop = top - static_cast<float>(i) * skip;
        const float w = static_cast<float>(line.width) * k;
        float x = box.x;
        if (style.align == TextAlign::Center) x = box.x + box.w / 2 - w / 2;
        if (style.align == TextAlign::Right) x = box.x + box.w - w;
        const float tw = static_cast<float>(line.fill->Width()) * k;
        const float th = static_cast<float>(line.fill->Height()) * k;
        const Rect fillRect{x, lineTop - th, tw, th};
        Rect outlineRect{};
        if (line.outline) {
            const float o = static_cast<float>(outline) * k;
            outlineRect = {x - o, lineTop + o - line.outline->Height() * k,
                           line.outline->Width() * k, line.outline->Height() * k};
        }
        const Rect fillSrc{0, 0, static_cast<float>(line.fill->Width()),
                           static_cast<float>(line.fill->Height())};
        const Rect outlineSrc = line.outline ? Rect{0, 0, static_cast<float>(line.outline->Width()),
                                                    static_cast<float>(line.outline->Height())}
                                             : Rect{};
        if (shadow) {
            const Vec2 d = style.shadowOffset;
            const auto& back = line.outline ? line.outline : line.fill;
            const Rect r = line.outline ? outlineRect : fillRect;
            painter.DrawImage(back, line.outline ? outlineSrc : fillSrc,
                              {r.x + d.x, r.y + d.y, r.w, r.h}, toScreen, shadowTint);
        }
        if (line.outline)
            painter.DrawImage(line.outline, outlineSrc, outlineRect, toScreen, outlineTint);
        painter.DrawImage(line.fill, fillSrc, fillRect, toScreen, color);
    }
}

}  // namespace gt
