// The level generator: the committed map is what it makes from its trims, and a trim makes a
// level harder or easier without changing its board, which is what lets a trim measured on
// a level be moved again after the level changed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/levelgen/LevelGenerator.h"
#include "board/LevelRules.h"

namespace gt {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a level's text holds, counted: the board's cells (code 0 is a hole), and the boss line.
struct Board {
    std::string outline;  // '#' a cell, '.' a hole, row by row
    int hits = 0;         // layer hits to clear: a type-t cell takes t - 1
    int obstacles = 0;    // locks and ice
    std::vector<int> boss;
};

Board Read(const std::string& text) {
    Board b;
    std::istringstream lines(text);
    std::string line;
    for (int row = 0; row < 9 && std::getline(lines, line); ++row) {
        std::istringstream cells(line);
        int code = 0;
        while (cells >> code) {
            b.outline += code == 0 ? '.' : '#';
            const int type = code >= 10 ? code / 10 : code;
            if (type >= 2) b.hits += type - 1;
            if (code >= 10) ++b.obstacles;
        }
        b.outline += '|';
    }
    int value = 0;
    while (lines >> value) b.boss.push_back(value);
    return b;
}

// Level n of a map made with the given trims (levels are made in order: each avoids the
// outline of the one before).
std::string MakeLevel(int n, const std::map<int, int>& trims) {
    LevelGenerator generator(LevelGenerator::kMapSeed);
    generator.SetTrims(trims);
    std::string text;
    for (int level = 1; level <= n; ++level) {
        std::vector<std::string> problems;
        text = generator.Level(level, problems);
        EXPECT_FALSE(text.empty()) << "level " << level;
    }
    return text;
}

TEST(LevelGeneratorTest, TheCommittedMapIsWhatTheGeneratorMakesFromItsTrims) {
    std::map<int, int> trims;
    std::string error;
    ASSERT_TRUE(LevelGenerator::ReadTrims(LevelGenerator::TrimsPath(), &trims, &error)) << error;
    EXPECT_FALSE(trims.empty()) << "the map is tuned by trims";
    LevelGenerator generator(LevelGenerator::kMapSeed);
    generator.SetTrims(trims);
    const std::string maps = std::string(GT_SOURCE_ASSETS_DIR) + "/Maps/";
    int differing = 0;
    for (int n = 1; n <= LevelRules::kLevelCount; ++n) {
        std::vector<std::string> problems;
        const std::string text = generator.Level(n, problems);
        if (text != ReadFile(maps + LevelRules::FileName(n)) && ++differing <= 3)
            ADD_FAILURE() << LevelRules::FileName(n) << " is not the generator's: run levelgen";
    }
    EXPECT_EQ(differing, 0);
}

TEST(LevelGeneratorTest, ATrimChangesHowHardALevelIsButNotItsBoard) {
    struct Case {
        int level;
        const char* what;
    };
    // An ordinary level, a breather, a hard level and a boss, early and late in the map.
    const Case cases[] = {{47, "ordinary"},  {131, "breather"}, {250, "hard"},
                          {613, "ordinary"}, {670, "hard"},     {303, "boss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " (" + c.what + ")");
        const Board harder = Read(MakeLevel(c.level, {{c.level, -300}}));
        const Board plain = Read(MakeLevel(c.level, {}));
        const Board easier = Read(MakeLevel(c.level, {{c.level, 300}}));
        EXPECT_EQ(harder.outline, plain.outline);
        EXPECT_EQ(easier.outline, plain.outline);
        if (!plain.boss.empty()) {
            // health, time, boss: only the health follows the trim.
            ASSERT_EQ(harder.boss.size(), 3u);
            ASSERT_EQ(easier.boss.size(), 3u);
            EXPECT_GT(harder.boss[0], plain.boss[0]);
            EXPECT_GT(plain.boss[0], easier.boss[0]);
            EXPECT_EQ(harder.boss[1], plain.boss[1]);
            EXPECT_EQ(easier.boss[1], plain.boss[1]);
            EXPECT_EQ(harder.boss[2], plain.boss[2]);
            continue;
        }
        EXPECT_GE(harder.hits, plain.hits);
        EXPECT_GE(plain.hits, easier.hits);
        EXPECT_GE(harder.obstacles, plain.obstacles);
        EXPECT_GE(plain.obstacles, easier.obstacles);
        EXPECT_GT(harder.hits + harder.obstacles, easier.hits + easier.obstacles);
    }
}

TEST(LevelGeneratorTest, ATrimsFileWithABadLineIsRefusedWithTheLine) {
    const std::string path = testing::TempDir() + "/gleamtide-trims.txt";
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"# a comment\n12 -40\n\n13 500\n", true},
        {"12\n", false},
        {"12 -40 7\n", false},
        {"0 10\n", false},
        {"721 10\n", false},
        {"12 501\n", false},
        {"twelve 10\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path, std::ios::trunc) << c.text;
        std::map<int, int> trims;
        std::string error;
        EXPECT_EQ(LevelGenerator::ReadTrims(path, &trims, &error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(trims, (std::map<int, int>{{12, -40}, {13, 500}}));
        } else {
            EXPECT_NE(error.find(":"), std::string::npos) << error;
        }
    }
    std::map<int, int> none;
    std::string error;
    EXPECT_TRUE(LevelGenerator::ReadTrims(path + ".missing", &none, &error));
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace gt
