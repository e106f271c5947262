#pragma once
// A sprite is a rectangle of a texture with a pivot and a size in world units.
// Sprites are shared, immutable once loaded; pixels load on first use by a real renderer.
#include <cstdint>
#include <memory>
#include <string>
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
    SDL_Surface* Level(int level) const;
    int LevelCount() const;
    // Decodes the pixels of those not loaded yet on a few threads at once: a scene's first
    // frame needs a few dozen pictures, and each is decoded on its own.
    static void LoadAll(const std::vector<const Texture*>& textures);

private:
    void ReadSize() const;

    std::string path_;
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool failed_ = false;
    mutable int width_ = -1, height_ = -1;
    mutable std::vector<SDL_Surface*> levels_;  // levels 1.. (level 0 is surface_)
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
