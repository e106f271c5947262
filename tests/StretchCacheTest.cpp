// Stretched copies kept while they are drawn: an animation's sizes are made once and kept
// within the budget, still copies outlive them, and one colour keeps a single row.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(StretchCacheTest, APulseIsStretchedOnceAndAZoomStaysWithinTheBudget) {
    StretchCache cache;
    const int64_t budget = 3 * 40 * 40;
    cache.SetBudget(budget);
    auto texture = Checker(16, 16);
    SDL_Surface& pixels = *texture->Surface();
    const SDL_Rect all{0, 0, 16, 16};
    const auto pulse = [](int frame) { return 20 + std::abs(frame % 8 - 4); };  // 20..24..20
    std::vector<const SDL_Surface*> firstBeat;
    for (int frame = 0; frame < 8; ++frame)
        firstBeat.push_back(cache.Get(texture, 0, pixels, all, pulse(frame), pulse(frame), frame));
    const size_t held = cache.Size();
    EXPECT_EQ(held, 5u) << "one copy per size of the beat";
    for (int frame = 8; frame < 40; ++frame)
        ASSERT_EQ(cache.Get(texture, 0, pixels, all, pulse(frame), pulse(frame), frame),
                  firstBeat[static_cast<size_t>(frame % 8)])
            << "later beats draw the copies the first one made";
    EXPECT_EQ(cache.Size(), held);

    // A still copy (drawn in two frames) and a zoom through sizes that never come back:
    // the zoom's copies go first, oldest first, and never hold more than the budget
    // beside what the frame draws.
    cache.Get(texture, 0, pixels, all, 40, 40, 40);
    const SDL_Surface* still = cache.Get(texture, 0, pixels, all, 40, 40, 41);
    for (int frame = 42; frame < 90; ++frame) {
        const int size = frame - 30;
        ASSERT_NE(cache.Get(texture, 0, pixels, all, size, size, frame), nullptr);
        EXPECT_LE(cache.Pixels(), budget + 40 * 40 + size * size) << "frame " << frame;
    }
    EXPECT_EQ(cache.Get(texture, 0, pixels, all, 40, 40, 90), still);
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
