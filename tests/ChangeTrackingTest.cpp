// Change tracking: objects stamp what they change, the draw list keeps the items of roots
// that did not change, and a window that draws only what changed still shows every change
// in the very next frame (held to an offscreen renderer that builds everything afresh).
#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mask.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextMesh.h"

namespace gt::test {
namespace {

class ChangeTrackingTest : public EngineTest {
protected:
    SceneObject* cam = nullptr;
    SceneObject* board = nullptr;  // a root with two gems under it
    SceneObject* gem = nullptr;
    SceneObject* other = nullptr;
    SceneObject* still = nullptr;  // a root that never changes
    SpriteRenderer* gemSprite = nullptr;
    TextMesh* label = nullptr;

    void SetUp() override {
        cam = scene.CreateObject("Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
        board = scene.CreateObject("Board");
        gem = scene.CreateObject("Gem", board);
        gem->SetLocalPosition({-1, 1, 0});
        gemSprite = gem->AddComponent<SpriteRenderer>();
        gemSprite->sprite = Sprites::Get("builtin/circle");
        other = scene.CreateObject("Other", board);
        other->SetLocalPosition({1, 1, 0});
        auto* otherSprite = other->AddComponent<SpriteRenderer>();
        otherSprite->sprite = Sprites::Get("builtin/roundrect");
        otherSprite->color = {0.9f, 0.5f, 0.1f, 1};
        still = scene.CreateObject("Still");
        still->SetLocalPosition({0, -2, 0});
        label = still->AddComponent<TextMesh>();
        label->text = "12";
        label->fontSize = 1;
    }
    void TearDown() override { Sprites::Clear(); }
};

TEST_F(ChangeTrackingTest, AChangeStampsTheObjectAndItsParentsOnly) {
    const uint64_t boardWas = board->ChangeStamp(), otherWas = other->ChangeStamp();
    const uint64_t stillWas = still->ChangeStamp();
    gem->SetLocalRotation(30);
    EXPECT_GT(gem->ChangeStamp(), otherWas);
    EXPECT_GT(board->ChangeStamp(), boardWas);
    EXPECT_EQ(other->ChangeStamp(), otherWas) << "a sibling is untouched";
    EXPECT_EQ(still->ChangeStamp(), stillWas) << "another root is untouched";
}

TEST_F(ChangeTrackingTest, AnUnchangedFrameWalksNoRootAndAChangeWalksOnlyItsRoot) {
    DrawList list;
    list.Build(scene);
    const size_t roots = scene.Roots().size();
    EXPECT_EQ(list.WalkedRoots(), roots) << "the first build walks everything";
    const auto items = list.Items();

    list.Build(scene);
    EXPECT_EQ(list.WalkedRoots(), 0u);
    EXPECT_EQ(list.KeptRoots(), roots);
    ASSERT_EQ(list.Items().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(list.Items()[i].graphic, items[i].graphic);
        EXPECT_EQ(
            std::memcmp(&list.Items()[i].ctx.toScreen, &items[i].ctx.toScreen, sizeof(Transform2D)),
            0);
    }

    gem->SetLocalPosition({-1.5f, 1, 0});
    list.Build(scene);
    EXPECT_EQ(list.WalkedRoots(), 1u) << "only the board is walked again";

    // The order comes from a plain field: read afresh even for a kept root.
    label->sortingOrder = -5;
    list.Build(scene);
    EXPECT_EQ(list.WalkedRoots(), 0u);
    EXPECT_EQ(list.Items().front().graphic, label) << "drawn first now";
    // So is depth: the last frame's order is kept only while it still holds.
    EXPECT_NE(list.Items().back().graphic, gemSprite);
    gem->SetLocalPosition({-1.5f, 1, -1});
    list.Build(scene);
    EXPECT_EQ(list.Items().back().graphic, gemSprite) << "nearer, so drawn last";
    EXPECT_EQ(list.Items().front().graphic, label);

    cam->SetLocalPosition({0.5f, 0, -10});
    list.Build(scene);
    EXPECT_EQ(list.WalkedRoots(), roots) << "a moved camera moves everything";

    // A root with a mask is kept like any other, and its mask's shape stamps it.
    Mask* mask = board->AddComponent<Mask>();
    mask->SetRect({-2, 0, 4, 2});
    list.Build(scene);
    list.Build(scene);
    EXPECT_EQ(list.WalkedRoots(), 0u);
    mask->SetRect({-2, 0, 3, 2});
    list.Build(scene);
    EXPECT_EQ(list.WalkedRoots(), 1u) << "a new shape walks its root again";
}

// Every kind of change is on screen in the next frame, exactly as a renderer that builds
// from nothing draws it; and each really changes the picture.
TEST_F(ChangeTrackingTest, EveryKindOfChangeIsDrawnInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> before = nullptr;  // how the scene stands before the change
    };
    // The label's root masked to a box round the label.
    const auto maskStill = [&] { still->AddComponent<Mask>()->SetRect({-1, -0.6f, 2, 1.2f}); };
    const Case cases[] = {
        {"a child moved",
         [&] {
             gem->SetLocalPosition({-0.4f, 0.6f, 0});
         }},
        {"a child turned", [&] { other->SetLocalRotation(20); }},
        {"a child scaled",
         [&] {
             gem->SetLocalScale({1.6f, 1.6f, 1});
         }},
        {"a parent moved",
         [&] {
             board->SetLocalPosition({0.3f, -0.2f, 0});
         }},
        {"another sprite", [&] { gemSprite->sprite = Sprites::Get("builtin/roundrect"); }},
        {"a new tint",
         [&] {
             gemSprite->color = {0.2f, 0.8f, 0.3f, 0.7f};
         }},
        {"a new text", [&] { label->text = "13"; }},
        {"a graphic disabled", [&] { gemSprite->SetEnabled(false); }},
        {"an object switched off", [&] { other->SetActive(false); }},
        {"a child moved to another root", [&] { gem->SetParent(still); }},
        {"an object destroyed", [&] { Destroy(other); }},
        {"a component added",
         [&] {
             auto* s = still->AddComponent<SpriteRenderer>();
             s->sprite = Sprites::Get("builtin/roundrect");
             s->color = {0.1f, 0.3f, 0.9f, 1};
         }},
        {"a new object",
         [&] {
             SceneObject* o = scene.CreateObject("New", board);
             o->SetLocalPosition({0, 2.5f, 0});
             o->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("builtin/circle");
         }},
        {"a mask added",
         [&] {
             board->AddComponent<Mask>()->SetRect({-3, 0.8f, 6, 3});
         }},
        {"a mask reshaped",
         [&] {
             board->GetComponent<Mask>()->SetRect({-3, 0.8f, 3.5f, 3});
         },
         [&] {
             board->AddComponent<Mask>()->SetRect({-3, 0.8f, 6, 3});
             maskStill();
         }},
        {"a mask added before a kept masked root",
         [&] {
             board->AddComponent<Mask>()->SetRect({-3, 0.8f, 6, 3});
         },
         maskStill},
        {"a mask lifted", [&] { gem->GetComponent<Mask>()->SetUnmasks(true); },
         [&] {
             board->AddComponent<Mask>()->SetRect({-3, 0.8f, 2.4f, 3});
             gem->AddComponent<Mask>();
         }},
        {"drawn on top instead",
         [&] {
             gemSprite->sortingOrder = 3, gem->SetLocalPosition({0.6f, 1, 0});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh scene for each case (the fixture's objects are made again).
        scene.UnloadAll();
        SetUp();
        if (k.before) k.before();
        SDL_Surface* window =
            SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGB888);
        auto renderer = SdlRenderer::OnSurface(window);
        Step();
        renderer->Render(scene);
        Step();
        renderer->Render(scene);
        SDL_Surface* before = SDL_DuplicateSurface(window);

        k.change();
        Step();
        renderer->Render(scene);
        auto fresh = SdlRenderer::Offscreen(480, 800);
        fresh->Render(scene);
        SDL_Surface* shot = fresh->Pixels();
        int differing = 0, changed = 0;
        for (int y = 0; y < 800; ++y) {
            const auto* w = static_cast<const Uint32*>(window->pixels) + y * window->pitch / 4;
            const auto* b = static_cast<const Uint32*>(before->pixels) + y * before->pitch / 4;
            const auto* s = static_cast<const Uint32*>(shot->pixels) + y * shot->pitch / 4;
            for (int x = 0; x < 480; ++x) {
                differing += ((w[x] ^ s[x]) & 0xFFFFFF) != 0;
                changed += ((w[x] ^ b[x]) & 0xFFFFFF) != 0;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels unlike a picture built from nothing";
        EXPECT_GT(changed, 0) << "the change must show";
        SDL_FreeSurface(before);
        renderer.reset();
        SDL_FreeSurface(window);
    }
}

}  // namespace
}  // namespace gt::test
