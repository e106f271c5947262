// The offscreen renderer's own pixel loops, stretched copies and restored layers, held to
// SDL's software renderer drawing the same frames, pixel for pixel.
#include <SDL.h>

#include <functional>

#include "BoardFixture.h"
#include "PictureFixture.h"
#include "platform/render/Camera.h"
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

::testing::AssertionResult SamePixels(SDL_Surface* own, SDL_Surface* sdl) {
    // The loops below index both surfaces with the width and height of the first, so unequal sizes
    // must fail here, before a pixel is read.
    if (own->w != sdl->w || own->h != sdl->h)
        return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < own->h; ++y) {
        // The pitch counts bytes and may include padding at the end of a row, while the pointer
        // steps in 32-bit pixels, hence the division by 4. Whole pixels are compared, so a
        // difference in any of their four bytes counts.
        const auto* a = static_cast<const Uint32*>(own->pixels) + y * own->pitch / 4;
        const auto* b = static_cast<const Uint32*>(sdl->pixels) + y * sdl->pitch / 4;
        for (int x = 0; x < own->w; ++x) {
            if (a[x] == b[x]) continue;
            // The post-increment makes the test true for the first mismatch alone, in row order
            // from the top, while the count runs on for the message.
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
}

// Renders through both paths and compares; the own renderer is kept across frames so
// that its caches are what is tested.
class SoftwareRenderTest : public PictureTest {
protected:
    // The position is local to the parent. Callers add the drawing component themselves, so the
    // same helper also makes scroll views and their content.
    SceneObject* Widget(SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* obj = scene.CreateObject("Widget", parent);
        auto* rt = obj->AddComponent<RectTransform>();
        rt->size = size;
        obj->SetLocalPosition(at);
        return obj;
    }
    ::testing::AssertionResult RenderBoth() {
        // Nothing steps the scene between the two calls, so a difference can come from the drawing
        // and not from something that moved in between.
        own->Render(scene);
        sdl->Render(scene);
        return SamePixels(own->Pixels(), sdl->Pixels());
    }

    // A fresh fixture is built for each test, so both renderers start without history there and
    // then live through all the cases of that test.
    std::unique_ptr<SdlRenderer> own = SdlRenderer::Offscreen(480, 800);
    // Turns and mirrors are left out of what SDL draws in this mode. The block comparison further
    // down is what holds those to SDL.
    std::unique_ptr<SdlRenderer> sdl =
        SdlRenderer::Offscreen(480, 800, SdlRenderer::Blits::SdlExceptTurnsAndMirrors);
};

TEST_F(SoftwareRenderTest, EveryKindOfPictureMatchesSdlFrameAfterFrame) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> build;  // the picture, last
    };
    // The view is 6 by 10 units on 480 by 800 pixels, so 80 pixels to a unit. A value of 80 here
    // gives one texel to a pixel; 64 gives 1.25 pixels to a texel before any scale.
    const auto speckled = [](float ppu) { return Speckled("test/speckled", 64, 48, ppu); };
    const Case cases[] = {
        {"shrunk",
         [&](SceneObject* root) {
             // 1.25 × 0.73 is about 0.91 pixels to a texel across, and 1.25 × 0.61 about 0.76
             // down, so both directions shrink.
             Sprite(root, speckled(64), {0.3f, 0.2f, -1}, {0.73f, 0.61f});
         }},
        {"grown",
         [&](SceneObject* root) {
             Sprite(root, speckled(64), {-0.41f, 0.7f, -1}, {2.3f, 1.7f});
         }},
        {"texel for pixel on whole pixels",
         [&](SceneObject* root) {
             // 0.25 and -0.5 units are 20 and -40 pixels, and half of 64 by 48 is whole as well,
             // so the edges fall on pixel borders.
             Sprite(root, speckled(80), {0.25f, -0.5f, -1});
         }},
        {"texel for pixel between pixels",
         [&](SceneObject* root) {
             // 0.2031 and 0.1171 units are about 16.25 and 9.37 pixels, so the scale stays at one
             // while the edges fall between pixels.
             Sprite(root, speckled(80), {0.2031f, 0.1171f, -1});
         }},
        {"tinted",
         [&](SceneObject* root) {
             Sprite(root, speckled(64), {0, 0, -1}, {1.3f, 1.3f})->color = Color::RGB(250, 120, 30);
         }},
        {"faded",
         [&](SceneObject* root) {
             Sprite(root, speckled(64), {0, 0, -1}, {1.3f, 1.3f})->color = Color(1, 1, 1, 0.42f);
         }},
        {"tinted and faded",
         [&](SceneObject* root) {
             Sprite(root, speckled(80), {0.5f, 0.5f, -1})->color = Color(0.2f, 0.9f, 0.5f, 0.7f);
         }},
        {"off the top left",
         [&](SceneObject* root) {
             Sprite(root, speckled(64), {-2.9f, 4.8f, -1}, {1.9f, 1.4f});
         }},
        {"off the bottom right",
         [&](SceneObject* root) {
             Sprite(root, speckled(80), {2.95f, -4.9f, -1});
         }},
        {"nothing over the whole view: the clear shows",
         [&](SceneObject* root) {
             // The backdrop was created first, so it is the front child. Switched off, it remains
             // a child, and the picture added next is still the last one, which the loop below
             // relies on.
             root->Children().front()->SetActive(false);
             Sprite(root, speckled(64), {0.3f, 0.2f, -1}, {0.73f, 0.61f});
         }},
        {"opaque picture over the whole view",
         [&](SceneObject* root) {
             // 60 by 100 texels at 10 to a unit fill the 6 by 10 view. The shift of 0.01 is 0.8 of
             // a pixel, so the picture is not aligned with the pixel grid.
             Sprite(root, Opaque("test/opaque", 60, 100, 10), {0.01f, 0, -1});
         }},
        {"opaque picture faded and tinted",
         [&](SceneObject* root) {
             Sprite(root, Opaque("test/opaque", 60, 100, 20), {0.3f, 0, -1})->color =
                 Color(1, 0.5f, 0.5f, 0.6f);
         }},
        {"opaque picture tinted",
         [&](SceneObject* root) {
             Sprite(root, Opaque("test/opaque", 30, 20, 20), {0.3f, 0, -1})->color =
                 Color::RGB(90, 255, 200);
         }},
        {"turned",
         [&](SceneObject* root) {
             Sprite(root, speckled(64), {0, 0, -1})->Owner().SetLocalRotation(33);
         }},
        {"mirrored",
         [&](SceneObject* root) {
             Sprite(root, speckled(64), {0, 0, -1})->flipX = true;
         }},
        {"mirrored both ways, stretched and tinted",
         [&](SceneObject* root) {
             auto* r = Sprite(root, speckled(64), {0.31f, -0.2f, -1}, {1.7f, 0.8f});
             r->flipX = r->flipY = true;
             r->color = Color(1, 0.6f, 0.3f, 0.8f);
         }},
        {"mirrored off the top left",
         [&](SceneObject* root) {
             // The mirror comes from a negative x scale here, not from flipX as in the two cases
             // before, and is combined with clipping.
             Sprite(root, speckled(64), {-2.9f, 4.8f, -1}, {-1.9f, 1.4f});
         }},
        {"one colour stretched over the whole view",
         [&](SceneObject* root) {
             // With an alpha of 0.55 the backdrop and tiles still show through, so the blend over
             // the whole view is compared and not just a fill.
             Sprite(root, Sprites::Get("builtin/white"), {0.1f, 0, -1}, {29, 51})->color =
                 Color(0.1f, 0.2f, 0.3f, 0.55f);
         }},
        {"nine-slice",
         [&](SceneObject* root) {
             SceneObject* canvas = scene.CreateObject("Canvas", root);
             canvas->AddComponent<Canvas>();
             auto* img = Widget(canvas, {-37.3f, 21.6f}, {213, 97})->AddComponent<UIImage>();
             img->sprite = Sprites::Get("builtin/roundrect");
             img->type = UIImage::Type::Sliced;
             img->color = Color(0.3f, 0.6f, 1, 0.8f);
         }},
        {"radial fill",
         [&](SceneObject* root) {
             SceneObject* canvas = scene.CreateObject("Canvas", root);
             canvas->AddComponent<Canvas>();
             auto* img = Widget(canvas, {10, -40}, {150, 150})->AddComponent<UIImage>();
             img->sprite = Sprites::Get("builtin/circle");
             img->type = UIImage::Type::Filled;
             img->fillMethod = UIImage::FillMethod::Radial360;
             // 0.62 of a full circle is about 223 degrees, so the cut edge runs at a slant instead
             // of along an axis.
             img->fillAmount = 0.62f;
         }},
        {"text with outline and shadow",
         [&](SceneObject* root) {
             SceneObject* canvas = scene.CreateObject("Canvas", root);
             canvas->AddComponent<Canvas>();
             auto* text = Widget(canvas, {0, 100}, {400, 80})->AddComponent<UIText>();
             text->text = "Score 12345";
             text->fontSize = 31;
             text->outlineWidth = 2;
             text->shadowOffset = {2, -3};
             text->color = Color::RGB(255, 230, 120);
         }},
        {"in a scroll view, cut by its edges",
         [&](SceneObject* root) {
             SceneObject* canvas = scene.CreateObject("Canvas", root);
             canvas->AddComponent<Canvas>();
             SceneObject* view = Widget(canvas, {3.5f, -7.25f}, {201, 157});
             auto* scroll = view->AddComponent<ScrollView>();
             SceneObject* list = Widget(view, {0, 0}, {201, 500});
             scroll->content = list->GetComponent<RectTransform>();
             for (int i = 0; i < 4; ++i) {
                 // Across, the images are centred at -90, -29, 32 and 93 and are 97 wide. With
                 // centred rects the first reaches to -138.5 and the last to 141.5, past the
                 // view's edges at ±100.5, while the middle two stay within them.
                 auto* img = Widget(list, {-90.f + 61 * i, -70.f + 43 * i}, {97, 71})
                                 ->AddComponent<UIImage>();
                 // The textures grow from 40 by 30 to 67 by 45 but all are drawn at 97 by 71, so
                 // each image is stretched by a different factor.
                 img->sprite =
                     Speckled("test/speckled" + std::to_string(i), 40 + 9 * i, 30 + 5 * i, 100);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Still things under the picture, as on a board: a backdrop and a row of tiles.
        SceneObject* root = scene.CreateObject("Case");
        // 24 by 40 texels at 4 to a unit cover the 6 by 10 view exactly. Its z of 5 puts it behind
        // the tiles at 2 and the pictures at -1.
        Sprite(root, Opaque("test/backdrop", 24, 40, 4), {0, 0, 5});
        for (int i = 0; i < 6; ++i)
            Sprite(root, Speckled("test/tile", 30, 30, 40), {-2.5f + 1.f * i, -1.5f, 2});
        c.build(root);
        // New components get a frame to start before anything is rendered. No further step follows
        // within the case, so the move below is the only change to the scene.
        Step();
        // The first frame draws everything, the second keeps the still picture, the third
        // starts from it; then the picture moves over the still things.
        SceneObject* picture = root;
        while (!picture->Children().empty()) picture = picture->Children().back();
        // The walk down the last children ends at the picture: the sprite itself in a plain case,
        // the fourth image in the scroll view case. A RectTransform there means that its position
        // is in canvas units and not in world units.
        const bool ui = picture->GetComponent<RectTransform>() != nullptr;
        for (int frame = 0; frame < 5; ++frame) {
            if (frame == 3) {
                // The world offset is about 10.96 by -23.2 pixels, so the picture lands at a new
                // fraction of a pixel. Frame 4 then draws it at rest in its new place.
                const Vec3 by = ui ? Vec3{13.7f, -29, 0} : Vec3{0.137f, -0.29f, 0};
                picture->SetLocalPosition(picture->LocalPosition() + by);
            }
            // The first mismatch ends the whole test, since later frames and cases would build on
            // caches already known to differ.
            ASSERT_TRUE(RenderBoth()) << "frame " << frame;
        }
        // The objects go, but the renderers stay, so the next case also checks that nothing kept
        // from this one shows up in its frames.
        scene.Destroy(root);
        Step();
    }
}

// Mean colour of each 8 × 8 block: resamplings of one picture that differ by a fraction
// of a pixel have nearly the same means; a picture turned or placed differently does not.
std::vector<int> BlockMeans(SDL_Surface* s) {
    std::vector<int> means;
    // Blocks that would not fit whole are skipped. 480 by 800 divides evenly into 60 by 100
    // blocks, giving 18000 means.
    for (int by = 0; by + 8 <= s->h; by += 8) {
        for (int bx = 0; bx + 8 <= s->w; bx += 8) {
            int sum[3] = {0, 0, 0};
            for (int y = by; y < by + 8; ++y) {
                // Rows are addressed in bytes here, so the pitch is used as it is. The fourth byte
                // of each pixel is left out of the sums.
                const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
                for (int x = bx; x < bx + 8; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += row[4 * x + c];
            }
            for (int c = 0; c < 3; ++c) means.push_back(sum[c] / 64);
        }
    }
    return means;
}

// Taking the worst block keeps a small misplaced area from being averaged away by a large matching
// background. Both surfaces must have the same size, because the second list is indexed by the
// length of the first.
int WorstBlockDifference(SDL_Surface* a, SDL_Surface* b) {
    const std::vector<int> ma = BlockMeans(a), mb = BlockMeans(b);
    int worst = 0;
    for (size_t i = 0; i < ma.size(); ++i) worst = std::max(worst, std::abs(ma[i] - mb[i]));
    return worst;
}

// SDL turns and flips a picture about a rounded centre with a filter of its own, so the
// own turns and mirrors are held to it block by block rather than pixel by pixel.
TEST_F(SoftwareRenderTest, TurnedAndMirroredPicturesLookAsSdlDrawsThem) {
    auto sdlTurns = SdlRenderer::Offscreen(480, 800, SdlRenderer::Blits::SdlOnly);
    struct Case {
        float degrees;
        Vec2 scale;
        Color tint;
    };
    // The cases mix turning with growing, shrinking, fading and mirroring; the fourth has a
    // negative x scale on top of a quarter turn.
    const Case cases[] = {
        {33, {1, 1}, Color::White()},
        {-71, {1.8f, 1.3f}, Color(1, 0.5f, 0.2f, 0.7f)},
        {145, {0.6f, 0.7f}, Color::White()},
        {90, {-1.2f, 1.2f}, Color(0.3f, 1, 1, 1)},
        {0, {-1.4f, 0.9f}, Color(1, 1, 1, 0.8f)},  // a plain mirror
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        SceneObject* root = scene.CreateObject("Case");
        Sprite(root, Opaque("test/backdrop", 24, 40, 4), {0, 0, 5});
        auto* picture = Sprite(root, Opaque("test/turned", 60, 40, 40), {0.4f, -0.3f, -1}, c.scale);
        picture->color = c.tint;
        picture->Owner().SetLocalRotation(c.degrees);
        Step();
        own->Render(scene);
        sdlTurns->Render(scene);
        // The limit is in colour steps out of 255, for the mean of one channel in one block.
        EXPECT_LE(WorstBlockDifference(own->Pixels(), sdlTurns->Pixels()), 32);
        // The measure tells a turn a ten degrees off.
        picture->Owner().SetLocalRotation(c.degrees + 10);
        // Only SDL draws again, so the own surface still holds the picture at the first angle and
        // the two are now ten degrees apart.
        sdlTurns->Render(scene);
        EXPECT_GT(WorstBlockDifference(own->Pixels(), sdlTurns->Pixels()), 60);
        scene.Destroy(root);
        Step();
    }
}

class SoftwarePlayTest : public BoardTest {};

TEST_F(SoftwarePlayTest, LevelsUnderAutoplayMatchSdlFrameAfterFrame) {
    AutoPlayer* player = AutoPlayer::Attach();
    for (const int level : {34, 2}) {  // a busy arcade level, a boss level
        SCOPED_TRACE("level " + std::to_string(level));
        // One player serves both levels and its count runs on, so the moves of this level are
        // found by difference.
        const int movesBefore = player->movesMade;
        Play(level, 1);
        // New renderers for each level mean that nothing cached from the previous one can help or
        // hurt.
        auto own = SdlRenderer::Offscreen(480, 800);
        auto sdl = SdlRenderer::Offscreen(480, 800, SdlRenderer::Blits::SdlExceptTurnsAndMirrors);
        // 540 frames with every fifth compared make 108 comparisons, from frame 0 to frame 535.
        for (int frame = 0; frame < 540; ++frame) {
            Step();
            own->Render(scene);
            if (frame % 5 != 0) continue;  // the own renderer sees every frame, as in play
            sdl->Render(scene);
            ASSERT_TRUE(SamePixels(own->Pixels(), sdl->Pixels())) << "frame " << frame;
        }
        // Without this, a board on which nothing was played would pass by matching the same still
        // picture over and over.
        EXPECT_GE(player->movesMade - movesBefore, 2) << "the board moved";
    }
}

}  // namespace
}  // namespace gt::test
