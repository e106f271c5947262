// The window's own software path (drawing into a surface of the window's layout) held to
// the offscreen renderer that screenshots use, frame for frame and pixel for pixel.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "PictureFixture.h"
#include "platform/device/Screen.h"
#include "platform/render/Mask.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/ScrollView.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "play/AutoPlayer.h"

namespace gt::test {
namespace {

// The layouts X11, Wayland and Android hand out for 24- and 32-bit windows.
constexpr Uint32 kWindowLayouts[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_PIXELFORMAT_BGR888};

struct Channel {
    Uint32 mask;
    int shift;
};

// The colour of every pixel of `window` (its own layout, alpha ignored) against `shot`
// (any layout).
::testing::AssertionResult SameColours(SDL_Surface* window, SDL_Surface* shot) {
    if (window->w != shot->w || window->h != shot->h)
        return ::testing::AssertionFailure() << "sizes differ";
    const SDL_PixelFormat& f = *window->format;
    const SDL_PixelFormat& g = *shot->format;
    const Channel rgb[3] = {{f.Rmask, f.Rshift}, {f.Gmask, f.Gshift}, {f.Bmask, f.Bshift}};
    const Channel shotRgb[3] = {{g.Rmask, g.Rshift}, {g.Gmask, g.Gshift}, {g.Bmask, g.Bshift}};
    const Uint32 colour = f.Rmask | f.Gmask | f.Bmask;
    const bool sameLayout = f.Rmask == g.Rmask && f.Gmask == g.Gmask && f.Bmask == g.Bmask;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < shot->h; ++y) {
        const auto* a = static_cast<const Uint32*>(window->pixels) + y * window->pitch / 4;
        const auto* b = static_cast<const Uint32*>(shot->pixels) + y * shot->pitch / 4;
        for (int x = 0; x < shot->w; ++x) {
            if (sameLayout && ((a[x] ^ b[x]) & colour) == 0) continue;
            bool same = !sameLayout;
            for (int c = 0; c < 3; ++c)
                same = same && ((a[x] & rgb[c].mask) >> rgb[c].shift) ==
                                   ((b[x] & shotRgb[c].mask) >> shotRgb[c].shift);
            if (same) continue;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
}

// One window-path renderer per layout, drawing every frame into a surface it keeps.
struct WindowPaths {
    std::vector<SDL_Surface*> surfaces;
    std::vector<std::unique_ptr<SdlRenderer>> renderers;

    WindowPaths() {
        for (Uint32 layout : kWindowLayouts) {
            surfaces.push_back(SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, layout));
            renderers.push_back(SdlRenderer::OnSurface(surfaces.back()));
        }
    }
    ~WindowPaths() {
        renderers.clear();
        for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
    }
    void Render(Scene& scene) {
        for (auto& r : renderers) r->Render(scene);
    }
    ::testing::AssertionResult Match(SDL_Surface* shot) const {
        for (size_t i = 0; i < surfaces.size(); ++i) {
            auto same = SameColours(surfaces[i], shot);
            if (!same) return same << " in " << SDL_GetPixelFormatName(kWindowLayouts[i]);
        }
        return ::testing::AssertionSuccess();
    }
};

class WindowSurfaceRenderTest : public BoardTest {
protected:
    void TearDown() override {
        Sprites::Clear();
        BoardTest::TearDown();
    }
};

TEST_F(WindowSurfaceRenderTest, LevelsUnderAutoplayMatchTheScreenshotFrameForFrame) {
    AutoPlayer* player = AutoPlayer::Attach();
    for (const int level : {34, 2}) {  // a busy arcade level, a boss level
        SCOPED_TRACE("level " + std::to_string(level));
        const int movesBefore = player->movesMade;
        Play(level, 1);
        WindowPaths window;
        auto shot = SdlRenderer::Offscreen(480, 800);
        for (int frame = 0; frame < 540; ++frame) {
            Step();
            window.Render(scene);
            shot->Render(scene);
            if (frame % 5 != 0) continue;  // the window paths see every frame, as in play
            ASSERT_TRUE(window.Match(shot->Pixels())) << "frame " << frame;
        }
        EXPECT_GE(player->movesMade - movesBefore, 2) << "the board moved";
    }
}

// Turned, tinted, faded, sliced, filled and scrolled pictures, moving over still ones.
TEST_F(WindowSurfaceRenderTest, EveryKindOfPictureMatchesTheScreenshotAsItMoves) {
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::RGB(10, 20, 30);
    std::vector<SceneObject*> movers;
    const char* sprites[] = {"builtin/circle", "builtin/roundrect", "builtin/circle"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* obj = scene.CreateObject("Sprite");
        obj->SetLocalPosition({-1.5f + 1.4f * static_cast<float>(i), 0.7f, 0});
        obj->SetLocalScale({1.7f, 1.3f, 1});
        auto* r = obj->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get(sprites[i]);
        r->color = i == 1 ? Color(0.9f, 0.4f, 0.2f, 0.6f) : Color::RGB(120, 230, 90);
        r->flipX = i == 2;
        if (i == 0) obj->SetLocalRotation(33);
        movers.push_back(obj);
    }
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto widget = [&](SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* obj = scene.CreateObject("Widget", parent);
        obj->AddComponent<RectTransform>()->size = size;
        obj->SetLocalPosition(at);
        return obj;
    };
    auto* fill = widget(canvas, {10, -140}, {150, 150})->AddComponent<UIImage>();
    fill->sprite = Sprites::Get("builtin/circle");
    fill->type = UIImage::Type::Filled;
    fill->fillMethod = UIImage::FillMethod::Radial360;
    auto* text = widget(canvas, {0, 200}, {400, 80})->AddComponent<UIText>();
    text->fontSize = 31;
    text->outlineWidth = 2;
    text->color = Color::RGB(255, 230, 120);
    SceneObject* view = widget(canvas, {3.5f, -300}, {201, 157});
    auto* scroll = view->AddComponent<ScrollView>();
    SceneObject* list = widget(view, {0, 0}, {201, 500});
    scroll->content = list->GetComponent<RectTransform>();
    for (int i = 0; i < 4; ++i) {
        auto* img =
            widget(list, {-90.f + 61 * i, -70.f + 43 * i}, {97, 71})->AddComponent<UIImage>();
        img->sprite = Sprites::Get("builtin/roundrect");
        img->type = UIImage::Type::Sliced;
    }
    WindowPaths window;
    auto shot = SdlRenderer::Offscreen(480, 800);
    for (int frame = 0; frame < 24; ++frame) {
        if (frame % 4 == 3) {  // still frames in between, as a waiting board has
            for (SceneObject* m : movers)
                m->SetLocalPosition(m->LocalPosition() + Vec3{0.137f, -0.21f, 0});
            list->SetLocalPosition(list->LocalPosition() + Vec3{0, 11.3f, 0});
            fill->fillAmount = 0.1f + 0.04f * static_cast<float>(frame);
            text->text = "Score " + std::to_string(frame * 37);
        }
        Step();
        window.Render(scene);
        shot->Render(scene);
        ASSERT_TRUE(window.Match(shot->Pixels())) << "frame " << frame;
    }
}

// The still layer: the window path keeps the picture of the items that stand still with
// nothing moving under them, and draws damage as a copy of it plus the other items.
// Whatever changes in it or comes under it, the window shows what a renderer starting from
// nothing draws, frame for frame.
class StillLayerTest : public PictureTest {
protected:
    void TearDown() override {
        Screen::Reset();
        PictureTest::TearDown();
    }
};

TEST_F(StillLayerTest, ChangesInAndUnderTheStillPictureShowAsAFreshRenderShowsThem) {
    // A board's stack: an opaque backdrop, cells, masked pictures, and a hint on top that
    // wobbles every frame.
    Sprite(nullptr, Opaque("test/backdrop", 24, 40, 4), {0, 0, 5});
    const SpriteRef tile = Speckled("test/tile", 30, 30, 40, false);
    std::vector<SpriteRenderer*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(Sprite(nullptr, tile, {-2.5f + 1.f * i, -1.5f, 3}));
    SceneObject* masked = scene.CreateObject("Masked");
    masked->SetLocalPosition({0, 0, 2});
    auto* mask = masked->AddComponent<Mask>();
    mask->SetRects(std::vector<Rect>{{-2, 0, 2, 1}, {0.5f, 0, 1, 2}});
    Sprite(masked, Sprites::Get("builtin/roundrect"), {-1, 0.6f, 0}, {2.5f, 2.5f});
    Sprite(masked, Speckled("test/speck", 40, 28, 30), {0.9f, 1, 0}, {1.3f, 1.3f});
    SpriteRenderer* hint = Sprite(nullptr, Sprites::Get("builtin/circle"), {0.4f, -0.3f, 0});
    // Drawn over the hint but away from it: it stands still, so it joins the still picture.
    SpriteRenderer* label = Sprite(nullptr, Speckled("test/label", 26, 18, 50), {-2.2f, 2.6f, -1});

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a cell changes colour", [&] { cells[2]->color = Color::RGB(200, 90, 40); }},
        {"a cell moves",
         [&] {
             cells[4]->Owner().SetLocalPosition({1.6f, -2.2f, 3});
         }},
        {"a cell appears",
         [&] {
             cells.push_back(Sprite(nullptr, tile, {0.5f, 2.5f, 3}));
         }},
        {"a cell leaves",
         [&] {
             Destroy(&cells[1]->Owner());
             cells.erase(cells.begin() + 1);
         }},
        {"the mask changes",
         [&] {
             mask->SetRects(std::vector<Rect>{{-1.5f, -0.5f, 3, 1.2f}});
         }},
        {"the hint comes under a picture over it",
         [&] {
             hint->Owner().SetLocalPosition(label->Owner().LocalPosition() + Vec3{0.2f, 0, 1});
         }},
        {"the view changes size",
         [&] {
             Screen::SetWindowSize(400, 800);  // a narrower view, letterboxed in the surface
             Screen::AdoptWindowShape();
         }},
    };
    WindowPaths window;
    int frame = 0;
    auto run = [&](int frames, bool compare) {
        for (int k = 0; k < frames; ++k, ++frame) {
            hint->Owner().SetLocalScale(Vec3{1, 1, 1} * (frame % 2 ? 1.1f : 1.f));
            Step();
            window.Render(scene);
            if (!compare) continue;
            auto fresh = SdlRenderer::Offscreen(480, 800);
            fresh->Render(scene);
            ASSERT_TRUE(window.Match(fresh->Pixels())) << "frame " << frame;
        }
    };
    run(40, false);
    for (const auto& r : window.renderers) EXPECT_EQ(r->StillItems(), cells.size() + 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything but the hint is in the still picture, so the change lands in it.
        for (const auto& r : window.renderers) ASSERT_GE(r->StillItems(), cells.size() + 3);
        c.change();
        run(40, true);
        if (HasFatalFailure()) return;
    }
    // A ring fading round the board, under its cells (the glow after a match): what it
    // frames stays in the still picture, since nothing of the ring lies under it.
    SpriteRenderer* ring = Sprite(nullptr, Sprites::Get("builtin/roundrect"), {0, 0, 4});
    ring->drawMode = SpriteRenderer::DrawMode::Sliced;
    ring->size = {9, 7};
    ring->fillCenter = false;
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE("a ring fades under the cells");
        ring->color.a = 1 - 0.02f * static_cast<float>(k);
        run(1, true);
        if (HasFatalFailure()) return;
    }
    for (const auto& r : window.renderers) EXPECT_GE(r->StillItems(), cells.size());
    // Everything below the hint moving for a while (another screen scrolling) takes it
    // out of the still picture, the picture staying right on the way.
    for (int k = 0; k < 50; ++k) {
        SCOPED_TRACE("the cells scroll");
        for (SpriteRenderer* cell : cells)
            cell->Owner().SetLocalPosition(cell->Owner().LocalPosition() + Vec3{0, 0.05f, 0});
        run(1, true);
        if (HasFatalFailure()) return;
    }
    for (const auto& r : window.renderers) EXPECT_LE(r->StillItems(), 2u) << "backdrop, ring";
}

}  // namespace
}  // namespace gt::test
