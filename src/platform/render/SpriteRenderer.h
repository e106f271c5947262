#pragma once
// Draws a sprite at its object's world transform. Sort order first, then depth
// (more negative z is nearer and drawn later), then creation order.
#include "platform/render/Graphic.h"
#include "platform/render/Sprite.h"

namespace gt {

class SpriteRenderer : public Graphic {
public:
    enum class DrawMode { Simple, Sliced };

    SpriteRef sprite;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size{1, 1};  // world units, for Sliced mode
    // Sliced mode draws the middle piece too; a frame or a ring whose middle is clear
    // leaves it out, and then changes only the band it covers.
    bool fillCenter = true;

    // World-space bounds of what is drawn (the sprite's rect under the world transform).
    Rect WorldBounds() const;
    void HashContent(DrawHash& h) const override {
        Graphic::HashContent(h);
        // The texture's id too: a new sprite may take a freed one's address.
        h.Add(sprite.get()).Add(sprite && sprite->texture ? sprite->texture->Id() : 0);
        h.Add(flipX).Add(flipY).Add(drawMode).Add(size).Add(fillCenter);
    }
    // The drawn rectangle in the object's local units (pivot at the origin, before flips).
    Rect LocalRect() const;

    void Paint(Painter& painter, const PaintContext& ctx) const override;

    // Switches every sprite renderer in a subtree on or off, leaving the objects active:
    // their behaviours keep running while the picture is hidden.
    static void EnableAllIn(SceneObject& root, bool on);
};

}  // namespace gt
