// levelgen [MAPS_DIR]: writes the level files 1.txt .. 720.txt and classic.txt. The files are
// committed and then edited like source; rerun this only to start the map over.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelGenerator.h"
#include "board/LevelRules.h"
#include "platform/core/Log.h"

namespace {

constexpr uint64_t kSeed = 20240611;

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc > 2 || (argc == 2 && std::string(argv[1]).rfind("-", 0) == 0)) {
        std::fprintf(stderr, "usage: levelgen [MAPS_DIR]  (default %s/Maps)\n",
                     GT_SOURCE_ASSETS_DIR);
        return 2;
    }
    const fs::path dir = argc == 2 ? fs::path(argv[1]) : fs::path(GT_SOURCE_ASSETS_DIR) / "Maps";
    std::error_code ec;
    fs::create_directories(dir, ec);
    gt::Log::SetQuiet(true);

    gt::LevelGenerator generator(kSeed);
    for (int n = 1; n <= gt::LevelRules::kLevelCount; ++n) {
        std::vector<std::string> problems;
        const std::string text = generator.Level(n, problems);
        if (text.empty()) {
            std::fprintf(stderr, "levelgen: no board for level %d keeps the rules; last try:\n", n);
            for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
            return 1;
        }
        if (!WriteFile(dir / gt::LevelRules::FileName(n), text)) {
            std::fprintf(stderr, "levelgen: cannot write %s\n",
                         (dir / gt::LevelRules::FileName(n)).string().c_str());
            return 1;
        }
    }
    const fs::path classic = dir / gt::LevelRules::FileName(gt::LevelRules::kClassicLevel);
    if (!WriteFile(classic, gt::LevelGenerator::Classic())) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", classic.string().c_str());
        return 1;
    }
    std::printf("levelgen: wrote %d levels and the classic board to %s\n",
                gt::LevelRules::kLevelCount, dir.string().c_str());
    return 0;
}
