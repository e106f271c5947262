// Drawing only what changed: which rectangles a frame damages, and a window-path renderer
// that leaves every pixel outside them as it was.
#include <SDL.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace gt::test {
namespace {

struct Frame {
    uint64_t base;
    std::vector<uint64_t> items;
    std::vector<SDL_Rect> boxes;  // where each item lands
};

std::vector<SDL_Rect> DamageOf(DamageTracker& t, const Frame& f) {
    const std::vector<bool> known = t.Match(f.base, f.items);
    for (size_t i = 0; i < f.items.size(); ++i)
        if (!known[i]) t.Bounds()[i] = f.boxes[i];
    std::vector<SDL_Rect> out = t.Damage({0, 0, 160, 160});
    t.Validate();
    return out;
}

bool Covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& box) {
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            bool hit = false;
            for (const SDL_Rect& r : rects)
                hit = hit || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            if (!hit) return false;
        }
    return true;
}

int Area(const std::vector<SDL_Rect>& rects) {
    int a = 0;
    for (const SDL_Rect& r : rects) a += r.w * r.h;
    return a;
}

TEST(DamageTrackerTest, OnlyWhatAppearsLeavesOrChangesPlaceIsDamaged) {
    // On 16-pixel tiles: a, c and moved take four each.
    const SDL_Rect a{10, 10, 20, 20}, b{100, 100, 30, 30}, c{40, 120, 10, 10},
        moved{60, 10, 20, 20};
    struct Case {
        const char* name;
        Frame next;
        std::vector<SDL_Rect> damaged;  // must be covered
        int maxArea;
    };
    const Frame start{1, {11, 22, 33}, {a, b, c}};
    const Case cases[] = {
        {"nothing changed", start, {}, 0},
        {"one item moved", {1, {11, 22, 44}, {a, b, moved}}, {c, moved}, 2 * 32 * 32},
        {"one item left", {1, {11, 22}, {a, b}}, {c}, 4 * 16 * 16},
        {"one item came", {1, {11, 22, 33, 55}, {a, b, c, moved}}, {moved}, 2 * 32 * 16},
        {"two items swapped places in the order",
         {1, {22, 11, 33}, {b, a, c}},
         {a},
         3 * 3 * 16 * 16},
        {"a new size or clear colour", {2, {11, 22, 33}, {a, b, c}}, {{0, 0, 160, 160}}, 160 * 160},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DamageTracker t;
        const auto first = DamageOf(t, start);
        ASSERT_EQ(first.size(), 1u) << "a first frame is drawn in full";
        EXPECT_EQ(Area(first), 160 * 160);
        const auto rects = DamageOf(t, k.next);
        for (const SDL_Rect& box : k.damaged) EXPECT_TRUE(Covers(rects, box));
        EXPECT_LE(Area(rects), k.maxArea);
    }
}

// Many small changes far apart (a score at the top, jewels at the bottom) stay apart:
// merged down to a few rectangles, not one around the whole screen; also when there are
// too many to pair up.
TEST(DamageTrackerTest, ManyChangesFarApartAreMergedNearThemNotAcrossTheScreen) {
    const SDL_Rect whole{0, 0, 480, 800};
    for (const std::vector<int>& rows :
         {std::vector<int>{0, 2, 47, 49}, std::vector<int>{0, 2, 4, 45, 47, 49}}) {
        SCOPED_TRACE(rows.size());
        DamageTracker t;
        std::vector<uint64_t> before, after;
        std::vector<SDL_Rect> boxes;
        for (int row : rows)
            for (int column = 0; column < 30; column += 2) {  // every other tile: a run each
                boxes.push_back({column * 16 + 4, row * 16 + 4, 6, 6});
                before.push_back(boxes.size());
                after.push_back(1000 + boxes.size());
            }
        for (const auto* items : {&before, &after}) {
            const std::vector<bool> known = t.Match(1, *items);
            for (size_t i = 0; i < items->size(); ++i)
                if (!known[i]) t.Bounds()[i] = boxes[i];
            const std::vector<SDL_Rect> rects = t.Damage(whole);
            t.Validate();
            if (items == &before) continue;
            EXPECT_LE(rects.size(), DamageTracker::kMaxRects);
            for (const SDL_Rect& box : boxes) EXPECT_TRUE(Covers(rects, box));
            EXPECT_LE(Area(rects), 480 * 800 / 4) << "the middle of the screen is not drawn";
        }
    }
}

TEST(DamageTrackerTest, InvalidatingDrawsTheNextFrameInFull) {
    DamageTracker t;
    const Frame f{1, {11}, {{10, 10, 5, 5}}};
    DamageOf(t, f);
    EXPECT_TRUE(DamageOf(t, f).empty());
    t.Invalidate();
    EXPECT_EQ(Area(DamageOf(t, f)), 160 * 160);
}

// What another pass drew already (the window's still layer) is left out, tile by tile: a
// tile only partly inside it stays.
TEST(DamageTrackerTest, TilesDrawnAlreadyAreLeftOut) {
    DamageTracker t;
    const SDL_Rect a{10, 10, 20, 20}, b{100, 100, 30, 30};
    DamageOf(t, {1, {11, 22}, {a, b}});
    const std::vector<bool> known = t.Match(1, {12, 23});
    ASSERT_FALSE(known[0] || known[1]);
    t.Bounds()[0] = a, t.Bounds()[1] = b;
    const std::vector<SDL_Rect> drawn{{0, 0, 32, 32}, {96, 96, 40, 40}};
    const std::vector<SDL_Rect> rects = t.Damage({0, 0, 160, 160}, drawn);
    t.Validate();
    EXPECT_EQ(Area(rects), 3 * 3 * 16 * 16 - 2 * 2 * 16 * 16) << "b's tiles reaching past 136 stay";
    EXPECT_FALSE(Covers(rects, {0, 0, 32, 32}));
    EXPECT_TRUE(Covers(rects, {128, 96, 16, 48}));
    t.Invalidate();
    t.Match(1, {12, 23});
    EXPECT_TRUE(t.Damage({0, 0, 160, 160}, {{0, 0, 160, 160}}).empty()) << "all of it drawn";
}

class DamageRenderTest : public EngineTest {
protected:
    // A camera 10 units tall over a gem in the middle of the 480 x 800 screen.
    SceneObject* CameraAndGem() {
        SceneObject* cam = scene.CreateObject("Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
        SceneObject* gem = scene.CreateObject("Gem");
        gem->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("builtin/circle");
        return gem;
    }
    void TearDown() override { Sprites::Clear(); }
    // Pixels of `window` whose colour differs from the scene drawn afresh offscreen.
    int DifferingFromAFreshFrame(const SDL_Surface* window) {
        auto fresh = SdlRenderer::Offscreen(window->w, window->h);
        fresh->Render(scene);
        const SDL_Surface* shot = fresh->Pixels();
        int differing = 0;
        for (int y = 0; y < window->h; ++y)
            for (int x = 0; x < window->w; ++x)
                differing +=
                    ((static_cast<const Uint32*>(window->pixels)[y * window->pitch / 4 + x] ^
                      static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x]) &
                     0xFFFFFF) != 0;
        return differing;
    }
};

// A pixel that no item covers and no damage reaches keeps whatever was put there.
TEST_F(DamageRenderTest, AStillFrameDrawsNothingAndAMoveRedrawsOnlyAroundIt) {
    SceneObject* gem = CameraAndGem();
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    auto renderer = SdlRenderer::OnSurface(window);
    const auto mark = [&](int x, int y) {
        static_cast<Uint32*>(window->pixels)[y * window->pitch / 4 + x] = 0x123456;
    };
    const auto marked = [&](int x, int y) {
        return (static_cast<Uint32*>(window->pixels)[y * window->pitch / 4 + x] & 0xFFFFFF) ==
               0x123456;
    };
    Step();
    renderer->Render(scene);
    mark(5, 5), mark(240, 400);  // far from the gem, and under it
    Step();
    renderer->Render(scene);
    EXPECT_TRUE(marked(5, 5) && marked(240, 400)) << "a still frame draws nothing";
    gem->SetLocalPosition({0.2f, 0, 0});
    Step();
    renderer->Render(scene);
    EXPECT_TRUE(marked(5, 5)) << "far from the move, nothing is drawn";
    EXPECT_FALSE(marked(240, 400)) << "where the gem was and is, it is drawn again";
    renderer->Invalidate();
    renderer->Render(scene);
    EXPECT_FALSE(marked(5, 5)) << "a lost picture is drawn in full";
    renderer.reset();
    SDL_FreeSurface(window);
}

// A ring of slices with no middle (the board's glow) that fades is damage along its band
// only, and the window still shows what a renderer drawing everything shows.
TEST_F(DamageRenderTest, AFadingRingRedrawsItsBandNotTheMiddleItFrames) {
    CameraAndGem();
    auto* ring = scene.CreateObject("Ring")->AddComponent<SpriteRenderer>();
    ring->sprite = Sprites::Get("builtin/roundrect");
    ring->drawMode = SpriteRenderer::DrawMode::Sliced;
    ring->size = {5, 7};
    ring->fillCenter = false;
    ring->color = {1, 0.3f, 0.2f, 0.8f};
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    auto renderer = SdlRenderer::OnSurface(window);
    Uint32* px = static_cast<Uint32*>(window->pixels);
    const int stride = window->pitch / 4;
    Step();
    renderer->Render(scene);
    // The middle (the gem under it) and a point on the band's left side.
    const int middle = 400 * stride + 240, band = 400 * stride + 240 - 5 * 80 / 2 + 4;
    const Uint32 middleWas = px[middle], bandWas = px[band];
    px[middle] = px[band] = 0x123456;
    for (float alpha : {0.5f, 0.2f}) {
        ring->color.a = alpha;
        Step();
        renderer->Render(scene);
    }
    EXPECT_EQ(px[middle] & 0xFFFFFF, 0x123456u) << "the middle is not drawn again";
    EXPECT_NE(px[band] & 0xFFFFFF, 0x123456u) << "the band is";
    EXPECT_NE(px[band], bandWas) << "and shows the fade";
    px[middle] = middleWas;
    EXPECT_EQ(DifferingFromAFreshFrame(window), 0);
    renderer.reset();
    SDL_FreeSurface(window);
}

// The frame loop looks at a step it leaves undrawn: the renderer tells whether the scene
// differs from the screen and draws nothing, and the next frame it draws is whole.
TEST_F(DamageRenderTest, ALookedAtFrameIsComparedWithTheScreenNotDrawn) {
    SceneObject* gem = CameraAndGem();
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    auto renderer = SdlRenderer::OnSurface(window);
    Uint32* under = static_cast<Uint32*>(window->pixels) + 400 * window->pitch / 4 + 240;
    Step();
    renderer->Render(scene);
    Step();
    renderer->Look(scene);
    EXPECT_FALSE(renderer->LastFrameChanged()) << "nothing moved";
    *under = 0x123456;
    gem->SetLocalPosition({0.2f, 0, 0});
    Step();
    renderer->Look(scene);
    EXPECT_TRUE(renderer->LastFrameChanged()) << "the gem moved";
    EXPECT_EQ(*under, 0x123456u) << "looking draws nothing";
    gem->SetLocalPosition({0.4f, 0, 0});
    Step();
    renderer->Look(scene);
    EXPECT_TRUE(renderer->LastFrameChanged()) << "compared with the screen, not the last look";
    Step();
    renderer->Render(scene);
    EXPECT_TRUE(renderer->LastFrameChanged());
    EXPECT_EQ(DifferingFromAFreshFrame(window), 0) << "where the gem was shown and is now";
    Step();
    renderer->Look(scene);
    EXPECT_FALSE(renderer->LastFrameChanged()) << "the screen shows it now";
    renderer.reset();
    SDL_FreeSurface(window);
}

}  // namespace
}  // namespace gt::test
