// The committed level files keep the level rules, and the rules do catch the faults they are
// there for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/LevelRules.h"
#include "board/LevelText.h"
#include "platform/core/Log.h"

namespace gt {
namespace {

// Refused files log error lines on purpose; keep them out of the test output.
class LevelFilesTest : public testing::Test {
protected:
    // The quiet switch belongs to the logger, not to the test object, so it outlives a test.
    // TearDown has to turn it off again, or whatever runs next in the same process would start
    // with it on.
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

// One problem per line, for failure messages; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST_F(LevelFilesTest, EveryCommittedLevelKeepsTheRules) {
    // An empty list means the folder passed. GT_SOURCE_ASSETS_DIR is wrapped in std::string so
    // that + joins text.
    const std::vector<std::string> problems =
        LevelRules::CheckFolder(std::string(GT_SOURCE_ASSETS_DIR) + "/Maps");
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
}

using Codes = std::function<int(int x, int y)>;

// A board in the house layout; a boss line is added when given.
std::string Board(const Codes& code, const std::string& bossLine = "") {
    std::string text;
    for (int y = 8; y >= 0; --y) {
        for (int x = 0; x < 7; ++x) {
            text += std::to_string(code(x, y));
            text += x < 6 ? '\t' : '\n';
        }
    }
    return text + bossLine;
}

// Full board, one layered cell in the middle: keeps every rule as an ordinary level.
int OneLayer(int x, int y) {
    return x == 3 && y == 4 ? 2 : 1;
}
// Replaces one cell of a base board. The lambda captures by value, so it holds its own copy of
// base and stays valid after With returns, even when base was the temporary made from the default
// argument.
Codes With(int cx, int cy, int code, const Codes& base = OneLayer) {
    return [=](int x, int y) { return x == cx && y == cy ? code : base(x, y); };
}

// One level text with the level number it is checked as. The number matters as much as the text: 0
// is the classic board, and 6 is a boss level that needs a boss line.
struct RuleCase {
    const char* name;
    std::string text;
    int level;
    const char* says;  // nullptr: no problem expected
};

TEST_F(LevelFilesTest, RulesCatchBrokenLevels) {
    std::string crlf = Board(OneLayer);
    // The insert pushes the line feed from at to at + 1, so the search resumes at at + 2. Resuming
    // at at + 1 would find the same line feed again and never end.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) {
        crlf.insert(at, "\r");
    }
    // Health, time and boss number, separated by tabs. The late cases change one value each:
    // health 50, time 200, boss 4.
    const std::string boss = "250\t120\t3";
    // A two-digit code is type times ten plus effect: 24 is type 2 with a lock, 25 type 2 with
    // ice, 26 the unknown effect 6. Code 15, a plain cell under ice, passes on boss level 6 but is
    // refused on ordinary level 4.
    const RuleCase cases[] = {
        {"a good ordinary level", Board(OneLayer), 4, nullptr},
        {"a good boss level", Board(With(3, 4, 15), boss), 6, nullptr},
        {"a good classic board", Board([](int, int) { return 1; }), 0, nullptr},
        {"code 10", Board(With(2, 2, 10)), 4, "code 10 is no cell code"},
        {"type above 4", Board(With(2, 2, 5)), 4, "code 5 has type 5"},
        {"plain cell with ice, ordinary", Board(With(2, 2, 15)), 4, "can never be cleared"},
        {"an effect that is neither lock nor ice", Board(With(2, 2, 26)), 4, "effect 6"},
        {"no counted cell", Board([](int, int) { return 1; }), 4, "no counted cell"},
        {"layers on the classic board", Board(OneLayer), 0, "only plain cells"},
        {"no final line feed", Board(OneLayer).substr(0, Board(OneLayer).size() - 1), 4,
         "no line feed after the ninth line"},
        {"carriage returns", crlf, 4, "carriage return"},
        {"line feed after the boss line", Board(OneLayer, boss + "\n"), 6,
         "line feed after the boss line"},
        {"boss line missing", Board(OneLayer), 6, "without its health"},
        {"a short line", Board(OneLayer).replace(0, 2, ""), 4, "line 1 has 6 fields"},
        {"a cell in no line of three", Board([](int x, int y) {
             // Holes to the right of and above the corner leave (0,0) with a run of one cell both
             // ways.
             return (x == 1 && y == 0) || (x == 0 && y == 1) ? 0 : OneLayer(x, y);
         }),
         4, "cell (0,0) [line 9, field 1] lies in no row or column of three"},
        {"two pieces", Board([](int x, int y) { return x == 3 ? 0 : (x == 1 && y == 1 ? 2 : 1); }),
         4, "not in one piece"},
        {"a lock high in its column", Board(With(2, 5, 24)), 4, "column 2 starts with 5 empty"},
        {"ice everywhere", Board([](int, int) { return 25; }), 4, "can never be broken"},
        {"locks everywhere", Board([](int, int) { return 24; }), 4, "lock on"},
        {"only the top row free",
         Board([](int x, int y) { return y == 8 ? (x == 3 ? 2 : 1) : 25; }), 4,
         "first fills leave a move"},
        {"boss health too low", Board(OneLayer, "50\t120\t3"), 6, "boss health 50"},
        {"boss time too long", Board(OneLayer, "250\t200\t3"), 6, "level time 200"},
        {"no such boss", Board(OneLayer, "250\t120\t4"), 6, "boss number 4"},
        {"level 2 not stating the game's values", Board(OneLayer, boss), 2, "level 2"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A broken text may yield several problems; one containing the wanted words is enough.
        const std::vector<std::string> problems = LevelRules::CheckText(c.text, c.level);
        if (!c.says) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
            continue;
        }
        bool found = false;
        for (const std::string& p : problems) found = found || p.find(c.says) != std::string::npos;
        EXPECT_TRUE(found) << "wanted \"" << c.says << "\", got:\n" << Joined(problems);
        // The text before the first colon must be the level's file name. The empty case is handled
        // here because the EXPECT above doesn't stop the test, and problems[0] needs an element.
        EXPECT_EQ(problems.empty() ? "" : problems[0].substr(0, problems[0].find(':')),
                  LevelRules::FileName(c.level));
    }
}

TEST_F(LevelFilesTest, FolderCheckReportsMissingAndStrayFiles) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "gt-maps";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is checked.
    std::ofstream(dir / "721.txt") << Board(OneLayer);
    const std::vector<std::string> problems = LevelRules::CheckFolder(dir.string());
    // Removed before the assertions, so a failed ASSERT leaves no folder behind.
    std::filesystem::remove_all(dir);
    // 721 missing files, the classic board and levels 1 to 720, plus the one stray. ASSERT also
    // keeps front() and back() off an empty list.
    ASSERT_EQ(problems.size(), 722u);
    EXPECT_EQ(problems.front(), "classic.txt: missing");
    EXPECT_EQ(problems.back(), "721.txt: no level uses this file");
}

}  // namespace
}  // namespace gt
