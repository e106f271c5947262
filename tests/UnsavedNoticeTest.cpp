// When this run's progress cannot reach the store's file, the first home screen says so.
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/scene/SceneManager.h"
#include "scenes/Scenes.h"

namespace gt::test {
namespace {

TEST(UnsavedNoticeTest, TheHomeScreenSaysWhenProgressCannotBeSaved) {
    // A file where the data folder should be: the store cannot be used and runs in memory.
    const auto blocker = std::filesystem::path(testing::TempDir()) / "unsaved-blocker";
    std::ofstream(blocker) << "not a folder";
    for (const bool blocked : {false, true}) {
        EngineConfig config = HeadlessConfig();
        config.storePath = blocked ? (blocker / "progress.db").string() : "";
        Engine engine(config);
        RegisterScenes();
        SceneManager::LoadScene("HomeScene");
        engine.RunFrames(2);
        EXPECT_EQ(FindObject("UnsavedNotice") != nullptr, blocked);
    }
}

}  // namespace
}  // namespace gt::test
