// A texture drawn only from smaller levels lets its full size go and keeps what drawing
// needs of it; a later draw at full size decodes it again, with the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/PngFile.h"
#include "platform/render/Sprite.h"

namespace gt::test {
namespace {

// A 64 × 32 picture with a clear margin and a pattern, written as a PNG.
std::string WritePicture(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    for (int y = 5; y < 27; ++y)
        for (int x = 9; x < 50; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                0xFF000000u | static_cast<Uint32>(x * 5 << 16 | y * 7 << 8 | (x ^ y) * 3);
    const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
    EXPECT_TRUE(PngFile::Save(*s, path));
    SDL_FreeSurface(s);
    return path;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

TEST(TextureTest, DrawnOnlySmallerItLetsTheFullSizeGoAndDecodesItAgainAlike) {
    const std::string path = WritePicture("texture_let_go.png");
    const Texture kept(path);  // drawn at full size first: holds everything
    ASSERT_NE(kept.Level(0), nullptr);
    ASSERT_NE(kept.Level(2), nullptr);
    EXPECT_TRUE(kept.HoldsFullSize());

    const Texture small(path);
    ASSERT_NE(small.Level(2), nullptr);
    EXPECT_FALSE(small.HoldsFullSize());
    EXPECT_EQ(small.Width(), 64);
    EXPECT_EQ(small.Height(), 32);
    const Rect b = small.ContentBounds();  // visible 9..49 × 5..26, padded by 2
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.y, 3);
    EXPECT_EQ(b.w, 45);
    EXPECT_EQ(b.h, 26);
    EXPECT_TRUE(SamePixels(small.Level(2), kept.Level(2)));
    EXPECT_TRUE(SamePixels(small.Level(1), kept.Level(1)));
    EXPECT_TRUE(SamePixels(small.Level(3), kept.Level(3)));  // made from the smaller ones
    // Drawn at full size later: decoded again, the same pixels, and kept from then on.
    EXPECT_TRUE(SamePixels(small.Level(0), kept.Level(0)));
    EXPECT_TRUE(small.HoldsFullSize());
    small.Level(1);
    EXPECT_TRUE(small.HoldsFullSize());
}

TEST(TextureTest, LoadAllMakesTheWantedLevelsAndKeepsOnlyFullSizesThatAreDrawn) {
    const std::string path = WritePicture("texture_load_all.png");
    const Texture reference(path);
    reference.Level(0);
    const Texture smallOnly(path), polygon(path), both(path);
    smallOnly.WillDraw(2);
    polygon.WillDraw(-1);
    both.WillDraw(1);
    both.WillDraw(0);
    Texture::LoadAll({&smallOnly, &polygon, &both});
    EXPECT_FALSE(smallOnly.HoldsFullSize());
    EXPECT_TRUE(polygon.HoldsFullSize());
    EXPECT_TRUE(both.HoldsFullSize());
    EXPECT_TRUE(SamePixels(smallOnly.Level(2), reference.Level(2)));
    EXPECT_EQ(smallOnly.ContentBounds().w, reference.ContentBounds().w);
    EXPECT_TRUE(SamePixels(both.Level(1), reference.Level(1)));
}

// A picture decoded ahead on a thread is the same picture however it is first used: its
// pixels, its levels, its bounds, among others in LoadAll, or never used at all.
TEST(TextureTest, APrefetchedPictureIsThePictureWhateverUsesItFirst) {
    const std::string path = WritePicture("texture_prefetch.png");
    const Texture reference(path);
    ASSERT_NE(reference.Level(0), nullptr);
    const Texture bySurface(path), byLevel(path), byBounds(path), inLoadAll(path);
    const Texture other(path), another(path);
    for (const Texture* t : {&bySurface, &byLevel, &byBounds, &inLoadAll}) t->Prefetch();
    EXPECT_EQ(byLevel.Width(), 64) << "the size is known without waiting";
    EXPECT_TRUE(SamePixels(bySurface.Surface(), reference.Surface()));
    EXPECT_TRUE(SamePixels(byLevel.Level(1), reference.Level(1)));
    const Rect b = byBounds.ContentBounds(), r = reference.ContentBounds();
    EXPECT_TRUE(b.x == r.x && b.y == r.y && b.w == r.w && b.h == r.h);
    for (const Texture* t : {&inLoadAll, &other, &another}) t->WillDraw(0);
    Texture::LoadAll({&inLoadAll, &other, &another});
    EXPECT_TRUE(inLoadAll.HoldsFullSize() && other.HoldsFullSize() && another.HoldsFullSize());
    EXPECT_TRUE(SamePixels(inLoadAll.Level(0), reference.Level(0)));
    // Dropped while its decode may still run: it waits for it and frees the pixels.
    auto unused = std::make_unique<Texture>(path);
    unused->Prefetch();
    unused.reset();
    const Texture missing(path + ".gone");
    missing.Prefetch();
    EXPECT_EQ(missing.Surface(), nullptr) << "a bad file still fails, and says so";
    // A guess let go: the pixels go, and a later use decodes the same picture again.
    const Texture guessed(path);
    guessed.Prefetch();
    guessed.CancelPrefetch();
    EXPECT_FALSE(guessed.HoldsFullSize());
    EXPECT_TRUE(SamePixels(guessed.Surface(), reference.Surface()));
    guessed.CancelPrefetch();  // nothing left to let go: the pixels in use stay
    EXPECT_TRUE(guessed.HoldsFullSize());
}

TEST(TextureTest, LevelForTakesTheSmallestLevelNotSmallerThanTheDrawnSize) {
    struct Case {
        float pixelsPerTexel;
        int levels, want;
    } cases[] = {{1.f, 5, 0},   {2.f, 5, 0},   {0.99f, 5, 0}, {0.5f, 5, 1},
                 {0.49f, 5, 1}, {0.25f, 5, 2}, {0.01f, 3, 2}, {0.f, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Texture::LevelFor(c.pixelsPerTexel, c.levels), c.want) << c.pixelsPerTexel;
}

}  // namespace
}  // namespace gt::test
