// The level file reader: token cutting, top-row-first placement, boss values, and the one
// log line for each kind of broken file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/LevelText.h"
#include "platform/core/Log.h"

namespace gt {
namespace {

// Refused files log error lines on purpose; keep them out of the test output.
class LevelTextTest : public testing::Test {
protected:
    // Quiet mode is a static switch on Log, so TearDown must turn it off again or later suites
    // would run silenced. LogCapture still receives the lines while it is on, as the one-line
    // checks below show.
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

using CodeAt = std::function<int(int token)>;

// Every code is the single character 1. The edits that search for the first '1' and the
// two-character cut in WithoutLastToken depend on that.
int Plain(int) {
    return 1;
}
// Every token a different code, so any misplaced cell shows.
int Distinct(int token) {
    // Tokens 0 to 62 become 100 to 162, so a cell tells which token it came from: 134 is token 34,
    // the seventh code of the fifth line.
    return 100 + token;
}

// Nine lines of seven tab-separated codes, top row first.
std::string Grid(const CodeAt& code, const std::string& eol, bool finalEol = true) {
    std::string text;
    for (int line = 0; line < 9; ++line) {
        for (int x = 0; x < 7; ++x) {
            text += std::to_string(code(line * 7 + x));
            if (x < 6) text += '\t';
        }
        // With finalEol false the text ends on the digit of the last code.
        if (line < 8 || finalEol) text += eol;
    }
    return text;
}

// The boss values follow the grid's last line end directly and have no line end of their own; tail
// is for adding one, which the reader refuses.
std::string BossFile(const std::string& eol, const std::string& tail = "") {
    return Grid(Plain, eol) + "250\t120\t3" + tail;
}

// The boss flag passed in and the expected hasBossValues are separate, because an ordinary board
// may carry boss values too. The three numbers are expected to be 0 when there are none.
struct Good {
    const char* name;
    std::string text;
    bool boss;
    bool hasBossValues;
    int health, time, bossNumber;
};

TEST_F(LevelTextTest, ReadsWellFormedFiles) {
    // In the case with unread tokens the expected values are 250, 120, 3 and not 7, 7, 250, so the
    // values are taken from the end of the file, not from right behind the grid.
    const Good cases[] = {
        {"LF, final line feed", Grid(Distinct, "\n"), false, false, 0, 0, 0},
        {"LF, no final line feed", Grid(Distinct, "\n", false), false, false, 0, 0, 0},
        {"CRLF", Grid(Distinct, "\r\n"), false, false, 0, 0, 0},
        {"blanks around the digits", Grid(Distinct, " \r\n"), false, false, 0, 0, 0},
        {"boss, LF", Grid(Distinct, "\n") + "250\t120\t3", true, true, 250, 120, 3},
        {"boss, CRLF", Grid(Distinct, "\r\n") + "250\t120\t3", true, true, 250, 120, 3},
        {"boss, CR but no LF at the end", Grid(Distinct, "\r\n") + "250\t120\t3\r", true, true, 250,
         120, 3},
        {"boss, unread tokens before the values", Grid(Distinct, "\n") + "7\t7\n250\t120\t3", true,
         true, 250, 120, 3},
        {"ordinary board carrying a boss line", Grid(Distinct, "\n") + "100\t150\t1", false, true,
         100, 150, 1},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps one case's lines out of the next one's count.
        LogCapture capture;
        const std::optional<LevelText> level = ParseLevelText(c.text, "good.txt", c.boss);
        ASSERT_TRUE(level.has_value());
        EXPECT_TRUE(capture.Lines().empty());
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) ASSERT_EQ(level->map[x][y], 100 + 7 * (8 - y) + x);
        }
        EXPECT_EQ(level->map[0][8], 100);  // first line, first column: top-left cell
        EXPECT_EQ(level->map[6][0], 162);
        EXPECT_EQ(level->hasBossValues, c.hasBossValues);
        EXPECT_EQ(level->bossPower, c.health);
        EXPECT_EQ(level->timer, c.time);
        EXPECT_EQ(level->bNumber, c.bossNumber);
    }
}

TEST_F(LevelTextTest, CrLfAndLfFilesReadTheSame) {
    const auto lf = ParseLevelText(BossFile("\n"), "a.txt", true);
    const auto crlf = ParseLevelText(BossFile("\r\n"), "a.txt", true);
    // Both results are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(lf && crlf);
    EXPECT_EQ(lf->map, crlf->map);
    EXPECT_EQ(lf->tokens, crlf->tokens);
}

TEST_F(LevelTextTest, ObstacleCodesArriveUnchanged) {
    // Line 1 field 1 is (0, 8); line 9 field 7 is (6, 0).
    const std::string text =
        Grid([](int token) { return token == 0 ? 24 : (token == 62 ? 15 : 1); }, "\n");
    // The two special codes differ and sit in opposite corners, so a grid read upside down or
    // mirrored would fail.
    const auto level = ParseLevelText(text, "codes.txt", false);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->map[0][8], 24);
    EXPECT_EQ(level->map[6][0], 15);
    EXPECT_EQ(level->map[3][4], 1);
}

// The text in says is only a fragment, so the rest of the message can change without breaking a
// case.
struct Bad {
    const char* name;
    std::string text;
    bool boss;
    const char* says;  // part of the one log line
};

std::string WithoutLastToken() {
    // Without the final line feed the last two characters are a tab and a 1. With it the cut would
    // take the 1 and the line feed and leave a dangling tab.
    std::string text = Grid(Plain, "\n", false);
    return text.substr(0, text.size() - 2);  // drops "\t1": 62 codes
}

TEST_F(LevelTextTest, RefusesBrokenFilesWithOneLineNamingTheFile) {
    std::string letters = Grid(Plain, "\n");
    letters.replace(letters.find('1'), 1, "ab");
    std::string doubleTab = Grid(Plain, "\n");
    // The second tab goes right behind the first code, so field 2 is the empty one.
    doubleTab.insert(doubleTab.find('\t'), "\t");
    std::string negative = Grid(Plain, "\n");
    negative.replace(negative.find('1'), 1, "-1");
    std::string inner = Grid(Plain, "\n");
    // A blank between digits is refused, while one behind the digits is accepted in the
    // well-formed cases.
    inner.replace(inner.find('1'), 1, "1 2");

    const Bad cases[] = {
        {"a grid code missing", WithoutLastToken(), false, "has 62 grid codes"},
        {"62 codes and a final line feed", WithoutLastToken() + "\n", false, "has 62 grid codes"},
        {"letters", letters, false, "\"ab\" at line 1, field 1 is not a whole number"},
        {"a sign", negative, false, "is not a whole number"},
        {"a blank inside the number", inner, false, "is not a whole number"},
        {"two tabs in a row", doubleTab, false, "empty token at line 1, field 2"},
        {"two line feeds at the end", Grid(Plain, "\n") + "\n", false,
         "empty token at line 10, field 1"},
        {"boss board without its values", Grid(Plain, "\n"), true, "without its health"},
        {"boss board with only two values", Grid(Plain, "\n") + "250\t120", true,
         "without its health"},
        {"line feed after the boss values", BossFile("\n", "\n"), true,
         "line feed after the boss values"},
        {"CRLF after the boss values", BossFile("\r\n", "\r\n"), true,
         "line feed after the boss values"},
        {"empty text", "", false, "is empty"},
        {"only line ends", "\r\n\r\n", false, "is empty"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(ParseLevelText(c.text, "Maps/77.txt", c.boss).has_value());
        // Exactly one line is required, and the assertion also guards the index 0 used below.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].find("Maps/77.txt"), std::string::npos) << capture.Lines()[0];
        EXPECT_NE(capture.Lines()[0].find(c.says), std::string::npos) << capture.Lines()[0];
    }
}

TEST_F(LevelTextTest, BossLevelNumbers) {
    // In this table 2 and the multiples of 3 above zero are boss levels. 0 is not, although it
    // divides by 3, and 720 = 3 * 240 is.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true},    {3, true},  {4, false},
                                          {5, false}, {6, true},    {7, false}, {9, true},
                                          {0, false}, {719, false}, {720, true}};
    for (auto [n, boss] : cases) EXPECT_EQ(IsBossLevelNumber(n), boss) << n;
}

}  // namespace
}  // namespace gt
