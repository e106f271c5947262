// Pointer and back key, letterboxing, touch areas, the camera, and record/replay.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace gt::test {
namespace {

// Both events are queued before the first frame runs. If one frame took both, a behaviour polling
// once per frame would see a press that is already over, so the release waits for the second
// frame, and each flag lasts a single frame.
TEST_F(EngineTest, QuickTapIsSpreadOverTwoFrames) {
    input.PushDown({100, 200});
    input.PushUp({100, 200});
    Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerUp());
    Step();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 200}));
    Step();
    EXPECT_FALSE(Input::PointerUp());
}

// Builds a left-button event as SDL would deliver it, in window pixels with y growing downwards.
// The zeroed event leaves the other fields at 0.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(EngineTest, WindowEventsAreLetterboxedAndPressesInTheBarsIgnored) {
    Screen::SetWindowSize(1000, 800);  // game view 480 x 800 centred: x from 260
    EXPECT_EQ(Screen::Viewport(), (Rect{260, 0, 480, 800}));
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 400));  // left bar
    Step();
    EXPECT_FALSE(Input::PointerDown());
    // The press in the bar started no hold, so its release must not be reported either; otherwise
    // game code would see an up without a down.
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 400));
    Step();
    EXPECT_FALSE(Input::PointerUp());

    // Window to view: x is 260 - 260 = 0, and y is flipped to count from the bottom, 800 - 799 =
    // 1.
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 260, 799));  // lower-left corner
    Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{0, 1}));
    // A press that began inside must end even when let go in the bar. Its x, 900 - 260 = 640, is
    // held to the last column, 479, while y = 800 - 0 stays 800.
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 900, 0));  // released past the edge
    Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{479, 800}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.HandleSdlEvent(key);
    Step();
    EXPECT_TRUE(Input::BackPressed());
    Step();
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(EngineTest, CameraConvertsBetweenScreenViewportAndWorld) {
    SceneObject* camObj = scene.CreateObject("Camera");
    camObj->SetLocalPosition({3, 4.5f, -10});
    auto* cam = camObj->AddComponent<Camera>();
    // The size is half the view's height: 10 units over 800 pixels is 80 pixels per unit, so 480
    // pixels show 6 units. Around (3, 4.5) the lower-left corner is (0, -0.5), and depth 10 from z
    // = -10 lands on z = 0.
    cam->orthographicSize = 5;
    ASSERT_EQ(Camera::Main(), cam);
    const Vec3 lowerLeft = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(lowerLeft.x, 0, 1e-4);
    EXPECT_NEAR(lowerLeft.y, -0.5f, 1e-4);
    EXPECT_NEAR(lowerLeft.z, 0, 1e-4);
    const Vec3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, 4.5f, 1e-4);
    const Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({123, 456, 0}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    // A fixed aspect stretches the view over the whole game view: the right edge of the
    // screen is the view's right edge.
    cam->SetAspect(0.5f);
    EXPECT_EQ(Screen::Width(), 480);
    EXPECT_EQ(Screen::Height(), 800);
    // Half the width is now 5 * 0.5 = 2.5 units instead of 3, still spread over all 480 pixels.
    EXPECT_NEAR(cam->ScreenToWorldPoint({480, 400, 0}).x, 3 + 2.5f, 1e-4);
    EXPECT_NEAR(cam->WorldToScreenPoint({3 - 2.5f, 4.5f, 0}).x, 0, 1e-3);
}

TEST_F(EngineTest, OverlapPointPicksTheFrontMostEnabledCollider) {
    // Each box spans -1 to 1 on both axes around the same spot, so which one is hit depends on
    // order alone. The order of these calls matters too, as it settles ties.
    auto makeBox = [&](const char* name, int sortOrder, float z) {
        SceneObject* o = scene.CreateObject(name);
        o->SetLocalPosition({0, 0, z});
        o->AddComponent<SpriteRenderer>()->sortingOrder = sortOrder;
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        return o;
    };
    SceneObject* low = makeBox("Low", 0, 0);
    SceneObject* near = makeBox("Near", 0, -1);
    SceneObject* later = makeBox("Later", 0, -1);
    SceneObject* top = makeBox("Top", 5, 0);
    auto hit = [](Vec2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->Owner().Name() : std::string("none");
    };
    // Sorting order outranks depth: Top wins with 5 although two others have a smaller z.
    EXPECT_EQ(hit({0.5f, 0.5f}), "Top");
    top->SetActive(false);
    // Near and Later are equal in sorting order and z, so the one created last wins. Low loses to
    // both by its larger z.
    EXPECT_EQ(hit({0.5f, 0.5f}), "Later");
    later->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(hit({0.5f, 0.5f}), "Near");
    near->SetActive(false);
    EXPECT_EQ(hit({0.5f, 0.5f}), "Low");
    EXPECT_EQ(hit({1.5f, 0}), "none");
    // Circles test the distance, under the object's scale.
    low->AddComponent<CircleCollider2D>()->radius = 0.5f;
    // The box has to be off, or at double scale it would reach 2 units out and answer for the
    // circle.
    low->GetComponent<BoxCollider2D>()->SetEnabled(false);
    low->SetLocalScale({2, 2, 1});
    // The radius is 0.5 * 2 = 1. The point (0.9, 0) is inside, while (0.8, 0.8) lies about 1.13
    // away, though a square of the same half-width would contain it.
    EXPECT_EQ(hit({0.9f, 0}), "Low");
    EXPECT_EQ(hit({0.8f, 0.8f}), "none");
}

// A behaviour whose every frame depends on the pointer and the random source, so
// any difference in replayed input or seed shows in its trace.
class Tracer : public Behaviour {
public:
    std::ostringstream trace;
    void Update() override {
        const Vec2 p = Input::PointerPosition();
        // The four flags print as digits without spaces, so 1100 means down and held, with no
        // release and no back key. One random draw per frame makes a skipped or extra frame shift
        // every later number.
        trace << Time::FrameCount() << ' ' << Input::PointerDown() << Input::PointerHeld()
              << Input::PointerUp() << Input::BackPressed() << ' ' << p.x << ',' << p.y << ' '
              << Random::Range(0, 1000) << '\n';
    }
};

TEST(ReplayTest, RecordedRunReplaysFrameForFrame) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "run.input").string();
    std::string recorded, replayed;
    {
        // Each run has its own scope because two engines may not be alive at once.
        EngineConfig c = HeadlessConfig();
        c.seed = 777;
        Engine engine(c);
        auto* tracer = engine.GetScene().CreateObject("T")->AddComponent<Tracer>();
        // Recording starts before the first frame, with the seed the engine was given, so the
        // script covers the whole run.
        ASSERT_TRUE(engine.GetInput().StartRecording(path, 777));
        engine.RunFrames(3);
        engine.GetInput().PushDown({10.5f, 20.25f});
        engine.RunFrames(2);
        for (int i = 0; i < 5; ++i) {
            engine.GetInput().PushMove({10.5f + i * 7, 20.25f + i});
            engine.Step();
        }
        engine.GetInput().PushUp({40, 30});
        engine.GetInput().PushDown({41, 31});  // a second tap right away
        engine.GetInput().PushUp({41, 31});
        engine.GetInput().PushBack();
        // The queued taps need several frames to play out. The total is 3 + 2 + 5 + 6 = 16 frames,
        // which the replay must match.
        engine.RunFrames(6);
        engine.GetInput().StopRecording();
        recorded = tracer->trace.str();
    }
    {
        EngineConfig c = HeadlessConfig();
        c.seed = 1;  // the recording's seed wins
        Engine engine(c);
        uint64_t seed = 0;
        ASSERT_TRUE(engine.GetInput().LoadScript(path, &seed));
        EXPECT_EQ(seed, 777u);
        // The engine was built with seed 1, so the recorded seed has to go in before the first
        // frame draws a number.
        Random::Seed(seed);
        auto* tracer = engine.GetScene().CreateObject("T")->AddComponent<Tracer>();
        engine.RunFrames(16);
        replayed = tracer->trace.str();
    }
    EXPECT_EQ(recorded, replayed);
    // Guards against two traces that agree merely because no input arrived.
    EXPECT_NE(recorded.find(" 1100 10.5,20.25 "), std::string::npos);  // the press is in it
}

// A press recorded in a window twice the size replays on the same spot of the view.
TEST(ReplayTest, RecordingsReplayAtAnotherWindowSize) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "big.input").string();
    {
        Engine engine(HeadlessConfig());
        Screen::SetWindowSize(960, 1600);
        ASSERT_TRUE(engine.GetInput().StartRecording(path, 5));
        engine.GetInput().PushDown({480, 1200});  // three quarters up, in the middle
        engine.Step();
        engine.GetInput().StopRecording();
    }
    Engine engine(HeadlessConfig());
    Screen::SetWindowSize(480, 800);
    uint64_t seed = 0;
    ASSERT_TRUE(engine.GetInput().LoadScript(path, &seed));
    engine.RunFrames(2);
    EXPECT_TRUE(Input::PointerHeld());
    // Half of 960 and three quarters of 1600 become 240 and 600 in the smaller window.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{240, 600}));
}

// What a frame read is on disk before the frame runs: a crash keeps the recording.
TEST(ReplayDeathTest, ARecordingSurvivesAKill) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "killed.input").string();
    // A file left by an earlier run could otherwise pass for this one's.
    std::filesystem::remove(path);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Engine engine(HeadlessConfig());
            engine.GetInput().StartRecording(path, 11);
            engine.GetInput().PushDown({100, 200});
            engine.Step();
            engine.GetInput().PushBack();
            engine.Step();
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // SIGKILL runs no destructors and flushes no stream buffers, so whatever is read here was
    // written out while the frames ran.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "gleamtide-input 2\nseed 11\n1 down 100 200\n2 back\n");
}

TEST(ReplayTest, MalformedScriptIsRefusedWithItsLine) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "bad.input").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. The unknown word stands on the fourth line, counting the header and the seed.
    std::ofstream(path) << "gleamtide-input 1\nseed 3\n5 down 1 2\n6 wiggle 1 2\n";
    Engine engine(HeadlessConfig());
    LogCapture log;
    uint64_t seed = 0;
    EXPECT_FALSE(engine.GetInput().LoadScript(path, &seed));
    EXPECT_TRUE(log.Contains("line 4"));
}

}  // namespace
}  // namespace gt::test
