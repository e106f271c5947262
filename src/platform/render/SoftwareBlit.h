#pragma once
// The pixel loops of the own renderer: unscaled copies and straight-alpha blends between
// 32-bit surfaces of one channel layout (ARGB8888 offscreen and in an X11 window, any
// other whose source and target agree). Each gives, bit for bit, what SDL's software blit gives for
// the same pixels, colour and alpha modulation and blend mode (SDL rounds its plain
// blend and its modulated blend differently, and screenshots must not change with the
// path a picture took), only without SDL's per-call set-up and per-pixel format decoding.
#include <SDL.h>

#include <cstdint>

namespace gt {

struct BlitStyle {
    uint8_t r = 255, g = 255, b = 255, a = 255;  // colour and alpha modulation
    bool blend = true;                           // false: the pixels replace what is there

    bool Modulates() const { return (r & g & b & a) != 255; }
};

class SoftwareBlit {
public:
    // Whether Draw can take `src` pixels onto `dst`: both 8-bit channels in 32 bits with
    // green in byte 1, red and blue in bytes 0 and 2 the same way round, alpha in byte 3
    // of `src` (of `dst` too, or unused there), no locking needed.
    static bool Handles(const SDL_Surface& src, const SDL_Surface& dst);
    // Draws the `from` pixels of `src` with their top-left corner on `to` in `dst`, inside
    // `clip` (dst pixels), as SDL_BlitSurface does with `style` set on `src`. Returns the
    // dst rectangle written (empty when nothing was).
    static SDL_Rect Draw(const SDL_Surface& src, SDL_Rect from, SDL_Surface& dst, SDL_Point to,
                         const SDL_Rect& clip, BlitStyle style, bool mirrorX = false,
                         bool mirrorY = false);

    // Where a texel position (u, v) of a source surface lands in the target:
    // x = a u + b v + c, y = d u + e v + f (texel and target pixels, y down).
    struct Affine {
        double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    };
    // A copy of `src` (straight alpha, a layout Handles takes) with premultiplied alpha,
    // what DrawMapped reads; the caller frees it.
    static SDL_Surface* Premultiplied(const SDL_Surface& src);
    // Draws the `from` texels of `src` (premultiplied alpha, see Premultiplied) turned,
    // scaled and mirrored as `map` says: every target pixel whose centre maps inside
    // `from` takes the bilinear mix of the four nearest texels (taps beyond `from` repeat
    // its edge), modulated by `style` and laid over what is there (always blended).
    // Returns the dst rectangle that may have been written.
    static SDL_Rect DrawMapped(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst,
                               const Affine& map, const SDL_Rect& clip, BlitStyle style);
    // DrawMapped a pixel at a time without SIMD, as builds without SSE2 draw: what the
    // SIMD loop is held to.
    static SDL_Rect DrawMappedPortable(const SDL_Surface& src, const SDL_Rect& from,
                                       SDL_Surface& dst, const Affine& map, const SDL_Rect& clip,
                                       BlitStyle style);
};

}  // namespace gt
