/*
 * Wraps and fits text at a whole raster size, keeps the result, and places or draws it in local
 * units. MakeRequest turns style and box into raster pixels, Update lays the text out again only
 * when the text, weight or request differs, and Place turns the lines back into rectangles.
 * Measure and InkBounds stop short of rasterising; Paint asks for the pictures as well. They share
 * one set of lines, so Place must follow an Update made with the same style, box and k.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"

namespace gt {
namespace {
float ScreenScale(const Transform2D& t) {
    // The root of the area scale gives one factor for uneven scaling too: 2 across and 8 down
    // gives 4. The absolute value keeps mirrored transforms positive, and a collapsed one gives 0,
    // which Paint rejects.
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

int OutlinePixels(const TextStyle& style, float unitsPerPixel) {
    if (style.outline <= 0) return 0;
    // An outline that is asked for never rounds away: 0.02 units at 0.05 per pixel is 0.4, which
    // becomes 1.
    return std::clamp(static_cast<int>(std::lround(style.outline / unitsPerPixel)), 1, 12);
}
}  // namespace

TextLayout::Request TextLayout::MakeRequest(const TextStyle& style, Rect box, float pixelsPerUnit,
                                            float* k) const {
    Request r;
    r.pixels = Font::RasterSize(style.size * pixelsPerUnit);
    // Local units per raster pixel: the same for every size fitting tries, so a fitted line
    // is drawn at its raster size without being stretched.
    *k = style.size / static_cast<float>(r.pixels);
    r.outline = OutlinePixels(style, *k);
    r.lineSpacing = style.lineSpacing;
    // Cut down to whole pixels so the text is not given more room than the box has: 1.05 units at
    // 0.1 per pixel is 10. Zero stands for no limit.
    const int width = box.w > 0 ? static_cast<int>(box.w / *k) : 0;
    if (style.maxLines > 0) {
        r.maxLines = style.maxLines;
        // Without a minimum size the floor is the size itself, which leaves the fitting nothing to
        // shrink.
        const float minSize = style.minSize > 0 ? std::min(style.minSize, style.size) : style.size;
        // With size 1 and k 0.025 the raster size is 40, and a minimum of 0.5 becomes 20 pixels.
        // The clamp needs a raster size of at least kMinPixels.
        r.minPixels =
            std::clamp(static_cast<int>(std::lround(minSize / *k)), Font::kMinPixels, r.pixels);
        // The box keeps its full width because Fits adds the outline itself, while the wrap width
        // below has it taken off: a 100-pixel box with outline 3 wraps at 94.
        r.boxWidth = width;
        r.boxHeight = box.h > 0 ? static_cast<int>(box.h / *k) : 0;
        // A one-line label only shrinks: cut into pieces it would read worse than a line
        // that, at its smallest, still runs a little long.
        r.wrapWidth =
            style.wrap && width > 0 && r.maxLines > 1 ? std::max(1, width - 2 * r.outline) : 0;
    } else {
        r.minPixels = r.pixels;
        // Without a line limit the size stays fixed and the outline is not taken off the wrap
        // width.
        r.wrapWidth = style.wrap ? width : 0;
    }
    return r;
}

void TextLayout::Update(const std::string& text, const TextStyle& style, const Request& request,
                        bool rasterise) {
    const bool same = valid_ && text == text_ && style.bold == bold_ && request == request_;
    // Pictures already made also serve a call that only measures, so measuring between two paints
    // does not throw them away.
    if (same && (rasterised_ || !rasterise)) return;
    if (!same) {
        valid_ = true;
        text_ = text;
        // Must be set before Layout, which reads the weight from the member.
        bold_ = style.bold;
        request_ = request;
        int pixels = request.pixels;
        if (request.maxLines > 0) {
            Layout(text_, request, pixels);
            if (!Fits(request)) {
                // The largest size that fits, searched between the smallest and the one
                // just refused; none fitting leaves the smallest.
                int lo = request.minPixels, hi = pixels - 1;
                // With 20 as the smallest and 40 refused, the first try is 29; if that fits the
                // next is 34, otherwise 24. The search relies on a smaller size fitting whenever a
                // larger one does.
                pixels = request.minPixels;
                while (lo <= hi) {
                    const int mid = (lo + hi) / 2;
                    Layout(text_, request, mid);
                    if (Fits(request)) {
                        pixels = mid;
                        lo = mid + 1;
                    } else {
                        hi = mid - 1;
                    }
                }
            }
        }
        // Run again because the members still hold the last size tried, which need not be the
        // chosen one.
        Layout(text_, request, pixels);
        // Balance: as many lines as the greedy wrap needs, as narrow as they can be.
        if (request.wrapWidth > 0 && lines_.size() > 1) {
            // The search keeps hi at a width that needs no more than this many lines. From 94 it
            // tries 47; if that takes too many lines, lo becomes 48 and 71 is next.
            const size_t count = lines_.size();
            int lo = 1, hi = request.wrapWidth;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                Font::Wrap(text_, pixels, bold_, mid, scratch_);
                if (scratch_.size() <= count)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            // The last width tried may have been a refused one, so the text is wrapped once more
            // at hi. Only texts and widths change; the size and line metrics from Layout still
            // hold.
            Font::Wrap(text_, pixels, bold_, hi, scratch_);
            lines_.resize(scratch_.size());
            for (size_t i = 0; i < scratch_.size(); ++i) {
                lines_[i].text.assign(scratch_[i]);
                lines_[i].width = Font::Width(lines_[i].text, pixels, bold_);
            }
        }
    }
    rasterised_ = rasterise;
    for (Line& line : lines_) {
        // Lines are reused from one text to the next, so a pass that only measures must clear the
        // pictures of the former text.
        line.fill = rasterise ? Font::Render(line.text, pixels_, bold_) : nullptr;
        line.outline = rasterise && request_.outline > 0
                           ? Font::Render(line.text, pixels_, bold_, request_.outline)
                           : nullptr;
    }
}

void TextLayout::Layout(const std::string& text, const Request& request, int pixels) {
    pixels_ = pixels;
    lineSkip_ = Font::LineSkip(pixels, bold_);
    height_ = Font::Height(pixels, bold_);
    Font::Wrap(text, pixels, bold_, request.wrapWidth, scratch_);
    lines_.resize(scratch_.size());
    for (size_t i = 0; i < scratch_.size(); ++i) {
        Line& line = lines_[i];
        line.text.assign(scratch_[i]);
        line.width = Font::Width(line.text, pixels, bold_);
    }
}

bool TextLayout::Fits(const Request& request) const {
    if (static_cast<int>(lines_.size()) > request.maxLines) return false;
    int widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    if (request.boxWidth > 0 && widest + 2 * request.outline > request.boxWidth) return false;
    if (request.boxHeight <= 0) return true;
    // The first line counts its full height and each further one a skip: three lines with skip 20,
    // spacing 1, height 24 and outline 2 need 40 + 24 + 4 = 68.
    const float block = static_cast<float>(lines_.size() - 1) * lineSkip_ * request.lineSpacing +
                        height_ + 2 * request.outline;
    return block <= request.boxHeight;
}

Vec2 TextLayout::Measure(const std::string& text, const TextStyle& style, float maxWidth,
                         float pixelsPerUnit, float maxHeight) {
    float k = 1;
    const Request r = MakeRequest(style, {0, 0, maxWidth, maxHeight}, pixelsPerUnit, &k);
    Update(text, style, r, false);
    // The chosen raster size in local units: 29 pixels at k 0.025 is 0.725.
    fittedSize_ = static_cast<float>(pixels_) * k;
    int widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    const float skip = static_cast<float>(lineSkip_) * style.lineSpacing * k;
    // The empty case is split off because size() - 1 is unsigned and would wrap round. The outline
    // is not part of the measured size.
    const float height = lines_.empty() ? 0 : (lines_.size() - 1) * skip + height_ * k;
    return {widest * k, height};
}

void TextLayout::Place(const TextStyle& style, Rect box, float k, std::vector<Placed>& out) const {
    out.clear();
    if (lines_.empty()) return;
    const float skip = static_cast<float>(lineSkip_) * style.lineSpacing * k;
    const float lineHeight = static_cast<float>(height_) * k;
    const float blockHeight = (lines_.size() - 1) * skip + lineHeight;
    // Here y grows upwards, so the block starts at the upper edge and later lines are subtracted
    // from it.
    float top = box.y + box.h;
    // A block 4 high in a box from 0 to 10 starts at 7 and ends at 3.
    if (style.valign == TextVAlign::Middle) top = box.y + box.h / 2 + blockHeight / 2;
    if (style.valign == TextVAlign::Bottom) top = box.y + blockHeight;
    const float o = static_cast<float>(request_.outline) * k;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const float lineTop = top - static_cast<float>(i) * skip;
        const float w = static_cast<float>(line.width) * k;
        float x = box.x;
        // A line wider than the box sticks out equally on both sides.
        if (style.align == TextAlign::Center) x = box.x + box.w / 2 - w / 2;
        if (style.align == TextAlign::Right) x = box.x + box.w - w;
        Placed p;
        // A rendered line is its advance wide and one line high; the rasterised picture
        // says so exactly once it exists.
        const float tw = line.fill ? static_cast<float>(line.fill->Width()) * k : w;
        const float th = line.fill ? static_cast<float>(line.fill->Height()) * k : lineHeight;
        // Rectangles start at their lower left corner, hence the height taken off the line's top.
        p.fill = {x, lineTop - th, tw, th};
        if (o > 0) {
            const float oh = line.outline ? line.outline->Height() * k : th + 2 * o;
            const float ow = line.outline ? line.outline->Width() * k : tw + 2 * o;
            // With o at 0.5, a 10 by 2 fill gets an 11 by 3 outline that begins half a unit
            // further left and ends half a unit higher.
            p.outline = {x - o, lineTop + o - oh, ow, oh};
        }
        out.push_back(p);
    }
}

Rect TextLayout::InkBounds(const std::string& text, const TextStyle& style, Rect box,
                           float pixelsPerUnit) {
    if (text.empty() || style.size <= 0 || pixelsPerUnit <= 0) return {};
    float k = 1;
    Update(text, style, MakeRequest(style, box, pixelsPerUnit, &k), false);
    fittedSize_ = static_cast<float>(pixels_) * k;
    std::vector<Placed> placed;
    Place(style, box, k, placed);
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Placed& p : placed) {
        for (const Rect& r : {p.fill, p.outline}) {
            // Empty rectangles would otherwise pull the bounds towards their own position.
            if (r.w <= 0 || r.h <= 0) continue;
            // The first real rectangle seeds the bounds; starting from zero would stretch them to
            // the origin.
            if (!any) {
                x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
                any = true;
            }
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

void TextLayout::Paint(Painter& painter, const std::string& text, const TextStyle& style, Rect box,
                       const Transform2D& toScreen, Color color) {
    if (text.empty() || style.size <= 0 || color.a <= 0) return;
    // Taking the scale from the transform and the painter makes the raster size follow the size on
    // screen, so a zoom can cause a new layout.
    const float pixelsPerUnit = ScreenScale(toScreen) * painter.PixelScale();
    if (pixelsPerUnit <= 0) return;
    float k = 1;
    Update(text, style, MakeRequest(style, box, pixelsPerUnit, &k), true);
    fittedSize_ = static_cast<float>(pixels_) * k;
    if (lines_.empty()) return;

    std::vector<Placed> placed;
    Place(style, box, k, placed);
    const bool shadow = style.shadowOffset.x != 0 || style.shadowOffset.y != 0;
    // Shadow and outline fade with the text: an alpha of 0.5 under a text alpha of 0.5 becomes
    // 0.25.
    const Color shadowTint = style.shadowColor.WithAlpha(style.shadowColor.a * color.a);
    const Color outlineTint = style.outlineColor.WithAlpha(style.outlineColor.a * color.a);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // A line without a picture is passed over, but its index still counts, since placed has
        // one entry for each line.
        if (!line.fill) continue;
        const Rect& fillRect = placed[i].fill;
        const Rect& outlineRect = placed[i].outline;
        const Rect fillSrc{0, 0, static_cast<float>(line.fill->Width()),
                           static_cast<float>(line.fill->Height())};
        const Rect outlineSrc = line.outline ? Rect{0, 0, static_cast<float>(line.outline->Width()),
                                                    static_cast<float>(line.outline->Height())}
                                             : Rect{};
        if (shadow) {
            const Vec2 d = style.shadowOffset;
            // An outlined line casts the shadow of its outline, which is the wider shape.
            const auto& back = line.outline ? line.outline : line.fill;
            const Rect r = line.outline ? outlineRect : fillRect;
            painter.DrawImage(back, line.outline ? outlineSrc : fillSrc,
                              {r.x + d.x, r.y + d.y, r.w, r.h}, toScreen, shadowTint);
        }
        // Drawn after the shadow and before the fill, so the fill covers the inner part of the
        // outline.
        if (line.outline)
            painter.DrawImage(line.outline, outlineSrc, outlineRect, toScreen, outlineTint);
        painter.DrawImage(line.fill, fillSrc, fillRect, toScreen, color);
    }
}

}  // namespace gt
