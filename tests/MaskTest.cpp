// Masks: a masked subtree draws nothing outside its mask and, inside it, exactly what it
// draws unmasked, whichever path draws it (the own blits, SDL's software renderer, the
// window's path with its damage); and the board's jewels are masked to its cells.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "PictureFixture.h"
#include "board/BoardMask.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mask.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"

namespace gt::test {
namespace {

MaskEdges Box(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1, y1};
}

int Covering(const std::vector<MaskEdges>& pieces, Vec2 p) {
    int n = 0;
    for (const MaskEdges& e : pieces) n += p.x > e.x0 && p.x < e.x1 && p.y > e.y0 && p.y < e.y1;
    return n;
}

TEST(MaskShapeTest, PiecesCoverTheUnionExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<MaskEdges> rects;
        size_t pieces;  // 0: not checked
    };
    const Case cases[] = {
        {"one rectangle", {Box(-1, -2, 3, 1)}, 1},
        {"two that meet side by side are one", {Box(0, 0, 1, 2), Box(1, 0, 3, 2)}, 1},
        {"a stack of cells is one", {Box(0, 0, 1, 1), Box(0, 1, 1, 2), Box(0, 2, 1, 3)}, 1},
        {"overlapping", {Box(0, 0, 2, 2), Box(1, 1, 3, 3), Box(0.5f, 0.5f, 1.5f, 1.5f)}, 0},
        {"an L", {Box(0, 0, 3, 1), Box(0, 1, 1, 3)}, 2},
        {"a ring round a hole",
         {Box(0, 0, 3, 1), Box(0, 2, 3, 3), Box(0, 1, 1, 2), Box(2, 1, 3, 2)},
         4},
        {"apart", {Box(0, 0, 1, 1), Box(2, 2, 3, 3)}, 2},
        {"empty ones add nothing", {Box(0, 0, 0, 4), Box(1, 1, 2, 1), Box(0, 0, 1, 1)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MaskEdges> pieces = Mask::Disjoint(c.rects);
        if (c.pieces) EXPECT_EQ(pieces.size(), c.pieces);
        for (float y = -2.5f; y < 4; y += 0.25f) {
            for (float x = -1.5f; x < 4; x += 0.25f) {
                const Vec2 p{x + 0.0625f, y + 0.0625f};  // never on an edge
                const int inUnion = Covering(c.rects, p) > 0 ? 1 : 0;
                ASSERT_EQ(Covering(pieces, p), inUnion) << "at " << p.x << ", " << p.y;
            }
        }
    }
}

// The board's mask: every cell but the frame band's inner part along the board's edge and
// round the corners of holes; the edges between cells stay open, so a jewel crossing from
// one cell into the next is never cut.
TEST(MaskShapeTest, TheBoardShowsItsCellsButNotTheFrameBandOrTheHoles) {
    BoardArray<int> map{};
    for (auto& column : map) column.fill(1);
    map[3][4] = 0;   // a hole in the middle
    map[0][8] = 0;   // the top left corner cut off
    map[5][2] = 24;  // an obstacle is still a cell
    const float d = 0.125f;
    const std::vector<MaskEdges> pieces = Mask::Disjoint(BoardMask::CellArea(map, d));
    struct Probe {
        const char* name;
        Vec2 at;
        bool shows;
    };
    const Probe probes[] = {
        {"a cell's middle", {2, 2}, true},
        {"a cell with an obstacle", {5, 2}, true},
        {"the hole", {3, 4}, false},
        {"the cut-off corner", {0, 8}, false},
        {"between two cells", {1.5f, 1}, true},
        {"round a corner of four cells", {1.5f, 1.5f}, true},
        {"the band along the bottom", {2, -0.5f + d / 2}, false},
        {"just inside the bottom band", {2, -0.5f + d * 1.5f}, true},
        {"the band along the top", {4, 8.5f - d / 2}, false},
        {"the band along the right", {6.5f - d / 2, 3}, false},
        {"the band round the hole's left side", {2.5f - d / 2, 4}, false},
        {"the band round the hole's top", {3, 4.5f + d / 2}, false},
        {"where the frame bends round the hole's corner", {2.5f - d / 2, 3.5f - d / 2}, false},
        {"beside that bend", {2.5f - d / 2, 3.5f - d * 1.5f}, true},
        {"under the cut-off corner", {0, 7.5f - d / 2}, false},
        {"right of the cut-off corner", {0.5f + d / 2, 8}, false},
        {"the inner corner the cut-off makes", {0.5f + d / 2, 7.5f - d / 2}, false},
        {"above the board", {3, 9}, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Covering(pieces, p.at), p.shows ? 1 : 0);
    }
    // A plain board is one rectangle, the band taken off all round.
    BoardArray<int> full{};
    for (auto& column : full) column.fill(1);
    const auto whole = Mask::Disjoint(BoardMask::CellArea(full, d));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0], Box(-0.5f + d, -0.5f + d, 6.5f - d, 8.5f - d));
}

Uint32 At(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// A copy of the pixels, since a renderer draws its next frame over the same surface.
struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;
    explicit Picture(SDL_Surface* s) : w(s->w), h(s->h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(At(s, x, y));
    }
    Uint32 operator()(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};

// 480 × 800 with the camera's size 5: 80 pixels a unit, the world origin at (240, 400).
constexpr float kPixelsPerUnit = 80;
Vec2 WorldAtPixel(int x, int y) {
    return {(static_cast<float>(x) + 0.5f - 240) / kPixelsPerUnit,
            (400 - static_cast<float>(y) - 0.5f) / kPixelsPerUnit};
}

class MaskRenderTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // Still things under the mask, as a board's background and cells.
        Sprite(nullptr, Opaque("test/backdrop", 24, 40, 4), {0, 0, 5});
        for (int i = 0; i < 6; ++i)
            Sprite(nullptr, Speckled("test/tile", 30, 30, 40, false), {-2.5f + 1.f * i, -1.5f, 2});
    }
    Mask* Masked(SceneObject* parent, std::vector<MaskEdges> rects) {
        SceneObject* obj = scene.CreateObject("Masked", parent);
        auto* mask = obj->AddComponent<Mask>();
        mask->SetRects(rects);
        return mask;
    }
};

// Cells of one unit (80 pixels) with their edges on whole pixels, as a board's are.
std::vector<MaskEdges> Cells(const std::vector<std::pair<int, int>>& cells) {
    std::vector<MaskEdges> out;
    for (auto [x, y] : cells)
        out.push_back(Box(static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f,
                          static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    return out;
}

TEST_F(MaskRenderTest, AMaskedPictureDrawsOnlyInsideItsMaskAndThereAsWithoutIt) {
    const auto speckled = [](float ppu) { return Speckled("test/speckled", 64, 48, ppu, false); };
    // A board of 3 × 3 cells round the origin with its middle and top right cells missing.
    const std::vector<MaskEdges> shaped =
        Cells({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}});
    struct Case {
        const char* name;
        std::vector<MaskEdges> mask;
        std::function<SpriteRenderer*(SceneObject*)> picture;  // built under the mask
        std::vector<MaskEdges> inner;                          // a mask inside it, if any
        bool unmasked = false;                                 // the picture lifts the mask
    };
    const Case cases[] = {
        {"a rectangle, a picture coming in over its top edge",
         {Box(-2, -1.5f, 2, 1.5f)},
         [&](SceneObject* m) {
             return Sprite(m, speckled(64), {0.3f, 1.62f, -1}, {1.3f, 1.3f});
         }},
        {"a rectangle, a picture wholly above it",
         {Box(-2, -1.5f, 2, 1.5f)},
         [&](SceneObject* m) {
             return Sprite(m, speckled(64), {0.3f, 2.4f, -1}, {1.3f, 1.3f});
         }},
        {"cells, a picture falling through the missing middle one", shaped,
         [&](SceneObject* m) {
             return Sprite(m, speckled(64), {0.07f, 0.31f, -1}, {1.2f, 1.2f});
         }},
        {"cells, a tinted and faded picture over the missing corner", shaped,
         [&](SceneObject* m) {
             auto* r = Sprite(m, speckled(64), {0.83f, 0.77f, -1}, {1.4f, 1.1f});
             r->color = Color(0.9f, 0.5f, 0.3f, 0.7f);
             return r;
         }},
        {"cells, an opaque picture across the missing middle", shaped,
         [&](SceneObject* m) {
             return Sprite(m, Opaque("test/opaque", 50, 40, 40), {0.21f, -0.13f, -1});
         }},
        {"cells, a picture drawn texel for pixel", shaped,
         [&](SceneObject* m) {
             return Sprite(m, speckled(80), {0.25f, 0.5f, -1});
         }},
        {"cells, a turned picture", shaped,
         [&](SceneObject* m) {
             auto* r = Sprite(m, speckled(64), {0.4f, 0.1f, -1}, {1.5f, 1.5f});
             r->Owner().SetLocalRotation(27);
             return r;
         }},
        {"cells, a mirrored picture", shaped,
         [&](SceneObject* m) {
             auto* r = Sprite(m, speckled(64), {-0.3f, 0.6f, -1}, {1.6f, 1.2f});
             r->flipX = true;
             return r;
         }},
        {"a mask inside a mask: the picture shows where both let it",
         shaped,
         [&](SceneObject* m) {
             return Sprite(m, speckled(64), {0.1f, 0.2f, -1}, {2.4f, 2.4f});
         },
         {Box(-0.75f, -2, 0.25f, 2)}},
        {"a picture that lifts the mask draws everywhere",
         shaped,
         [&](SceneObject* m) {
             return Sprite(m, speckled(64), {0.3f, 0.5f, -1}, {1.8f, 1.8f});
         },
         {},
         true},
    };
    auto own = SdlRenderer::Offscreen(480, 800);
    auto sdl = SdlRenderer::Offscreen(480, 800, SdlRenderer::Blits::SdlExceptTurnsAndMirrors);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mask* outer = Masked(nullptr, c.mask);
        Mask* inner = c.inner.empty() ? nullptr : Masked(&outer->Owner(), c.inner);
        SpriteRenderer* picture = c.picture(inner ? &inner->Owner() : &outer->Owner());
        if (c.unmasked) picture->Owner().AddComponent<Mask>()->SetUnmasks(true);
        const auto inShape = [&](Vec2 p) {
            return Covering(c.mask, p) > 0 && (c.inner.empty() || Covering(c.inner, p) > 0);
        };
        Step();
        own->Render(scene);
        sdl->Render(scene);
        const Picture masked(own->Pixels());
        const Picture masked_sdl(sdl->Pixels());
        outer->SetEnabled(false);
        if (inner) inner->SetEnabled(false);
        own->Render(scene);
        const Picture unmasked(own->Pixels());
        picture->SetEnabled(false);
        own->Render(scene);
        const Picture without(own->Pixels());
        int inside = 0, outsideCovered = 0, wrong = 0;
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 480; ++x) {
                const bool shape = inShape(WorldAtPixel(x, y)), in = shape || c.unmasked;
                const Uint32 expected = in ? unmasked(x, y) : without(x, y);
                if (masked(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << ", " << y
                                  << (in ? " (inside)" : " (outside)");
                inside += in && unmasked(x, y) != without(x, y);
                outsideCovered += !shape && unmasked(x, y) != without(x, y);
                if (masked_sdl(x, y) != masked(x, y) && wrong++ == 0)
                    ADD_FAILURE() << "SDL draws " << x << ", " << y << " otherwise";
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(outsideCovered, 0) << "unmasked, the picture reaches outside the mask";
        if (std::string(c.name).find("wholly above") == std::string::npos)
            EXPECT_GT(inside, 0) << "the picture shows inside the mask";
        scene.Destroy(&outer->Owner());
        Step();
    }
}

// The window keeps its picture and draws only what changed: a masked picture crossing its
// mask's edge, a mask changing shape, and a picture moving where its mask hides it.
TEST_F(MaskRenderTest, TheWindowPathDrawsMasksAsTheScreenshotAndAHiddenMoveDamagesNothing) {
    Mask* mask = Masked(nullptr, Cells({{-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {1, -1}}));
    SpriteRenderer* falling = Sprite(&mask->Owner(), Speckled("test/gem", 64, 48, 64, false),
                                     {0.1f, 1.9f, -1}, {1.2f, 1.2f});
    SpriteRenderer* hidden =
        Sprite(&mask->Owner(), Speckled("test/hidden", 64, 48, 64, false), {-1.6f, 3.2f, -1});
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
    auto onWindow = SdlRenderer::OnSurface(window);
    auto shot = SdlRenderer::Offscreen(480, 800);
    auto reference = SdlRenderer::Offscreen(480, 800, SdlRenderer::Blits::SdlExceptTurnsAndMirrors);
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        falling->Owner().SetLocalPosition(falling->Owner().LocalPosition() + Vec3{0, -0.11f, 0});
        if (frame == 20) mask->SetRects(Cells({{0, 0}, {0, -1}}));  // the shape changes
        Step();
        onWindow->Render(scene);
        shot->Render(scene);
        reference->Render(scene);
        int differing = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 480; ++x) {
                differing += (At(window, x, y) & 0xFFFFFF) != (At(shot->Pixels(), x, y) & 0xFFFFFF);
                differing += At(reference->Pixels(), x, y) != At(shot->Pixels(), x, y);
            }
        ASSERT_EQ(differing, 0);
    }
    // A mark under the hidden picture stays as long as nothing visible changes there.
    const int mx = 240 - 128, my = 400 - 256;  // the hidden picture's middle
    static_cast<Uint32*>(window->pixels)[my * window->pitch / 4 + mx] = 0x123456;
    hidden->Owner().SetLocalPosition({-1.5f, 3.1f, -1});
    Step();
    onWindow->Render(scene);
    EXPECT_EQ(At(window, mx, my) & 0xFFFFFF, 0x123456u) << "a hidden move draws nothing";
    mask->SetRects(Cells({{-2, 3}}));  // now the mask lets it show
    Step();
    onWindow->Render(scene);
    EXPECT_NE(At(window, mx, my) & 0xFFFFFF, 0x123456u) << "a mask that grows over it draws";
    onWindow.reset();
    SDL_FreeSurface(window);
}

// A widget's mask without rectangles is its own laid-out rectangle.
TEST_F(MaskRenderTest, AWidgetsMaskIsItsRectangle) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* pane = scene.CreateObject("Pane", canvas);
    pane->AddComponent<RectTransform>()->size = {120, 80};
    pane->SetLocalPosition({20, -40});
    pane->AddComponent<Mask>();
    SceneObject* child = scene.CreateObject("Picture", pane);
    child->AddComponent<RectTransform>()->size = {300, 300};
    child->AddComponent<UIImage>()->sprite = Sprites::Get("builtin/white");
    Step();
    auto own = SdlRenderer::Offscreen(480, 800);
    own->Render(scene);
    // The pane spans x 200..320 and, from the top, y 400..480 (its middle at 260, 360 y up).
    const Uint32 white = At(own->Pixels(), 260, 440);
    EXPECT_EQ(white & 0xFFFFFF, 0xFFFFFFu);
    for (auto [x, y] : {std::pair{200, 440}, {319, 440}, {260, 400}, {260, 479}})
        EXPECT_EQ(At(own->Pixels(), x, y), white) << x << ", " << y;
    for (auto [x, y] : {std::pair{199, 440}, {320, 440}, {260, 399}, {260, 480}})
        EXPECT_NE(At(own->Pixels(), x, y), white) << x << ", " << y;
}

class BoardMaskTest : public BoardTest {};

// On a shaped board a jewel above the board, or over a hole, shows nothing; coming in over
// the top edge it shows inside the cells only, under the frame's band.
TEST_F(BoardMaskTest, AJewelAboveOrInAHoleOfAShapedBoardDrawsNothingOutsideTheCells) {
    WriteLevel("5", LevelTextOf({"1 0 0 0 0 0 1", "1 1 1 1 1 1 1", "1 1 1 0 1 1 1", "1 1 1 1 1 1 1",
                                 "1 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1",
                                 "1 1 1 1 1 1 1"}));
    Play(5);
    GribManager* grid = GribManager::cell;
    ASSERT_NE(grid, nullptr);
    SceneObject* jewels = JewelSpawner::spawn->JewelParent.Get();
    auto* mask = jewels->GetComponent<BoardMask>();
    ASSERT_TRUE(mask && mask->Enabled());
    EXPECT_EQ(mask->Pieces(), Mask::Disjoint(BoardMask::CellArea(grid->Map, mask->frameInset)));
    // Everything under the jewels' layer is masked, nothing else is.
    DrawList list;
    list.Build(scene);
    int masked = 0, cells = 0;
    for (const auto& column : grid->Map)
        for (int code : column) cells += code != 0;
    for (const DrawItem& item : list.Items()) {
        const bool underJewels = item.graphic->Owner().IsChildOf(jewels);
        EXPECT_EQ(item.mask >= 0, underJewels) << item.graphic->Owner().Name();
        masked += item.mask >= 0;
    }
    EXPECT_GE(masked, cells) << "every jewel";

    const Camera* camera = Camera::Main();
    SceneObject* jewel = JewelSpawner::spawn->JewelGrib[3][2].Get();
    ASSERT_NE(jewel, nullptr);
    auto own = SdlRenderer::Offscreen(480, 800);
    const auto shotWith = [&](Vec3 at) {
        jewel->SetLocalPosition(at);
        own->Render(scene);
        return Picture(own->Pixels());
    };
    const Picture gone = shotWith({3, 40, 0});  // far off the screen
    const auto differing = [&](const Picture& p, const std::function<bool(Vec2)>& where) {
        int n = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 480; ++x) {
                const Vec3 w = camera->ScreenToWorldPoint(
                    {static_cast<float>(x) + 0.5f, 800 - static_cast<float>(y) - 0.5f, 0});
                n += p(x, y) != gone(x, y) && where({w.x, w.y});
            }
        return n;
    };
    const auto anywhere = [](Vec2) { return true; };
    const float inset = mask->frameInset;
    EXPECT_EQ(differing(shotWith({3, 9.6f, 0}), anywhere), 0) << "above the board";
    EXPECT_EQ(differing(shotWith({3, 8, 0}), anywhere), 0) << "in the hole of the top row";
    EXPECT_EQ(differing(shotWith({3, 6, 0}), anywhere), 0) << "in the hole in the middle";
    const Picture entering = shotWith({0, 8.6f, 0});  // over the top edge of the first column
    EXPECT_GT(differing(entering, anywhere), 0) << "its lower part shows";
    EXPECT_EQ(differing(entering, [&](Vec2 w) { return w.y > 8.5f - inset; }), 0)
        << "nothing over the band or above it";
}

}  // namespace
}  // namespace gt::test
