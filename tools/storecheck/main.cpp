// storecheck DATA_DIR: opens the game's store in a data folder as the game does and reads
// the stored progress. Prints "open N stars S" (levels unlocked, stars won) and exits 0
// when the store opens and "DATA" reads whole; 2 when the progress is damaged, 3 when the
// store itself is. The kill test runs it after every kill.
#include <cstdio>
#include <filesystem>
#include <string>

#include "meta/PlayerUtils.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: storecheck DATA_DIR\n");
        return 1;
    }
    gt::EngineConfig config;
    config.headless = true;
    config.quiet = true;
    config.storePath = (std::filesystem::path(argv[1]) / "progress.db").string();
    gt::LogCapture log;
    gt::Engine engine(config);
    if (!engine.Store().IsPersistent() || log.Contains("was damaged")) {
        for (const std::string& line : log.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
        return 3;
    }
    if (engine.Store().HasKey("DATA")) {
        const auto list = gt::PlayerUtils().Load();
        if (log.Contains("damaged")) {
            for (const std::string& line : log.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
            return 2;
        }
        int open = 0, stars = 0;
        for (const auto& record : list) {
            open += record->Locked ? 0 : 1;
            stars += record->Stars;
        }
        std::printf("open %d stars %d\n", open, stars);
    } else {
        std::printf("open 0 stars 0\n");  // nothing saved yet
    }
    return 0;
}
