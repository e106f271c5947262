#pragma once
// Text laid out in its RectTransform: size in reference pixels, aligned left / centre /
// right and top / middle / bottom, wrapped at the rectangle's width unless wrap is off
// (then lines run past it). With maxLines above 0 the text fits its rectangle: it
// shrinks, down to fitMinSize, until it takes no more lines than that and stays inside
// (TextLayout). An outline or a drop shadow keeps it legible on busy art.
// Text is not a raycast target by default, so a label never steals its button's press.
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/render/ui/UIGraphic.h"

namespace gt {

class UIText : public UIGraphic {
public:
    UIText() { raycastTarget = false; }

    std::string text;
    float fontSize = 28;  // reference pixels (em size)
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    float outlineWidth = 0;  // reference pixels; 0: none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{};  // reference pixels; zero: no shadow
    Color shadowColor{0, 0, 0, 0.5f};
    int maxLines = 0;      // above 0: fit the rectangle in at most this many lines
    float fitMinSize = 0;  // reference pixels: the smallest size fitting may use

    // Size the text takes (wrapped at the rectangle's width when wrap is on), in
    // reference pixels at the current window scale.
    Vec2 PreferredSize() const;
    // Where the laid-out lines stand in the rectangle's local space (reference pixels) at
    // the scale the text is drawn at now, and how many lines there are.
    Rect InkBounds() const;
    int LineCount() const { return layout_.LineCount(); }
    // The em size the text is drawn at (fontSize unless fitting shrank it).
    float FittedSize() const { return layout_.FittedSize(); }
    void HashContent(DrawHash& h) const override {
        Graphic::HashContent(h);
        h.Add(std::string_view(text)).Add(fontSize).Add(alignment).Add(verticalAlignment).Add(bold);
        h.Add(wrap)
            .Add(lineSpacing)
            .Add(outlineWidth)
            .Add(outlineColor)
            .Add(shadowOffset)
            .Add(shadowColor)
            .Add(maxLines)
            .Add(fitMinSize);
    }

    void Paint(Painter& painter, const PaintContext& ctx) const override;

private:
    TextStyle Style() const;
    float DrawScale() const;
    mutable TextLayout layout_;
};

}  // namespace gt
