// Stretched copies kept while they are drawn: a zoom's passing sizes do not pile up, the
// still sizes of the same picture stay, and one colour keeps a single row.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/StretchCache.h"

namespace gt::test {
namespace {

std::shared_ptr<Texture> Checker(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (x + y) % 2 ? 0xFFFF8000u : 0x80102030u;
    return std::make_shared<Texture>(s);
}

TEST(StretchCacheTest, AZoomKeepsOnlyItsLatestSizeBesideTheStillOnes) {
    StretchCache cache;
    auto texture = Checker(16, 16);
    SDL_Surface& pixels = *texture->Surface();
    const SDL_Rect all{0, 0, 16, 16};
    ASSERT_NE(cache.Get(texture, 0, pixels, all, 40, 40, 0), nullptr);  // a still copy
    for (int frame = 100; frame < 120; ++frame) {
        cache.Get(texture, 0, pixels, all, 40, 40, frame);  // still drawn every frame
        ASSERT_NE(cache.Get(texture, 0, pixels, all, frame - 50, frame - 50, frame), nullptr);
    }
    EXPECT_EQ(cache.Size(), 2u) << "the still size and the zoom's last";
    // A still size not drawn lately survives a zoom of the same picture too.
    cache.Get(texture, 0, pixels, all, 100, 100, 200);
    EXPECT_EQ(cache.Size(), 3u);
}

TEST(StretchCacheTest, OverBudgetCopiesDrawnOnceGoFirstAndAreMadeAgainAlike) {
    StretchCache cache;
    const int64_t copy = 40 * 40;
    cache.SetBudget(3 * copy);  // three copies of 40 × 40; those drawn again keep 12
    auto texture = Checker(16, 16);
    SDL_Surface& pixels = *texture->Surface();
    const SDL_Rect all{0, 0, 16, 16};
    const auto pixelsOf = [](const SDL_Surface* s) {
        return std::vector<Uint32>(static_cast<const Uint32*>(s->pixels),
                                   static_cast<const Uint32*>(s->pixels) + s->w * s->h);
    };
    // Pictures (rectangles of one texture) drawn in one frame each: the oldest goes.
    const std::vector<Uint32> first = pixelsOf(cache.Get(texture, 0, pixels, all, 40, 40, 0));
    for (int i = 1; i < 4; ++i) {
        ASSERT_NE(cache.Get(texture, 0, pixels, {i, 0, 8, 8}, 40, 40, i), nullptr);
        EXPECT_LE(cache.Pixels(), 3 * copy);
    }
    EXPECT_EQ(cache.Size(), 3u);
    // Made again when drawn again, with the same pixels.
    EXPECT_EQ(pixelsOf(cache.Get(texture, 0, pixels, all, 40, 40, 4)), first);
    EXPECT_EQ(cache.Size(), 3u);
    // A copy drawn in two frames (still on screen, however long ago) outlives the ones
    // drawn once, up to four budgets.
    cache.Get(texture, 0, pixels, all, 40, 40, 5);
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(cache.Get(texture, 0, pixels, {i % 8, 2 + i / 8, 8, 8}, 40, 40, 6 + i), nullptr);
    EXPECT_EQ(pixelsOf(cache.Get(texture, 0, pixels, all, 40, 40, 20)), first);
    EXPECT_EQ(cache.Size(), 3u);
    // What one frame draws stays, even past every budget, until the next sweep.
    for (int i = 0; i < 14; ++i)
        ASSERT_NE(cache.Get(texture, 0, pixels, {i % 8, 4 + i / 8, 8, 8}, 40, 40, 30), nullptr);
    EXPECT_EQ(cache.Size(), 14u) << "past four budgets the older copy went";
    cache.Sweep(31);
    EXPECT_LE(cache.Pixels(), 3 * copy);
    EXPECT_EQ(StretchCache::BudgetFor(960, 1600), 4 * StretchCache::BudgetFor(480, 800));
}

TEST(StretchCacheTest, OneColourStretchedIsOneRowThatMatchesSdlsStretch) {
    StretchCache cache;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x7F20A0E0u);
    auto texture = std::make_shared<Texture>(s);
    SDL_Surface* copy = cache.Get(texture, 0, *texture->Surface(), {0, 0, 4, 4}, 300, 500, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pitch, 0);
    EXPECT_EQ(copy->h, 500);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 300, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect from{0, 0, 4, 4};
    ASSERT_EQ(SDL_SoftStretchLinear(texture->Surface(), &from, sdl, nullptr), 0);
    for (int y : {0, 250, 499})
        for (int x : {0, 150, 299})
            EXPECT_EQ(static_cast<Uint32*>(sdl->pixels)[y * sdl->pitch / 4 + x],
                      static_cast<Uint32*>(copy->pixels)[x]);
    SDL_FreeSurface(sdl);
}

}  // namespace
}  // namespace gt::test
