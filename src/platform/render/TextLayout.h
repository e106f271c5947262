#pragma once
// Lines of text laid out in a box and drawn through a Painter; world text (TextMesh) and
// UI text (UIText) both use it. The layout is made at the pixel size the text is drawn
// at and kept until the text, the style or that size changes, so a steady label costs
// one cache check a frame.
//
// Fitting: a style with `maxLines` above 0 keeps its text inside the box. The largest
// size from `size` down to `minSize` at which the text takes at most `maxLines` lines and
// its block (outline included) fits the box's width and height is the one drawn; when
// even `minSize` does not fit, the text is drawn at `minSize`. Wrapped text is balanced:
// it keeps the number of lines the box needs but breaks them so that the widest is as
// narrow as it can be, so no word is left alone on a last line when it need not be.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Font.h"

namespace gt {

class Painter;
class Texture;
struct Transform2D;

struct TextStyle {
    float size = 24;  // em size in the graphic's local units
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;      // break lines to the box width
    float lineSpacing = 1;  // times the font's line distance
    float outline = 0;      // width in local units; 0: none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{0, 0};  // local units; zero: no shadow
    Color shadowColor{0, 0, 0, 0.5f};
    int maxLines = 0;   // above 0: shrink to fit the box in at most this many lines
    float minSize = 0;  // the smallest size fitting may choose; 0 or above size: size
};

class TextLayout {
public:
    // Draws `text` aligned in `box` (local units; a zero-size box makes the alignment an
    // anchor: Left/Bottom put that edge of the text on the point).
    void Paint(Painter& painter, const std::string& text, const TextStyle& style, Rect box,
               const Transform2D& toScreen, Color color);
    // Size of the laid-out text in local units when drawn at `pixelsPerUnit`. A fitted
    // style fits `maxWidth` by `maxHeight` (a height of 0 leaves the height free).
    Vec2 Measure(const std::string& text, const TextStyle& style, float maxWidth,
                 float pixelsPerUnit, float maxHeight = 0);
    // Where the lines stand in `box` when drawn at `pixelsPerUnit`: the rectangle around
    // every line's rendered box and its outline (local units). Empty text: a zero rect.
    Rect InkBounds(const std::string& text, const TextStyle& style, Rect box, float pixelsPerUnit);
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The em size the last layout chose, in local units (the style's size unless fitted).
    float FittedSize() const { return fittedSize_; }

private:
    struct Line {
        std::string text;
        int width = 0;
        std::shared_ptr<Texture> fill, outline;
    };
    struct Request {
        int pixels = 0;     // the style's size in raster pixels
        int minPixels = 0;  // the smallest size fitting may pick
        int wrapWidth = 0;  // raster pixels; 0: no wrapping
        int boxWidth = 0;   // raster pixels; 0: no fitting to the width
        int boxHeight = 0;  // raster pixels; 0: no fitting to the height
        int maxLines = 0;
        int outline = 0;
        float lineSpacing = 1;
        bool operator==(const Request&) const = default;
    };
    struct Placed {
        Rect fill, outline;  // local units
    };
    // Raster pixels and the local units of one raster pixel for a style at a scale.
    Request MakeRequest(const TextStyle& style, Rect box, float pixelsPerUnit, float* k) const;
    // Re-lays the text out if anything that shapes it changed; rasterises the lines
    // only when they are to be drawn (measuring does not need pixels).
    void Update(const std::string& text, const TextStyle& style, const Request& request,
                bool rasterise);
    void Layout(const std::string& text, const Request& request, int pixels);
    bool Fits(const Request& request) const;
    void Place(const TextStyle& style, Rect box, float k, std::vector<Placed>& out) const;

    std::vector<Line> lines_;
    std::vector<std::string_view> scratch_;
    std::string text_;
    Request request_;
    int pixels_ = 0;  // the raster size laid out (the request's, or smaller when fitted)
    bool bold_ = false, valid_ = false, rasterised_ = false;
    int lineSkip_ = 0, height_ = 0;
    float fittedSize_ = 0;
};

}  // namespace gt
