// levelgen [--difficulty D] [--retune REPORT] [MAPS_DIR]: writes the level files 1.txt ..
// 720.txt and classic.txt. The files are committed; rerun this when the generator, its
// measured curves or its trims change. --difficulty D (0..1000) makes every star level at
// one setting and every boss at full health instead: the balancer's runs on such a map give
// the curves.
//
// The trims (tools/levelgen/trims.txt, "level trim" a line) make single levels easier or
// harder than their place on the curve asks, by what the balancer measured on them.
// --retune REPORT reads a casual report of the balancer made on the current files, moves
// each level's trim toward its target and writes trims.txt before writing the levels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../balance/Target.h"
#include "LevelGenerator.h"
#include "board/LevelRules.h"
#include "platform/core/Log.h"

namespace {

// A level's rate over 8 tries is as much chance as difficulty: a retune moves the trim by
// this share of what was measured off the target (the rest is taken for chance).
constexpr double kRetuneShare = 0.6;
constexpr int kMaxTrim = gt::LevelGenerator::kMaxTrim;

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool WriteTrims(const std::filesystem::path& path, const std::map<int, int>& trims) {
    std::string text =
        "# Per-level trims of the casual win rate the level is made for, per mille (see\n"
        "# tools/levelgen/main.cpp and docs/LEVELS.md). Written by levelgen --retune.\n";
    for (const auto& [level, trim] : trims) {
        if (trim != 0) text += std::to_string(level) + " " + std::to_string(trim) + "\n";
    }
    return WriteFile(path, text);
}

// Moves every trim toward its level's target by the report's measured rate. Learning
// levels are left alone: they are meant to be won nearly always, and are.
bool Retune(const std::string& report, std::map<int, int>* trims) {
    std::ifstream in(report);
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", report.c_str());
        return false;
    }
    std::string line;
    std::getline(in, line);
    if (line.rfind("level,kind,skill,wins,runs,target,", 0) != 0) {
        std::fprintf(stderr, "levelgen: %s is not a balancer report\n", report.c_str());
        return false;
    }
    int moved = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string level, kind, skill, wins, runs;
        if (!std::getline(fields, level, ',') || !std::getline(fields, kind, ',') ||
            !std::getline(fields, skill, ',') || !std::getline(fields, wins, ',') ||
            !std::getline(fields, runs, ',')) {
            continue;
        }
        if (skill != "casual") {
            std::fprintf(stderr, "levelgen: %s is a %s report; the curve is the casual one\n",
                         report.c_str(), skill.c_str());
            return false;
        }
        if (kind == "classic") continue;
        const int n = std::atoi(level.c_str());
        const int tries = std::atoi(runs.c_str());
        if (n <= 10 || n > gt::LevelRules::kLevelCount || tries <= 0) continue;
        const double off =
            std::atoi(wins.c_str()) / static_cast<double>(tries) - gt::balance::TargetWinRate(n);
        int& trim = (*trims)[n];
        const int before = trim;
        trim = std::clamp(trim - static_cast<int>(std::lround(1000 * kRetuneShare * off)),
                          -kMaxTrim, kMaxTrim);
        moved += trim != before ? 1 : 0;
    }
    std::printf("levelgen: %d trims moved by %s\n", moved, report.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int flat = -1;
    fs::path dir = fs::path(GT_SOURCE_ASSETS_DIR) / "Maps";
    std::string retune;
    bool ok = true;
    int given = 0;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string a = argv[i];
        if (a == "--difficulty" && i + 1 < argc) {
            char* end = nullptr;
            const long d = std::strtol(argv[++i], &end, 10);
            ok = *end == '\0' && d >= 0 && d <= 1000;
            flat = static_cast<int>(d);
        } else if (a == "--retune" && i + 1 < argc) {
            retune = argv[++i];
        } else if (a.rfind("-", 0) != 0 && given++ == 0) {
            dir = a;
        } else {
            ok = false;
        }
    }
    if (!ok || (flat >= 0 && !retune.empty())) {
        std::fprintf(stderr,
                     "usage: levelgen [--difficulty 0..1000 | --retune REPORT.csv] [MAPS_DIR]  "
                     "(default %s/Maps)\n",
                     GT_SOURCE_ASSETS_DIR);
        return 2;
    }
    std::map<int, int> trims;
    const std::string trimsPath = gt::LevelGenerator::TrimsPath();
    std::string error;
    if (flat < 0 && !gt::LevelGenerator::ReadTrims(trimsPath, &trims, &error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    if (!retune.empty()) {
        if (!Retune(retune, &trims)) return 1;
        if (!WriteTrims(trimsPath, trims)) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", trimsPath.c_str());
            return 1;
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    gt::Log::SetQuiet(true);

    gt::LevelGenerator generator(gt::LevelGenerator::kMapSeed, flat);
    generator.SetTrims(trims);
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
