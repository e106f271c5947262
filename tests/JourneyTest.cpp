// A player's journey through the menus, played by the computer: the first level won from
// the map and the map found as it was left after the program starts again; and the walk
// home after a run of losses.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "EngineFixture.h"
#include "board/GameController.h"
#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/Map.h"
#include "meta/PLayerInfo.h"
#include "meta/PlayerUtils.h"
#include "platform/device/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "play/AutoPlayer.h"
#include "play/MenuPilot.h"
#include "play/Timer.h"
#include "scenes/Scenes.h"

namespace gt::test {
namespace {

EngineConfig OnDisk(const std::string& path) {
    EngineConfig c = HeadlessConfig();
    c.storePath = path;
    return c;
}

// Steps until `done` holds, at most `limit` frames; false when it never did.
bool StepUntil(Engine& engine, const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return true;
        engine.Step();
    }
    return done();
}

std::string FaceOf(int level) {
    const SceneObject* face =
        DataLoader::Data->listmap[static_cast<size_t>(level - 1)]->Child(Map::kFace);
    return face->GetComponent<SpriteRenderer>()->sprite->name;
}

bool PopUpOpenFor(int level) {
    const CameraMovement* cam = CameraMovement::mcamera;
    return SceneManager::ActiveSceneName() == "MapScene" && cam && cam->isPopup && cam->map &&
           cam->map->Level == level;
}

class JourneyTest : public ::testing::Test {
protected:
    std::string path = (std::filesystem::path(testing::TempDir()) /
                        ("journey-" + std::to_string(getpid()) + ".db"))
                           .string();
    void SetUp() override {
        std::filesystem::remove(path);
        CameraMovement::StarPointMoveIndex = -1;
        DataLoader::MyData.clear();
        Application::ResetForTests();
    }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(JourneyTest, LevelOneWonFromTheMapIsThereWhenTheProgramStartsAgain) {
    {
        Engine engine(OnDisk(path));
        RegisterScenes();
        SceneManager::LoadScene(kFirstScene);
        AutoPlayer::Attach();
        MenuPilot* pilot = MenuPilot::Attach();
        ASSERT_TRUE(StepUntil(
            engine, [] { return PopUpOpenFor(2); }, 30000));
        EXPECT_EQ(pilot->wins, 1);
        EXPECT_EQ(Prefs::GetInt("LevelComplete"), 1);
    }
    Engine engine(OnDisk(path));
    RegisterScenes();
    SceneManager::LoadScene("MapScene");
    engine.RunFrames(40);
    EXPECT_EQ(FaceOf(1), "map_button_current");
    EXPECT_GE(DataLoader::MyData[0]->Stars, 1);
    EXPECT_FALSE(DataLoader::MyData[1]->Locked);
    const Vec3 marker = CameraMovement::mcamera->StarPoint->Position();
    const Vec3 level2 = DataLoader::Data->listmap[1]->Position();
    EXPECT_NEAR(marker.x, level2.x, 1e-3f);
    EXPECT_NEAR(marker.y, level2.y + 0.5f, 1e-3f);
    EXPECT_NEAR(Camera::Main()->Owner().Position().y, CameraMovement::kReplacedLastPos, 1e-3f);
    EXPECT_FALSE(CameraMovement::mcamera->isPopup);  // a player who has won is shown no pop-up
}

TEST_F(JourneyTest, AfterThreeLossesOfALevelThePilotGoesHomeAndBackToTheMap) {
    Engine engine(HeadlessConfig());
    RegisterScenes();
    // Three levels won: level 4 is the frontier, and no pop-up or prompt opens by itself.
    DataLoader::LoadList();
    for (int level = 2; level <= 4; ++level)
        DataLoader::MyData[static_cast<size_t>(level - 1)]->Locked = false;
    PlayerUtils().Save(DataLoader::MyData);
    Prefs::SetInt("LevelComplete", 3);
    SceneManager::LoadScene("MapScene");
    engine.Step();
    MenuPilot* pilot = MenuPilot::Attach();
    std::vector<std::string> visited;
    auto playing = [&] {
        const std::string& now = SceneManager::ActiveSceneName();
        if (visited.empty() || visited.back() != now) visited.push_back(now);
        return now == "PlayScene" && Timer::timer && !Timer::timer->HasResult() &&
               AutoPlayer::BoardSettled();
    };
    for (int round = 0; round < MenuPilot::kLossesBeforeBreak; ++round) {
        ASSERT_TRUE(StepUntil(engine, playing, 3000)) << round;
        EXPECT_EQ(PLayerInfo::MapPlayer->Level, 4);
        Timer::timer->Lost();
    }
    ASSERT_TRUE(StepUntil(
        engine, [&] { return playing() && visited.size() >= 6; }, 8000));
    const std::vector<std::string> expected{"MapScene",  "PlayScene", "MapScene",
                                            "HomeScene", "MapScene",  "PlayScene"};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(pilot->losses, 0);
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 4);
}

TEST_F(JourneyTest, ThePilotScrollsTheMapToTheFrontierLevelAndPlaysIt) {
    Engine engine(HeadlessConfig());
    RegisterScenes();
    DataLoader::LoadList();
    for (int level = 2; level <= 60; ++level)
        DataLoader::MyData[static_cast<size_t>(level - 1)]->Locked = false;
    PlayerUtils().Save(DataLoader::MyData);
    Prefs::SetInt("LevelComplete", 59);  // odd: no prompt; the map opens at its top
    SceneManager::LoadScene("MapScene");
    MenuPilot::Attach();
    ASSERT_TRUE(StepUntil(
        engine, [] { return SceneManager::ActiveSceneName() == "PlayScene"; }, 3000));
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 60);
}

// A stretch of the journey from a fresh start: the pilot never gets stuck on a screen, and
// the stored progress is always one unbroken run of open levels.
TEST_F(JourneyTest, AutoplayWalksTheJourneyLevelAfterLevel) {
    Engine engine(HeadlessConfig());
    RegisterScenes();
    SceneManager::LoadScene(kFirstScene);
    AutoPlayer::Attach();
    MenuPilot* pilot = MenuPilot::Attach();
    int64_t lastChange = 0;
    std::string scene;
    for (int frame = 0; frame < 40000; ++frame) {
        engine.Step();
        if (SceneManager::ActiveSceneName() != scene) {
            scene = SceneManager::ActiveSceneName();
            lastChange = frame;
        }
        // No screen but a level holds the player for more than a minute.
        if (scene != "PlayScene") {
            ASSERT_LT(frame - lastChange, 3600) << scene;
        }
    }
    EXPECT_GE(pilot->wins, 6);
    const int won = Prefs::GetInt("LevelComplete");
    EXPECT_GE(won, 6);
    const std::vector<PlayerRef> list = PlayerUtils().Load();
    for (int level = 1; level <= DataLoader::kLevels; ++level) {
        ASSERT_EQ(list[static_cast<size_t>(level - 1)]->Locked, level > won + 1) << level;
    }
}

}  // namespace
}  // namespace gt::test
