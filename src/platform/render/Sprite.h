#pragma once
// A sprite is a rectangle of a texture with a pivot and a size in world units.
// Sprites are shared, immutable once loaded; pixels load on first use by a real renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace gt {

// Pixel data of one image file (or a generated image). Renderers upload it lazily
// and cache their own texture per Texture::Id().
class Texture {
public:
    // The layout of every texture's pixels, alpha in byte 3 (ARGB8888 on a little-endian
    // machine): the one the software renderer draws in, so no picture is converted twice.
    static constexpr uint32_t kFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888

    explicit Texture(std::string path);    // loads from a PNG file on first use
    explicit Texture(SDL_Surface* owned);  // takes ownership of ready pixels
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t Id() const { return id_; }
    const std::string& Path() const { return path_; }
    // The pixels (kFormat), loading them if needed; null (logged once) if the file is bad.
    SDL_Surface* Surface() const;
    int Width() const;
    int Height() const;
    // Box-filtered copies at 1/2, 1/4, ... of the size (level 0 is Surface()), made on
    // first use: a sprite drawn far below its size samples a level near its drawn size
    // instead of skipping texels, so small gems keep smooth edges.
    //
    // Asking for a level means drawing from it. A texture read from a file that is drawn
    // only from smaller levels lets its full size go once they are made (the levels and
    // ContentBounds() are all a renderer needs of it); a later draw at full size decodes
    // the file again, and from then on the full size stays.
    SDL_Surface* Level(int level) const;
    int LevelCount() const;
    // The level a picture drawn at `pixelsPerTexel` target pixels per texel is taken from:
    // the smallest one still at least as large as the drawn size.
    static int LevelFor(float pixelsPerTexel, int levels);
    // The part of the full size that has visible pixels, padded by 2 pixels for the linear
    // filter (clamped to the picture); empty when nothing is visible. Found where the
    // pixels are decoded, so it stays known when the full size is let go.
    const Rect& ContentBounds() const;
    // Says that a coming frame draws from `level` (-1: from the full size, as polygons
    // do). LoadAll then makes those levels on its threads and drops a full size that no
    // draw wants right away, instead of holding every full size of the frame at once.
    void WillDraw(int level) const;
    // Whether the full-size pixels are held now (tests, memory figures).
    bool HoldsFullSize() const {
        Settle();
        return surface_ != nullptr;
    }
    // Starts decoding the full size on a thread of its own, for a picture about to be drawn
    // whole (a level's background, known before its scene is built): the first frame then
    // need not wait for its decode after the rest of the set-up. Any use of the texture's
    // pixels waits for it.
    void Prefetch() const;
    // Lets go of what a Prefetch decoded, for a picture that will not be drawn after all
    // (a guess that proved wrong); a later use decodes it again.
    void CancelPrefetch() const;
    // Decodes the pixels of those not loaded yet on a few threads at once: a scene's first
    // frame needs a few dozen pictures, and each is decoded on its own.
    static void LoadAll(const std::vector<const Texture*>& textures);

private:
    // Waits for a decode Prefetch started and takes its pixels.
    void Settle() const;
    void ReadSize() const;
    // Takes freshly decoded pixels (kFormat or null) and learns their content bounds.
    void Take(SDL_Surface* decoded) const;
    // Makes levels 1..`level` from the largest one held.
    void MakeLevels(int level) const;
    // Lets the full size go when it can be decoded again and no draw has wanted it.
    void DropFullSizeIfUnused() const;

    std::string path_;
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool failed_ = false;
    mutable int width_ = -1, height_ = -1;
    mutable std::vector<SDL_Surface*> levels_;  // levels 1.. (level 0 is surface_)
    mutable Rect bounds_;
    mutable bool boundsKnown_ = false;
    mutable bool fullSizeDrawn_ = false;  // sticky: once drawn at full size, it stays
    mutable int wantedLevel_ = 0;         // the deepest level a coming frame draws from
    mutable bool wantsFullSize_ = false;  // a coming frame draws at full size
    // A decode Prefetch started; its thread writes only the two fields after it.
    mutable std::thread decoding_;
    mutable SDL_Surface* decoded_ = nullptr;
    mutable Rect decodedBounds_;
    uint64_t id_;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;               // pixels of the texture (y down from its top-left); empty: all of it
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from the lower-left corner
    float pixelsPerUnit = 100;
    // Nine-slice borders in pixels (left, bottom, right, top) for sliced drawing.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;

    Rect PixelRect() const;    // `rect`, or the whole texture
    Vec2 SizeInUnits() const;  // PixelRect size / pixelsPerUnit
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace gt
