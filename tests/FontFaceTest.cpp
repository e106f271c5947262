// Text keeps one open face per weight and outline, resized as asked: a line rasterised
// after the face served other sizes is the same as one from a freshly opened face.
#include <SDL.h>

#include <cstring>
#include <memory>

#include "EngineFixture.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"

namespace gt::test {
namespace {

bool SamePixels(const Texture& a, const Texture& b) {
    SDL_Surface* x = a.Surface();
    SDL_Surface* y = b.Surface();
    if (!x || !y || x->w != y->w || x->h != y->h) return false;
    for (int row = 0; row < x->h; ++row) {
        if (std::memcmp(static_cast<const Uint8*>(x->pixels) + row * x->pitch,
                        static_cast<const Uint8*>(y->pixels) + row * y->pitch,
                        static_cast<size_t>(4 * x->w)) != 0)
            return false;
    }
    return true;
}

TEST(FontFaceTest, AResizedFaceDrawsAsAFreshOne) {
    struct Case {
        bool bold;
        int outline;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, 2}}) {
        SCOPED_TRACE(std::to_string(c.bold) + " " + std::to_string(c.outline));
        Font::Clear();
        const auto fresh = Font::Render("Score 12345", 24, c.bold, c.outline);
        Font::Clear();
        ASSERT_TRUE(Font::Render("Level 7", 61, c.bold, c.outline));
        EXPECT_GT(Font::Width("Wide", 61, c.bold), Font::Width("Wide", 24, c.bold));
        const auto resized = Font::Render("Score 12345", 24, c.bold, c.outline);
        ASSERT_TRUE(fresh && resized);
        EXPECT_TRUE(SamePixels(*fresh, *resized));
    }
    Font::Clear();
}

}  // namespace
}  // namespace gt::test
