// The own blits. Unturned pictures (SoftwareBlit::Draw) give SDL_BlitSurface's pixels
// for every width of row, whichever of its SIMD loops (eight, four or one pixel at a
// time) takes which pixels. Turned ones (DrawMapped): the SIMD loop gives, pixel for
// pixel, what the portable one-pixel-at-a-time loop gives, in every layout the window
// can have, and a clip only cuts the picture, never changes a pixel it lets through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/SoftwareBlit.h"

namespace gt::test {
namespace {

// A picture with see-through margins, soft and opaque parts and a few odd texels, in
// straight alpha, then premultiplied as DrawMapped reads it.
SDL_Surface* Picture(uint32_t seed) {
    // Both sides are odd, so rows do not divide into the steps of a SIMD loop. The caller owns the
    // returned surface and must free it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Unsigned arithmetic wraps by definition, so the same seed gives the same picture on
            // every run.
            seed = seed * 1664525u + 1013904223u;
            // Measures the distance from the middle as an ellipse with half axes 15 and 11. The
            // left edge has dx = -18 / 15 = -1.2, beyond 1, and so is part of the clear margin.
            const float dx = (x - 18) / 15.f, dy = (y - 14) / 11.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 0.6 of the radius, then falling to clear at 1: r = 0.8 gives 255 * 0.2
            // / 0.4, cut to 127.
            int a = r >= 1 ? 0 : r > 0.6f ? static_cast<int>(255 * (1 - r) / 0.4f) : 255;
            // About one texel in seventeen gets an alpha unrelated to its neighbours, which puts
            // sudden steps inside the opaque part and lone spots in the margin.
            if (seed % 17 == 0) a = static_cast<int>(seed >> 24);
            row[4 * x] = static_cast<uint8_t>(seed >> 8),
                    row[4 * x + 1] = static_cast<uint8_t>(seed >> 16);
            // The red ramp ends at 36 * 7 = 252, so it never overflows its byte. Alpha is the
            // fourth byte because ARGB8888 is stored lowest byte first on a little-endian machine.
            row[4 * x + 2] = static_cast<uint8_t>(x * 7), row[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    // Gives a new surface, so the straight-alpha one is freed here.
    SDL_Surface* premultiplied = SoftwareBlit::Premultiplied(*s);
    SDL_FreeSurface(s);
    return premultiplied;
}

// Noise from a fixed seed: two calls with the same format and size give identical pixels. The
// tests rely on this when they draw on two surfaces and compare the results.
SDL_Surface* Background(Uint32 format, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    uint32_t seed = 7;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // Fills all 32 bits, including the top byte of formats that have no alpha, so a blit that
        // treats that byte differently shows up in the comparison.
        for (int x = 0; x < w; ++x) row[x] = seed = seed * 1103515245u + 12345u;
    }
    return s;
}

// Copies row by row because the pitch may be larger than the width; padding bytes would otherwise
// shift or spoil the comparison. Pixel (x, y) ends up at y * w + x. Works for 32-bit surfaces
// only.
std::vector<uint32_t> PixelsOf(const SDL_Surface& s) {
    std::vector<uint32_t> out(static_cast<size_t>(s.w * s.h));
    for (int y = 0; y < s.h; ++y)
        std::memcpy(&out[static_cast<size_t>(y * s.w)],
                    static_cast<const uint8_t*>(s.pixels) + y * s.pitch,
                    4 * static_cast<size_t>(s.w));
    return out;
}

// Scales, then turns, then moves: X = a * x + b * y + c and Y = d * x + e * y + f. For the quarter
// turn below, b is -1 and d is 1, so (10, 4) goes to (60 - 4, 3 + 10) = (56, 13).
SoftwareBlit::Affine Turn(double degrees, double sx, double sy, double x, double y) {
    const double t = degrees * 3.14159265358979323846 / 180;
    SoftwareBlit::Affine m;
    m.a = sx * std::cos(t), m.b = -sy * std::sin(t), m.c = x;
    m.d = sx * std::sin(t), m.e = sy * std::cos(t), m.f = y;
    return m;
}

struct Case {
    const char* name;
    SoftwareBlit::Affine map;
};

// Most offsets are fractions, so texels do not fall squarely on pixels. A new map must leave some
// of the picture on the 97 x 71 target for every source rectangle used below, even at alpha 1,
// because the layout test fails when no pixel changes. The sheared one is written out as a to f,
// since Turn cannot make it.
const Case kCases[] = {
    {"a little turned", Turn(7, 1, 1, 20.25, 15.5)},
    {"turned and grown", Turn(33, 2.3, 2.3, 30.6, 4.1)},
    {"turned and shrunk", Turn(-58, 0.45, 0.6, 40.2, 30.9)},
    {"a quarter turn", Turn(90, 1, 1, 60, 3)},
    {"nearly straight", Turn(0.01, 1.5, 1.5, 10.3, 10.7)},
    {"mirrored and turned", Turn(20, -1.2, 1.1, 70.5, 12.25)},
    {"upside down", Turn(180, 1.3, -1, 50.5, 30.5)},
    {"off the left and top", Turn(-25, 1.8, 1.8, -22.4, -17.3)},
    {"off the right and bottom", Turn(145, 1.6, 1.6, 92.7, 70.2)},
    {"sheared", {1.1, 0.6, 8.5, -0.3, 0.9, 20.5}},
};

struct Look {
    const char* name;
    BlitStyle style;
};

// Red, green, blue and alpha factors, where 255 leaves a channel as it is. An alpha of 1 leaves
// almost nothing of the picture, so differences in rounding between two loops have nowhere to
// hide.
const Look kLooks[] = {
    {"plain", {255, 255, 255, 255}},     {"tinted", {200, 90, 40, 255}},
    {"faded", {255, 255, 255, 131}},     {"tinted and faded", {30, 220, 180, 77}},
    {"nearly gone", {255, 255, 255, 1}},
};

// Rows whose runs of eight and four are clear, opaque or mixed, at every offset.
SDL_Surface* Runs(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t seed = 3;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Blocks of eight pixels, shifted by one block per row: row 0 starts clear, opaque,
            // soft, mixed, and row 1 starts with opaque.
            const int run = (x / 8 + y) % 4;  // clear, opaque, soft, any
            const uint32_t alpha = run == 0 ? 0 : run == 1 ? 255 : run == 2 ? 128 : seed >> 24;
            // Straight alpha, not premultiplied as in Picture, because SDL's blend mode expects it
            // so.
            row[x] = (alpha << 24) | (seed & 0xFFFFFFu);
        }
    }
    return s;
}

TEST(SoftwareBlitTest, UnturnedPicturesGiveSdlsPixelsForEveryRowWidth) {
    SDL_Surface* picture = Runs(53, 12);
    const BlitStyle styles[] = {{255, 255, 255, 255, true},
                                {255, 255, 255, 255, false},
                                {200, 90, 40, 255, true},
                                {255, 255, 255, 131, true},
                                {30, 220, 180, 77, false}};
    // These widths leave every remainder of eight. Width 13, drawn at x = 3 and not cut, takes one
    // step of eight, one of four and one single pixel.
    for (const BlitStyle& style : styles)
        for (int w = 1; w <= 40; ++w) {
            SDL_Surface* own = Background(SDL_PIXELFORMAT_ARGB8888, 61, 19);
            SDL_Surface* sdl = Background(SDL_PIXELFORMAT_ARGB8888, 61, 19);
            // The start moves with the width, so runs begin at different places within a block.
            // When w % 3 is 2, the eleven rows end one past the picture's last, and both blits
            // have to cut that row.
            const SDL_Rect from{w % 7, w % 3, w, 11};
            // Cuts only at the left, when w % 5 is 0 or 1. Width 5 at x = 0 loses two columns, and
            // width 1 at x = 1 is cut away entirely, which must leave the background untouched.
            const SDL_Rect clip{2, 1, 57, 17};
            SoftwareBlit::Draw(*picture, from, *own, {w % 5, 3}, clip, style);
            // SDL keeps colour, alpha and blend mode on the source surface, so they are set again
            // for every blit. Draw gets the same values through style.
            SDL_SetSurfaceColorMod(picture, style.r, style.g, style.b);
            SDL_SetSurfaceAlphaMod(picture, style.a);
            SDL_SetSurfaceBlendMode(picture,
                                    style.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetClipRect(sdl, &clip);
            // SDL reads only the position from this rectangle and writes the clipped result back
            // into it, so it is made anew for each blit.
            SDL_Rect to{w % 5, 3, 0, 0};
            SDL_Rect cut = from;
            SDL_BlitSurface(picture, &cut, sdl, &to);
            // Compared as a plain bool, so a failure names the width and style instead of listing
            // pixels.
            EXPECT_TRUE(PixelsOf(*own) == PixelsOf(*sdl))
                << "width " << w << ", colour " << int{style.r} << "," << int{style.g} << ","
                << int{style.b} << ", alpha " << int{style.a} << (style.blend ? ", blended" : "");
            SDL_FreeSurface(own);
            SDL_FreeSurface(sdl);
        }
    SDL_FreeSurface(picture);
}

TEST(SoftwareBlitTest, SimdLoopMatchesThePortableOneInEveryLayout) {
    SDL_Surface* picture = Picture(11);
    // The whole picture, a part inside it, and a rectangle running from -6 to 53 across a picture
    // 37 wide, which must not read outside the rows.
    const SDL_Rect froms[] = {{0, 0, 37, 29}, {5, 3, 21, 17}, {-6, 10, 60, 8}};
    for (const Uint32 format :
         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
        for (const Case& c : kCases)
            for (const Look& look : kLooks)
                for (const SDL_Rect& from : froms) {
                    SDL_Surface* simd = Background(format, 97, 71);
                    SDL_Surface* portable = Background(format, 97, 71);
                    // Taken before drawing, for the last check in this loop.
                    const std::vector<uint32_t> before = PixelsOf(*simd);
                    const SDL_Rect all{0, 0, 97, 71};
                    const SDL_Rect a =
                        SoftwareBlit::DrawMapped(*picture, from, *simd, c.map, all, look.style);
                    const SDL_Rect b = SoftwareBlit::DrawMappedPortable(*picture, from, *portable,
                                                                        c.map, all, look.style);
                    const std::string what = std::string(SDL_GetPixelFormatName(format)) + ", " +
                                             c.name + ", " + look.name + ", from " +
                                             std::to_string(from.x) + "," + std::to_string(from.y);
                    // The returned rectangles must agree as well as the pixels.
                    EXPECT_TRUE(SDL_RectEquals(&a, &b)) << what;
                    EXPECT_TRUE(PixelsOf(*simd) == PixelsOf(*portable)) << what;
                    // Two loops that both drew nothing would pass the comparison above.
                    EXPECT_TRUE(PixelsOf(*simd) != before) << what << ": nothing was drawn";
                    SDL_FreeSurface(simd);
                    SDL_FreeSurface(portable);
                }
    }
    SDL_FreeSurface(picture);
}

TEST(SoftwareBlitTest, AClipCutsThePictureAndChangesNoPixelItLetsThrough) {
    SDL_Surface* picture = Picture(5);
    const SDL_Rect from{0, 0, 37, 29};
    // Odd and even edges, so that the two-pixel steps start on either pixel of a pair.
    const SDL_Rect clips[] = {{0, 0, 97, 71}, {13, 9, 31, 20}, {14, 0, 1, 71}, {40, 33, 57, 38}};
    for (const Case& c : kCases)
        for (const Look& look : kLooks) {
            // Drawn once with the clip open and then used as the reference for each of the clips.
            SDL_Surface* whole = Background(SDL_PIXELFORMAT_RGB888, 97, 71);
            const std::vector<uint32_t> before = PixelsOf(*whole);
            SoftwareBlit::DrawMapped(*picture, from, *whole, c.map, {0, 0, 97, 71}, look.style);
            const std::vector<uint32_t> full = PixelsOf(*whole);
            for (const SDL_Rect& clip : clips) {
                // Starts from the same noise as the reference, so pixels outside the clip can be
                // compared with the state before drawing.
                SDL_Surface* cut = Background(SDL_PIXELFORMAT_RGB888, 97, 71);
                SoftwareBlit::DrawMapped(*picture, from, *cut, c.map, clip, look.style);
                const std::vector<uint32_t> got = PixelsOf(*cut);
                int wrong = 0;
                for (int y = 0; y < 71; ++y)
                    for (int x = 0; x < 97; ++x) {
                        const SDL_Point p{x, y};
                        const size_t i = static_cast<size_t>(y * 97 + x);
                        // Inside the clip a pixel must equal the unclipped drawing, outside it the
                        // background. SDL_PointInRect leaves out the right and bottom edges, so
                        // the second clip covers x from 13 to 43.
                        wrong += got[i] != (SDL_PointInRect(&p, &clip) ? full[i] : before[i]);
                    }
                // Counting first gives one failure per map, look and clip, not one for each wrong
                // pixel.
                EXPECT_EQ(wrong, 0)
                    << c.name << ", " << look.name << ", clip at " << clip.x << "," << clip.y;
                SDL_FreeSurface(cut);
            }
            SDL_FreeSurface(whole);
        }
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace gt::test
