// A seeded monkey walks the whole game from the loading screen: taps and drags anywhere,
// the back key, focus lost and regained, the window resized. Nothing may crash, and on
// every play screen the board stays whole. Its input is recorded, so a failure replays
// (`--replay` the file the failure names). GLEAMTIDE_MONKEY_FRAMES and _SEED run it longer
// and otherwise (scripts/monkey).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneManager.h"
#include "play/Timer.h"
#include "scenes/Scenes.h"

namespace gt::test {
namespace {

class Monkey {
public:
    explicit Monkey(uint64_t seed) : rng_(seed) {}

    // Queues this frame's whim; returns what it did, for the failure message.
    const char* Act(Engine& engine) {
        Input& input = engine.GetInput();
        const int64_t now = Time::FrameCount();
        if (pausedUntil_ >= 0 && now >= pausedUntil_) {
            engine.SetPaused(false);
            pausedUntil_ = -1;
        }
        const int roll = rng_.Range(0, 1000);
        if (roll < 40) {  // a tap
            const Vec2 at = Anywhere();
            input.AddScripted(now + 1, {InputEvent::Kind::Down, at});
            input.AddScripted(now + 1 + rng_.Range(1, 8), {InputEvent::Kind::Up, at});
            return "tap";
        }
        if (roll < 55) {  // a drag, as over the board or along the map
            const Vec2 from = Anywhere(), to = Anywhere();
            const int steps = rng_.Range(2, 12);
            input.AddScripted(now + 1, {InputEvent::Kind::Down, from});
            for (int i = 1; i <= steps; ++i) {
                input.AddScripted(now + 1 + i,
                                  {InputEvent::Kind::Move, Vec2::Lerp(from, to, float(i) / steps)});
            }
            input.AddScripted(now + 2 + steps, {InputEvent::Kind::Up, to});
            return "drag";
        }
        if (roll < 59) {
            input.PushBack();
            return "back";
        }
        if (roll < 60 && pausedUntil_ < 0) {  // the app loses focus for a moment
            engine.SetPaused(true);
            pausedUntil_ = now + rng_.Range(1, 90);
            return "focus lost";
        }
        if (roll < 61) {
            Screen::SetWindowSize(rng_.Range(240, 1200), rng_.Range(400, 1600));
            return "resize";
        }
        return "wait";
    }

private:
    Vec2 Anywhere() {
        return {rng_.Range(0.0f, static_cast<float>(Screen::Width() - 1)),
                rng_.Range(0.0f, static_cast<float>(Screen::Height() - 1))};
    }

    RandomStream rng_;
    int64_t pausedUntil_ = -1;
};

std::string BoardFault() {
    const JewelSpawner* s = JewelSpawner::spawn;
    if (!s || !GribManager::cell || !GameController::action) return "";
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            const JewelObj* j = s->JewelGribScript[x][y].Get();
            if (!j) continue;
            if (j->jewel.JewelPosition != Vec2{float(x), float(y)} || j->IsDestroying() ||
                !GribManager::CellAt(x, y) || s->JewelGrib[x][y].Get() != &j->Owner()) {
                return "the board arrays disagree at " + std::to_string(x) + "," +
                       std::to_string(y);
            }
        }
    }
    const GameController& game = *GameController::action;
    if (Timer::timer && Timer::timer->NoSelect &&
        Timer::timer->NoSelect->ActiveSelf() == game.GameState.BoardTakesInput()) {
        return "the blocker disagrees with the board-input rule";
    }
    return "";
}

TEST(MonkeyTest, AMonkeyWalksTheWholeGame) {
    const char* env = std::getenv("GLEAMTIDE_MONKEY_FRAMES");
    const int frames = env ? std::atoi(env) : 20000;
    const char* seedEnv = std::getenv("GLEAMTIDE_MONKEY_SEED");
    const uint64_t seed = seedEnv ? std::strtoull(seedEnv, nullptr, 10) : 20261225;
    const std::string recording =
        (std::filesystem::path(testing::TempDir()) / "monkey.input").string();
    Engine engine(HeadlessConfig());
    RegisterScenes();
    ASSERT_TRUE(engine.GetInput().StartRecording(recording, HeadlessConfig().seed));
    SceneManager::LoadScene("LoadingScene");
    Monkey monkey(seed);
    int plays = 0;
    std::string lastScene;
    for (int frame = 0; frame < frames; ++frame) {
        const char* whim = monkey.Act(engine);
        engine.Step();
        // Quitting from the home screen ends a phone's run; the monkey starts it again.
        if (engine.QuitRequested()) {
            engine.ClearQuitRequest();
            SceneManager::LoadScene("LoadingScene");
        }
        const std::string& scene = SceneManager::ActiveSceneName();
        if (scene == "PlayScene" && lastScene != "PlayScene") ++plays;
        lastScene = scene;
        if (scene == "PlayScene") {
            ASSERT_EQ(BoardFault(), "")
                << "frame " << frame << " after a " << whim << "; replay " << recording;
        }
    }
    engine.GetInput().StopRecording();
    EXPECT_GT(plays, 0) << "the monkey never reached a level";
    std::printf("monkey: seed %llu, %d frames, %d levels played\n",
                static_cast<unsigned long long>(seed), frames, plays);
}

}  // namespace
}  // namespace gt::test
