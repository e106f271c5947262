#pragma once
// A sprite (or, without one, a plain colour rectangle) drawn over its RectTransform.
// Simple stretches the sprite over the rectangle; Sliced keeps the nine-slice borders
// at their pixel size (times borderScale) and stretches the rest; Filled shows the
// part that fillAmount (0..1) reveals, growing from fillOrigin: Horizontal 0 left,
// 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
#include "platform/render/Sprite.h"
#include "platform/render/ui/UIGraphic.h"

namespace gt {

class UIImage : public UIGraphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    float fillAmount = 1;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect, centred
    float borderScale = 1;        // Sliced: reference pixels per border pixel

    // Makes the rectangle the sprite's size in pixels.
    void SetNativeSize();
    void HashContent(DrawHash& h) const override {
        Graphic::HashContent(h);
        h.Add(sprite.get()).Add(sprite && sprite->texture ? sprite->texture->Id() : 0);
        h.Add(type).Add(fillMethod).Add(fillOrigin).Add(fillClockwise);
        h.Add(fillAmount).Add(preserveAspect).Add(borderScale);
    }
    // Where the sprite is drawn inside `rect` (smaller than it with preserveAspect).
    Rect DrawRect(const Rect& rect) const;

    void Paint(Painter& painter, const PaintContext& ctx) const override;
};

}  // namespace gt
