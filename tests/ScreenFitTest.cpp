// Screens of every shape: the tall-screen camera fix, the scalers, the sprite stretcher,
// the --screen flag, and touches landing where the picture is on a phone-shaped screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "app/CommandLine.h"
#include "meta/AutoStretchSprite.h"
#include "meta/MultiResolution.h"
#include "meta/NativeAdMultiResolution.h"
#include "meta/Resolution.h"
#include "meta/ScreenFit.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/device/TestAdScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "play/Timer.h"

namespace gt::test {
namespace {

class ScreenFitTest : public PhoneShapeTest {
protected:
    // An object of the given scale carrying T, after the scene started it.
    template <class T>
    SceneObject* Scaled(Vec3 scale) {
        SceneObject* o = scene.CreateObject("Scaled");
        o->SetLocalScale(scale);
        o->AddComponent<T>();
        Step();
        return o;
    }
};

TEST_F(ScreenFitTest, TheMainCameraTakesTheTallAspectFromTwiceAsTallAsWide) {
    struct Case {
        int w, h;
        bool tall;
    };
    // 2148 / 1080 is 1.99 once rounded, 2155 / 1080 rounds up to 2.00.
    const Case cases[] = {{480, 800, false},  {1080, 1920, false}, {1080, 2148, false},
                          {1080, 2155, true}, {1080, 2160, true},  {720, 1600, true}};
    for (const char* sceneName : {"LoadingScene", "HomeScene", "MapScene"}) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(sceneName) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h);
            UseScreen(c.w, c.h);
            Open(sceneName, 2);
            ASSERT_NE(Camera::Main(), nullptr) << what;
            EXPECT_EQ(ScreenFit::IsTall(), c.tall) << what;
            const float own = static_cast<float>(c.w) / static_cast<float>(c.h);
            EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), c.tall ? 0.4864865f : own) << what;
            EXPECT_EQ(Camera::Main()->HasFixedAspect(), c.tall) << what;
            // The picture fills the screen at that aspect: no bars.
            EXPECT_EQ(Screen::Width(), c.w) << what;
            EXPECT_EQ(Screen::Height(), c.h) << what;
        }
    }
    // The play scene's holder applies it too.
    UseScreen(1080, 2160);
    Play(1);
    EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), 0.4864865f);
}

// As on a phone the shape is fixed while a scene runs: a window resized under it is
// letterboxed to it, and the next scene takes the window's shape, within the portrait limits.
TEST_F(ScreenFitTest, AResizedWindowKeepsTheSceneShapeUntilTheNextScene) {
    Open("HomeScene", 2);
    Screen::SetWindowSize(1080, 1920);
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 60, 1080, 1800}));  // still 3 : 5
    Open("HomeScene", 2);
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 0, 1080, 1920}));
    EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), 0.5625f);
    Screen::SetWindowSize(1600, 800);  // a landscape window: the art is portrait
    Open("HomeScene", 2);
    EXPECT_EQ(Screen::Viewport(), (Rect{560, 0, 480, 800}));
    Screen::SetWindowSize(400, 1600);  // past the longest phones
    Open("HomeScene", 2);
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 324, 400, 952}));
}

TEST_F(ScreenFitTest, ScalersOnTheReferenceAndOnAPhone) {
    UseScreen(480, 800);
    Open("HomeScene", 2);
    SceneObject* multi = Scaled<MultiResolution>({1.5f, 2, 1});
    EXPECT_FLOAT_EQ(multi->GetComponent<MultiResolution>()->percentScale, 1);
    EXPECT_EQ(multi->LocalScale(), (Vec3{1.5f, 2, 1}));
    SceneObject* res = Scaled<Resolution>({1.5f, 2, 1});
    EXPECT_FLOAT_EQ(res->GetComponent<Resolution>()->percentScale, 1);
    EXPECT_EQ(res->LocalScale(), (Vec3{1.5f, 2, 1}));

    // 1080 / (0.6 x 1920): fifteen sixteenths.
    UseScreen(1080, 1920);
    Open("HomeScene", 2);
    res = Scaled<Resolution>({1.5f, 2, 1});
    EXPECT_FLOAT_EQ(res->GetComponent<Resolution>()->baseRatio, 1152);
    EXPECT_FLOAT_EQ(res->GetComponent<Resolution>()->percentScale, 15.f / 16);
    EXPECT_FLOAT_EQ(res->LocalScale().x, 1.5f * 15 / 16 + 0.01f);
    EXPECT_FLOAT_EQ(res->LocalScale().y, 2.f * 15 / 16);
    multi = Scaled<MultiResolution>({1.5f, 2, 1});
    EXPECT_FLOAT_EQ(multi->LocalScale().x, 1.5f * 15 / 16);
    EXPECT_FLOAT_EQ(multi->LocalScale().y, 2);

    // A tall screen widens MultiResolution's result a little: 1080 / 1296 + 0.05.
    UseScreen(1080, 2160);
    Open("HomeScene", 2);
    multi = Scaled<MultiResolution>({1, 1, 1});
    EXPECT_FLOAT_EQ(multi->LocalScale().x, 1080.f / 1296 + 0.05f);
}

TEST_F(ScreenFitTest, TheNativeAdScalerShrinksOnTheMapOnly) {
    UseScreen(1080, 1920);
    OpenMap();
    LogCapture log;
    SceneObject* onMap = Scaled<NativeAdMultiResolution>({1, 1, 1});
    EXPECT_EQ(log.Count("its a map scene"), 1);
    EXPECT_FLOAT_EQ(onMap->LocalScale().x, 15.f / 16 - 0.05f);
    EXPECT_FLOAT_EQ(onMap->LocalScale().y, 0.95f);

    Open("HomeScene", 2);
    log.Clear();
    SceneObject* elsewhere = Scaled<NativeAdMultiResolution>({1, 1, 1});
    EXPECT_EQ(log.Count("its a map scene"), 0);
    EXPECT_EQ(elsewhere->LocalScale(), (Vec3{15.f / 16, 1, 1}));
}

// The stretcher against a 6 x 10 view (orthographic size 5 on a 3 : 5 screen), with
// sprites of 1 x 1 unit shaped by their parent.
TEST_F(ScreenFitTest, ResizeCoversTheViewWithoutDistortingTheSprite) {
    UseScreen(480, 800);
    Open("HomeScene", 2);
    ASSERT_FLOAT_EQ(Camera::Main()->orthographicSize, 5);
    struct Case {
        const char* name;
        Vec2 sprite;  // world size at scale 1
        bool keep;
        Vec2 scale;  // expected
    };
    const Case cases[] = {
        // Wider than the view: the height decides (a = 10 / 2), both axes alike.
        {"wide, kept", {4, 2}, true, {5, 5}},
        // Taller than the view: the width decides (b = 6 / 1).
        {"tall, kept", {1, 4}, true, {6, 6}},
        {"square, kept", {2, 2}, true, {5, 5}},
        {"wide, stretched", {4, 2}, false, {1.5f, 5}},
        {"tall, stretched", {1, 4}, false, {6, 2.5f}},
    };
    for (const Case& c : cases) {
        SceneObject* parent = scene.CreateObject("Shape");
        parent->SetLocalScale({c.sprite.x, c.sprite.y, 1});
        SceneObject* o = scene.CreateObject("Stretched", parent);
        o->SetLocalScale({3, 7, 1});  // whatever it had is dropped
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get("builtin/white");
        ASSERT_EQ(r->sprite->SizeInUnits(), (Vec2{1, 1}));
        auto* stretch = o->AddComponent<AutoStretchSprite>();
        stretch->Resize(c.keep);
        EXPECT_FLOAT_EQ(o->LocalScale().x, c.scale.x) << c.name;
        EXPECT_FLOAT_EQ(o->LocalScale().y, c.scale.y) << c.name;
        EXPECT_FLOAT_EQ(o->LocalScale().z, 1) << c.name;
        const Rect b = r->WorldBounds();
        EXPECT_GE(b.w, 6 - 1e-4f) << c.name;
        EXPECT_GE(b.h, 10 - 1e-4f) << c.name;
        if (c.keep) {
            EXPECT_FLOAT_EQ(b.w / b.h, c.sprite.x / c.sprite.y) << c.name << " keeps its shape";
        }
    }
}

// Under the tall-screen fix the view is wider than the screen's own shape: a stretched
// sprite fills the camera's view, not the screen's shape.
TEST_F(ScreenFitTest, ResizeFillsTheCameraViewOnATallScreen) {
    UseScreen(720, 1600);
    Open("HomeScene", 2);
    SceneObject* o = scene.CreateObject("Stretched");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get("builtin/white");
    o->AddComponent<AutoStretchSprite>()->Resize(false);
    const Vec2 view = Camera::Main()->ViewSize();
    EXPECT_FLOAT_EQ(r->WorldBounds().w, view.x);
    EXPECT_FLOAT_EQ(view.x / view.y, 0.4864865f);
}

TEST_F(ScreenFitTest, TheScreenFlagTakesWidthByHeightWithinLimits) {
    struct Case {
        const char* value;
        int w, h;  // 0: refused
    };
    const Case cases[] = {
        {"1080x1920", 1080, 1920}, {"720x1600", 720, 1600}, {"1x1", 1, 1},
        {"4096x4096", 4096, 4096}, {"1080", 0, 0},          {"1080x", 0, 0},
        {"x1920", 0, 0},           {"1080X1920", 0, 0},     {"1080x1920x2", 0, 0},
        {"ten x20", 0, 0},         {"-480x800", 0, 0},      {"0x800", 0, 0},
        {"480x0", 0, 0},           {"4097x800", 0, 0},      {"480x99999999999", 0, 0}};
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine({"--headless", "--screen", c.value});
        if (c.w) {
            EXPECT_EQ(r.error, "") << c.value;
            EXPECT_EQ(r.options.screenWidth, c.w) << c.value;
            EXPECT_EQ(r.options.screenHeight, c.h) << c.value;
        } else {
            EXPECT_NE(r.error.find("--screen takes WIDTHxHEIGHT"), std::string::npos)
                << c.value << ": " << r.error;
        }
    }
    const ParseResult none = ParseCommandLine({"--headless"});
    EXPECT_EQ(none.options.screenWidth, 480);
    EXPECT_EQ(none.options.screenHeight, 800);
    EXPECT_NE(ParseCommandLine({"--screen"}).error, "");
}

// Where the renderer draws an object's first graphic, in screen points.
Vec2 DrawnCentre(const Scene& scene, const SceneObject& obj) {
    DrawList list;
    list.Build(scene);
    for (const DrawItem& item : list.Items()) {
        if (&item.graphic->Owner() != &obj) continue;
        const Rect r = item.ctx.toScreen.Bounds(item.ctx.rect);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    ADD_FAILURE() << obj.Name() << " is not drawn";
    return {};
}

// A finger on the picture of a jewel selects that jewel, and one on the pause control's
// picture pauses, whatever the screen's shape and the camera's stretch.
TEST_F(ScreenFitTest, APressWhereAJewelIsDrawnSelectsIt) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1080, 1920}, Size{720, 1600}, Size{1080, 2160}}) {
        const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
        UseScreen(s.w, s.h);
        Play(4);
        Paint(kCalm);
        for (const Vec2 cell : {Vec2{0, 0}, Vec2{6, 8}, Vec2{3, 4}, Vec2{5, 1}}) {
            JewelObj* j = JewelAt(static_cast<int>(cell.x), static_cast<int>(cell.y));
            ASSERT_NE(j, nullptr);
            const Vec2 at = DrawnCentre(scene, *j->Owner().Child(0));
            EXPECT_GT(at.x, 0) << what;
            EXPECT_LT(at.x, static_cast<float>(s.w)) << what << ": the board fits across";
            // Exactly: the point drawn there is the point the camera reads back.
            const Vec3 back = Camera::Main()->ScreenToWorldPoint({at.x, at.y, 0});
            EXPECT_NEAR(back.x, cell.x, 0.01f) << what;
            EXPECT_NEAR(back.y, cell.y, 0.01f) << what;
            input.PushDown(at);
            Step(2);  // a press, and the held frame that moves a selection to it
            EXPECT_EQ(Game().Pointer.Get(), &j->Owner())
                << what << " cell " << cell.x << "," << cell.y;
            input.PushUp(at);
            Step(30);
        }
        const Vec2 pause = DrawnCentre(scene, *FindObject("Pause"));
        Tap(pause);
        Step(20);
        EXPECT_EQ(Game().GameState, Timer::PAUSE) << what;
    }
}

// A panel shown mid-scene is already fitted in the frame it first draws.
TEST_F(ScreenFitTest, APanelFirstShownLaterDrawsFittedAtOnce) {
    WriteLevel("1", LevelTextOf(kFullBoard));
    UseScreen(720, 1600);
    Play(1, 1);
    SceneObject* popup = Game().FirstLevelPopup.Get();
    ASSERT_NE(popup, nullptr);
    int frames = 0;
    while (!popup->ActiveSelf() && frames++ < 200) Step();
    ASSERT_TRUE(popup->ActiveSelf()) << "level 1 explains the game";
    EXPECT_FLOAT_EQ(popup->FindChild("PanelFit")->LocalScale().y, 0.75f);
}

// On every phone shape the header, the strip, the banner and the panels lie whole on the
// screen, and the board with its margins between them.
TEST_F(ScreenFitTest, NothingIsCutOffOnPhoneShapes) {
    WriteLevel("3", LevelTextOf(kFullBoard, "120\t120\t1"));
    struct Size {
        int w, h;
    };
    // Resolution's x gets 1 % more than its y: full-width art may bleed that far.
    auto inside = [](const Rect& r, float w, float h) {
        const float bleed = 0.006f * w + 0.5f;
        return r.w > 0 && r.x >= -bleed && r.y >= -0.5f && r.x + r.w <= w + bleed &&
               r.y + r.h <= h + 0.5f;
    };
    float referenceUnitsAboveLevel1 = -1;
    for (const Size s :
         {Size{480, 800}, Size{1080, 1920}, Size{1080, 2160}, Size{1080, 2148}, Size{720, 1600}}) {
        const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
        const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
        UseScreen(s.w, s.h);
        Play(3);
        ASSERT_TRUE(Game().isBossLevel) << what;
        TestAdScreen ads;  // the test network's banner, as a loaded banner shows it
        ads.ShowBanner(1, [] {});
        for (const char* name :
             {"TopPanel", "LevelText", "Score", "Best", "Clock", "Timebar", "HealthBack", "Pause",
              "ExtraTime", "MultiColorBooster", "RawBooster", "Energy", "TestBanner"}) {
            SceneObject* o = FindObject(name);
            ASSERT_NE(o, nullptr) << what << " " << name;
            const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(inside(r, w, h))
                << what << " " << name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        // The banner spans the width; the strip's controls stand above it.
        const Rect banner = FindObject("TestBanner")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FLOAT_EQ(banner.w, w) << what;
        const Rect pause = FindObject("Pause")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(pause.y, banner.y + banner.h) << what;
        // The board's frame, half a cell out from the outer cells, fits across.
        const Vec2 left = DrawnCentre(scene, *JewelAt(0, 4)->Owner().Child(0));
        const Vec2 right = DrawnCentre(scene, *JewelAt(6, 4)->Owner().Child(0));
        const float cell = (right.x - left.x) / 6;
        EXPECT_GE(left.x - cell, -0.5f) << what;
        EXPECT_LE(right.x + cell, w + 0.5f) << what;
        // Between the header and the strip.
        const Rect header = FindObject("TopPanel")->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 top = DrawnCentre(scene, *JewelAt(3, 8)->Owner().Child(0));
        const Vec2 bottom = DrawnCentre(scene, *JewelAt(3, 0)->Owner().Child(0));
        EXPECT_LE(top.y + cell / 2, header.y + 1) << what;
        EXPECT_GE(bottom.y - cell / 2, pause.y + pause.h / 2 - 1) << what;

        ads.RemoveBanner(1);
        // The boss stands in the shrunk header's window: 135 px of it below its top.
        const float fit = std::min(1.f, w / (0.6f * h));
        const Vec2 stand =
            Camera::Main()->WorldToScreenPoint(FindObject("Bosses")->Position()).xy();
        EXPECT_NEAR(stand.x, w / 2, 1) << what;
        EXPECT_NEAR(stand.y, h - 135 * fit * h / 800, 1.5f) << what;

        Timer::timer->Pause();
        Step(20);
        const Rect panel = Timer::timer->PauseUI->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(inside(panel, w, h)) << what << " pause panel";
        // The native-ad card beside it shrinks evenly rather than running off the sides.
        SceneObject* card = FindObject("NativeAdPanel");
        ASSERT_NE(card, nullptr) << what << ": the pause panel makes its native-ad card";
        const Rect cardRect = card->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(inside(cardRect, w, h))
            << what << " native-ad card at " << cardRect.x << " " << cardRect.w;
        EXPECT_NEAR(cardRect.w / cardRect.h, 440.f / 150.f, 0.05f) << what << " unsquashed";

        OpenMap();
        Step(kPopUpTween);
        ASSERT_TRUE(Cam().PopUp->ActiveSelf()) << what << ": a first start opens level 1's";
        EXPECT_TRUE(inside(Cam().PopUp->GetComponent<RectTransform>()->ScreenRect(), w, h))
            << what << " level pop-up";
        // The map opens with as much of the tide above level 1 as on the reference screen.
        const float unitsAboveLevel1 =
            (h - ScreenOfButton(1).y) * 2 * Camera::Main()->orthographicSize / h;
        if (referenceUnitsAboveLevel1 < 0) referenceUnitsAboveLevel1 = unitsAboveLevel1;
        EXPECT_NEAR(unitsAboveLevel1, referenceUnitsAboveLevel1, 0.05f) << what;
        for (int level : {1, 5}) {
            const Vec2 at = ScreenOfButton(level);
            EXPECT_GT(at.x - 0.4f * w / 5, 0) << what << " level " << level;
            EXPECT_LT(at.x + 0.4f * w / 5, w) << what << " level " << level;
        }
    }
}

}  // namespace
}  // namespace gt::test
