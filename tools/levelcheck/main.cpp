// levelcheck [--stats] [--show N]... [MAPS_DIR]: checks every level file against the level
// rules, one line per problem and a summary; exits 1 on any problem. --stats prints one line
// per level (cells, layers, obstacles, first fills with a move, boss values); --show draws a
// level's board.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelRules.h"
#include "board/LevelText.h"
#include "platform/core/Log.h"

namespace {

using gt::LevelRules;
using gt::LevelText;

// A file that cannot be opened gives an empty result, which PrintStats and Show skip without
// printing anything. The problem list and the exit code do not depend on this function: they come
// from CheckFolder in main.
std::optional<LevelText> ReadLevel(const std::filesystem::path& dir, int n) {
    // Binary mode hands the parser the bytes as they are on disk; text mode would turn CRLF into
    // LF on Windows.
    std::ifstream in(dir / LevelRules::FileName(n), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The level number, not the file's content, tells the parser whether to treat this as a boss
    // level.
    return gt::ParseLevelText(text.str(), LevelRules::FileName(n), gt::IsBossLevelNumber(n));
}

void PrintStats(const std::filesystem::path& dir) {
    std::printf("level kind  cells counted type4 locks ice moves/%d  boss\n",
                LevelRules::kFillTries);
    for (int n = 1; n <= LevelRules::kLevelCount; ++n) {
        std::optional<LevelText> level = ReadLevel(dir, n);
        if (!level) continue;
        int cells = 0, counted = 0, deep = 0, locks = 0, ice = 0;
        for (const auto& column : level->map) {
            for (int code : column) {
                // Code 0 is a hole and 1 a plain cell. An obstacle cell holds type * 10 + effect,
                // so even a plain cell under an obstacle is above 10 and lands in both `cells` and
                // `counted`.
                cells += code >= 1 ? 1 : 0;
                counted += code >= 2 ? 1 : 0;
                deep += LevelRules::CellType(code) == 4 ? 1 : 0;
                locks += LevelRules::CellEffect(code) == LevelRules::kLockEffect ? 1 : 0;
                ice += LevelRules::CellEffect(code) == LevelRules::kIceEffect ? 1 : 0;
            }
        }
        const int moves = LevelRules::FillsWithMove(level->map, gt::Jewel::kArcadeColours,
                                                    LevelRules::kFillTries, 1);
        std::printf("%5d %-5s %5d %7d %5d %5d %3d %8d", n,
                    gt::IsBossLevelNumber(n) ? "boss" : "star", cells, counted, deep, locks, ice,
                    moves);
        if (gt::IsBossLevelNumber(n)) {
            std::printf("  %d hp %d s #%d", level->bossPower, level->timer, level->bNumber);
        }
        std::printf("\n");
    }
}

// ". " hole, "o " plain cell, "2 " .. "4 " layers, "L"/"I" after the type for lock and ice.
void Show(const std::filesystem::path& dir, int n) {
    std::optional<LevelText> level = ReadLevel(dir, n);
    if (!level) return;
    std::printf("level %s\n", LevelRules::FileName(n).c_str());
    // Row 0 is the bottom of the board, so the rows run from the highest y down, the order in
    // which the generator writes them.
    for (int y = LevelText::kRows - 1; y >= 0; --y) {
        for (int x = 0; x < LevelText::kColumns; ++x) {
            const int code = level->map[x][y];
            const int type = LevelRules::CellType(code);
            const int effect = LevelRules::CellEffect(code);
            char mark = effect == LevelRules::kLockEffect  ? 'L'
                        : effect == LevelRules::kIceEffect ? 'I'
                                                           : ' ';
            if (code == 0) {
                std::printf(" . ");
            } else {
                // Both branches print three characters, which keeps the columns aligned: a type 3
                // cell with a lock comes out as " 3L". Adding the type to '0' works only for a
                // single digit.
                std::printf(" %c%c", type == 1 ? 'o' : static_cast<char>('0' + type), mark);
            }
        }
        std::printf("\n");
    }
    if (level->hasBossValues) {
        std::printf("boss: %d health, %d s, boss %d\n", level->bossPower, level->timer,
                    level->bNumber);
    }
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(GT_SOURCE_ASSETS_DIR) / "Maps";
    bool stats = false;
    std::vector<int> shows;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stats") {
            stats = true;
        } else if (arg == "--show" && i + 1 < argc) {
            // Taking the number here with ++i keeps it from being read as MAPS_DIR on the next
            // pass. A trailing --show with no number falls through to the usage branch.
            shows.push_back(std::atoi(argv[++i]));
        } else if (arg.rfind("-", 0) == 0) {
            std::fprintf(stderr, "usage: levelcheck [--stats] [--show N]... [MAPS_DIR]\n");
            return 2;
        } else {
            // The last directory given wins.
            dir = arg;
        }
    }
    gt::Log::SetQuiet(true);
    if (stats) PrintStats(dir);
    // Runs after all arguments are parsed, so `--show 5 DIR` draws from DIR although it comes
    // later.
    for (int n : shows) Show(dir, n);

    const std::vector<std::string> problems = LevelRules::CheckFolder(dir.string());
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    // The file count is a constant, not a tally of what the folder holds.
    std::printf("levelcheck: %d files in %s, %zu problem%s\n", LevelRules::kLevelCount + 1,
                dir.string().c_str(), problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}
