// A recording replays frame for frame, whoever played it: the autoplay bot acts only
// through the pointer and draws from its own random stream.
#include <filesystem>

#include "EngineFixture.h"
#include "board/JewelSpawner.h"
#include "meta/PLayerInfo.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"
#include "play/AutoPlayer.h"
#include "scenes/Scenes.h"

namespace gt::test {
namespace {

struct Outcome {
    std::vector<int> board;  // jewel types by cell, -1 for none
    int score = 0;
    int moves = 0;
};

// Plays level 17 for `frames` frames: under the bot while recording to `path`, or with
// the recording as the only input.
Outcome PlayLevel17(const std::string& path, bool record, int frames) {
    EngineConfig config = HeadlessConfig();
    config.seed = 9;
    Engine engine(config);
    RegisterScenes();
    uint64_t seed = config.seed;
    if (record) {
        EXPECT_TRUE(engine.GetInput().StartRecording(path, seed));
    } else {
        EXPECT_TRUE(engine.GetInput().LoadScript(path, &seed));
        Random::Seed(seed);
    }
    PLayerInfo::MODE = PLayerInfo::ARCADE;
    PLayerInfo::MapPlayer = PLayerInfo::ArcadeRecord(17);
    SceneManager::LoadScene("PlayScene");
    AutoPlayer* bot = record ? AutoPlayer::Attach() : nullptr;
    engine.RunFrames(frames);
    Outcome out;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) {
            const JewelObj* j = JewelSpawner::JewelAt(x, y);
            out.board.push_back(j ? j->jewel.JewelType : -1);
        }
    }
    out.score = PLayerInfo::Info ? PLayerInfo::Info->Score : -1;
    out.moves = bot ? bot->movesMade : 0;
    engine.GetInput().StopRecording();
    return out;
}

TEST(ReplayTest, AnAutoplayRecordingReplaysToTheSameBoardAndScore) {
    const std::string path =
        (std::filesystem::path(testing::TempDir()) / "autoplay17.input").string();
    const Outcome played = PlayLevel17(path, true, 2000);
    ASSERT_GT(played.moves, 5) << "the bot played";
    ASSERT_GT(played.score, 0);
    const Outcome replayed = PlayLevel17(path, false, 2000);
    EXPECT_EQ(replayed.score, played.score);
    EXPECT_EQ(replayed.board, played.board);
}

}  // namespace
}  // namespace gt::test
