// levelgen [--difficulty D] [MAPS_DIR]: writes the level files 1.txt .. 720.txt and
// classic.txt. The files are committed; rerun this when the generator or its measured
// curves change. --difficulty D (0..1000) makes every star level at one setting and every
// boss at full health instead: the balancer's runs on such a map give the curves.
#include <cstdio>
#include <cstdlib>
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
    int flat = -1;
    fs::path dir = fs::path(GT_SOURCE_ASSETS_DIR) / "Maps";
    bool ok = true;
    int given = 0;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string a = argv[i];
        if (a == "--difficulty" && i + 1 < argc) {
            char* end = nullptr;
            const long d = std::strtol(argv[++i], &end, 10);
            ok = *end == '\0' && d >= 0 && d <= 1000;
            flat = static_cast<int>(d);
        } else if (a.rfind("-", 0) != 0 && given++ == 0) {
            dir = a;
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr,
                     "usage: levelgen [--difficulty 0..1000] [MAPS_DIR]  (default %s/Maps)\n",
                     GT_SOURCE_ASSETS_DIR);
        return 2;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    gt::Log::SetQuiet(true);

    gt::LevelGenerator generator(kSeed, flat);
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
