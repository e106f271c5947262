#pragma once
// Text in the world, drawn at its object's transform and sorted with the sprites. The
// size is in world units (the em height), the text is rasterised at the pixel size it
// appears at. `alignment` and `anchor` say which point of the text block sits on the
// object's origin (Left: its left edge; Top: its top edge) and how lines align.
#include <string>

#include "platform/render/Graphic.h"
#include "platform/render/TextLayout.h"

namespace gt {

class TextMesh : public Graphic {
public:
    std::string text;
    float fontSize = 0.5f;  // world units
    TextAlign alignment = TextAlign::Center;
    TextVAlign anchor = TextVAlign::Middle;
    bool bold = false;
    float maxWidth = 0;  // world units; above 0, lines wrap to it
    float lineSpacing = 1;
    float outlineWidth = 0;  // world units
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{};  // world units; zero: no shadow
    Color shadowColor{0, 0, 0, 0.5f};
    // Above 0 (with a maxWidth): the text shrinks, down to fitMinSize, until it takes no
    // more lines than this within maxWidth.
    int maxLines = 0;
    float fitMinSize = 0;

    // Size of the text block in local units as it is drawn now.
    Vec2 Measure() const;
    void HashContent(DrawHash& h) const override {
        Graphic::HashContent(h);
        h.Add(std::string_view(text))
            .Add(fontSize)
            .Add(alignment)
            .Add(anchor)
            .Add(bold)
            .Add(maxWidth);
        h.Add(lineSpacing).Add(outlineWidth).Add(outlineColor).Add(shadowOffset).Add(shadowColor);
        h.Add(maxLines).Add(fitMinSize);
    }

    void Paint(Painter& painter, const PaintContext& ctx) const override;

private:
    TextStyle Style() const;
    Rect Box() const;
    mutable TextLayout layout_;
};

}  // namespace gt
