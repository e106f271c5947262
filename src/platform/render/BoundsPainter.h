#pragma once
// A painter that draws nothing and measures: the box of target pixels that a graphic's
// paint could touch (every picture's corners mapped to the target, a little padded for the
// linear filter and for rounding). The window's damage tracking asks it where a changed
// item lands without drawing it.
#include <SDL.h>

#include <vector>

#include "platform/render/Painter.h"

namespace gt {

class BoundsPainter final : public Painter {
public:
    // `target` is the game view in target pixels (y down), `scale` target pixels per point.
    BoundsPainter(Rect target, float scale) : target_(target), scale_(scale) {}

    float PixelScale() const override { return scale_; }
    void DrawImage(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                   const Transform2D& toScreen, Color tint) override;
    void DrawPolygon(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                     const Vec2* points, int count, const Transform2D& toScreen,
                     Color tint) override;

    // What the paints so far could touch; empty when nothing.
    SDL_Rect Bounds() const;
    // The same for each picture painted so far, one box each.
    const std::vector<SDL_Rect>& Pieces() const { return pieces_; }
    void Reset() {
        x0_ = y0_ = 1e9f, x1_ = y1_ = -1e9f;
        pieces_.clear();
    }
    // Starts over for another frame, keeping what it has allocated.
    void Restart(Rect target, float scale) {
        target_ = target, scale_ = scale;
        textures_.clear();
        Reset();
    }
    // Every texture painted from since the painter was made.
    const std::vector<const Texture*>& Textures() const { return textures_; }
    // Forgets the textures painted from after the first `count` (an item that lands off
    // the target needs none of its pictures decoded).
    void ForgetTexturesFrom(size_t count) {
        if (count < textures_.size()) textures_.resize(count);
    }

private:
    void Add(Vec2 local, const Transform2D& toScreen);
    // Ends the picture being measured: its box, and the box round everything grows.
    void EndPiece();

    Rect target_;
    float scale_;
    std::vector<const Texture*> textures_;
    float x0_ = 1e9f, y0_ = 1e9f, x1_ = -1e9f, y1_ = -1e9f;
    float px0_ = 0, py0_ = 0, px1_ = 0, py1_ = 0;  // the picture being measured
    std::vector<SDL_Rect> pieces_;
};

}  // namespace gt
