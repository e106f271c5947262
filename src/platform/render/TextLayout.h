#pragma once
// Lines of text laid out in a box and drawn through a Painter; world text (TextMesh) and
// UI text (UIText) both use it. The layout is made at the pixel size the text is drawn
// at and kept until the text, the style or that size changes, so a steady label costs
// one cache check a frame.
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
};

class TextLayout {
public:
    // Draws `text` aligned in `box` (local units; a zero-size box makes the alignment an
    // anchor: Left/Bottom put that edge of the text on the point).
    void Paint(Painter& painter, const std::string& text, const TextStyle& style, Rect box,
               const Transform2D& toScreen, Color color);
    // Size of the laid-out text in local units when drawn at `pixelsPerUnit`.
    Vec2 Measure(const std::string& text, const TextStyle& style, float maxWidth,
                 float pixelsPerUnit);
    int LineCount() const { return static_cast<int>(lines_.size()); }

private:
    struct Line {
        std::string text;
        int width = 0;
        std::shared_ptr<Texture> fill, outline;
    };
    // Re-lays the text out if anything that shapes it changed; rasterises the lines
    // only when they are to be drawn (measuring does not need pixels).
    void Update(const std::string& text, const TextStyle& style, int pixels, int wrapWidth,
                int outline, bool rasterise);
    void Layout(const std::string& text, const TextStyle& style, int pixels, int wrapWidth,
                int outline);

    std::vector<Line> lines_;
    std::vector<std::string_view> scratch_;
    std::string text_;
    int pixels_ = 0, wrapWidth_ = -1, outline_ = 0;
    bool bold_ = false, valid_ = false, rasterised_ = false;
    int lineSkip_ = 0, height_ = 0;
};

}  // namespace gt
