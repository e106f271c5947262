// Starting a level: the level-number rules, the reader, cells, border, bad files.
#include "BoardFixture.h"
#include "platform/core/Log.h"

namespace gt::test {
namespace {

// The three values that follow the grid are boss health, level time in seconds and boss number, so
// this line asks for 250 health and 120 seconds. Boss numbers run from 1 to 3.
const std::string kBossLine = "250\t120\t2";

TEST_F(BoardTest, LevelNumberRulesDecideBossLevelsAndTime) {
    struct Case {
        int level;
        bool boss;
        int gameTime, bossHealth;
        bool firstLevelPanel;
    };
    // Levels 3, 6 and 9 take their time and health from the boss line in their file. Level 2 is a
    // boss level whose file has no such line, so it keeps the ordinary 150 seconds and 100 health.
    const Case cases[] = {
        {1, false, 150, 100, true},
        {2, true, 150, 100, false},
        {3, true, 120, 250, false},
        {4, false, 150, 100, false},
        {6, true, 120, 250, false},
        {9, true, 120, 250, false},
        // Classic keeps the level controller's own time; its stage 1 record counts as
        // level 1 for the first-level panel.
        {0, false, 270, 100, true},
    };
    for (const Case& c : cases) {
        // Level 0 is divisible by 3 as well, so the test for a positive level keeps the boss line
        // out of the classic file.
        const bool bossFile = c.level > 0 && c.level % 3 == 0;
        const std::string text = LevelTextOf(kFullBoard, bossFile ? kBossLine : "");
        WriteLevel(c.level > 0 ? std::to_string(c.level) : "classic", text);
        Play(c.level);
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(Game().isBossLevel, c.boss);
        // The countdown has taken its first second, unless a panel holds the clock.
        const bool held = c.firstLevelPanel || c.level == 2;
        // After the default 100 frames level 4 reads 149, while levels 1 and 2 still read 150
        // because an open panel holds their clock.
        EXPECT_EQ(Timer::timer->GameTime, c.gameTime - (held ? 0 : 1));
        EXPECT_EQ(Timer::timer->timerText->text, Timer::ClockText(c.gameTime - (held ? 0 : 1)));
        EXPECT_EQ(Game().bossHealth, c.bossHealth);
        EXPECT_EQ(Game().FirstLevelPopup->ActiveSelf(), c.firstLevelPanel);
        EXPECT_EQ(Timer::timer->NoSelect->ActiveSelf(), c.firstLevelPanel || c.level == 2);
        EXPECT_EQ(Game().GameState, Timer::PLAYING);
    }
}

TEST_F(BoardTest, BossValuesReadTheSameWithCrLfLineEnds) {
    std::string text = LevelTextOf(kFullBoard, kBossLine);
    std::string crlf;
    // Each of the nine rows gets a carriage return after its last code. The boss values end
    // without a line feed, so they gain none.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteLevel("3", crlf);
    Play(3);
    EXPECT_EQ(Game().bossHealth, 250);
    EXPECT_EQ(Timer::timer->GameTime, 119);  // 120, less the countdown's first second
}

TEST_F(BoardTest, FirstLineIsTheTopRowAndCodesSplitIntoTypeAndEffect) {
    std::vector<std::string> rows = kFullBoard;
    // The first text row is y = 8 and the last is y = 0, which puts code 24 at (6, 8) and the hole
    // at (6, 0). A two-digit code is type, then effect: 24 gives type 2 with effect 4, and 15
    // gives type 1 with effect 5.
    rows[0] = "2 1 1 1 1 1 24";
    rows[8] = "15 1 1 1 1 1 0";
    WriteLevel("4", LevelTextOf(rows));
    Play(4);
    const CellObj* topLeft = Grid().GribCellObj[0][8].Get();
    ASSERT_NE(topLeft, nullptr);
    EXPECT_EQ(topLeft->cell.CellType, 2);
    const CellObj* locked = Grid().GribCellObj[6][8].Get();
    EXPECT_EQ(locked->cell.CellType, 2);
    EXPECT_EQ(locked->cell.CellEffect, 4);
    EXPECT_TRUE(locked->Owner().Child(0)->ActiveSelf());  // the lock overlay shows
    const CellObj* iced = Grid().GribCellObj[0][0].Get();
    EXPECT_EQ(iced->cell.CellType, 1);
    EXPECT_EQ(iced->cell.CellEffect, 5);
    EXPECT_EQ(iced->CellCode, 15);
    EXPECT_EQ(Grid().GribCellObj[6][0].Get(), nullptr);  // a hole has no cell
    EXPECT_EQ(Game().CellNotEmpty, 3);                   // raw codes 2, 24 and 15
    EXPECT_EQ(Grid().GribCellObj[3][4]->Owner().LocalPosition(), (Vec3{3, 4, 0}));
}

TEST_F(BoardTest, BorderFollowsHolesWithInnerAndOuterCorners) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int edges, outer, inner;
    };
    std::vector<std::string> hole = kFullBoard;
    hole[4] = "1 1 1 0 1 1 1";
    std::vector<std::string> ring(9, "0 1 1 1 1 1 0");
    ring[0] = ring[8] = "0 0 0 0 0 0 0";
    // Edges are the cell sides that face a hole or the outside. A full board has 2 * (7 + 9) = 32,
    // the middle hole adds its own 4 sides, and the ring leaves 5 by 7 cells with 2 * (5 + 7) =
    // 24.
    const Case cases[] = {
        {"full", kFullBoard, 32, 4, 0},
        {"middle hole", hole, 36, 4, 4},
        {"outer ring of holes", ring, 24, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevel("4", LevelTextOf(c.rows));
        Play(4, 10);
        // CountPieces compares the start of the name, so "Border" takes in edge pieces such as
        // BorderLeft and leaves the corner pieces out.
        EXPECT_EQ(CountPieces("Border"), c.edges);
        EXPECT_EQ(CountPieces("CornerOut"), c.outer);
        EXPECT_EQ(CountPieces("CornerIn"), c.inner);
    }
    // The ring's inner board: its left edge runs along column 1, rows 1 to 7.
    int leftEdges = 0;
    for (SceneObject* p : FindObject("BorderParent")->Children()) {
        if (p->Name() == "BorderLeft") {
            EXPECT_EQ(p->LocalPosition().x, 1);
            ++leftEdges;
        }
    }
    EXPECT_EQ(leftEdges, 7);
}

TEST_F(BoardTest, HoleGetsFourInnerCornersAtItsCornerPoints) {
    std::vector<std::string> rows = kFullBoard;
    rows[4] = "1 1 1 0 1 1 1";  // hole at (3, 4)
    WriteLevel("4", LevelTextOf(rows));
    Play(4, 10);
    std::vector<Vec3> corners;
    for (SceneObject* p : FindObject("BorderParent")->Children()) {
        if (p->Name().rfind("CornerIn", 0) == 0) corners.push_back(p->LocalPosition());
    }
    // Each piece goes on the cell diagonal to the hole across its corner point.
    EXPECT_EQ(corners, (std::vector<Vec3>{{2, 3, 0}, {2, 5, 0}, {4, 3, 0}, {4, 5, 0}}));
}

TEST_F(BoardTest, CrashEffectSlotsCoverEveryPositionAndCellsGetASecondOne) {
    std::vector<std::string> rows = kFullBoard;
    rows[4] = "1 1 1 0 1 1 1";
    WriteLevel("4", LevelTextOf(rows));
    Play(4, 10);
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y)
            ASSERT_TRUE(EffectSpawner::effect->JewelCrashArray[x][y]) << x << "," << y;
    }
    // One slot for each of the 7 * 9 = 63 positions, the hole included, and a second one for each
    // of the 62 cells.
    EXPECT_EQ(FindObject("JewelCrashParent")->ChildCount(), 63 + 62);
    EXPECT_EQ(EffectSpawner::effect->JewelCrashArray[1][1]->LocalPosition(), (Vec3{1, 1, -0.2f}));
}

TEST_F(BoardTest, UnreadableLevelShowsTheLoadPanelAndBuildsNothing) {
    std::string shortGrid = LevelTextOf(kFullBoard);
    // Cutting from the last tab drops the final code together with its line feed, so the line feed
    // is put back to leave the missing code as the sole difference.
    shortGrid.erase(shortGrid.rfind('\t'));  // 62 codes
    shortGrid += "\n";
    struct Case {
        int level;
        std::string text;  // empty: no file at all
        const char* why;
    };
    std::string letters = LevelTextOf(kFullBoard);
    // Index 1 is the tab after the first code, so index 2 is the second code. The doubled tab
    // below leaves an empty field in that same place.
    letters[2] = 'x';
    std::string empty = LevelTextOf(kFullBoard);
    empty.replace(1, 1, "\t\t");
    const Case cases[] = {
        {9999, "", "Missing"},
        {4, letters, "4.txt"},
        {4, empty, "4.txt"},
        {4, shortGrid, "4.txt"},
        {3, LevelTextOf(kFullBoard), "3.txt"},  // a boss board without its values
        // Read, but not playable: the clock has run out, the boss cannot be beaten or is
        // not there, no cell to play on.
        {3, LevelTextOf(kFullBoard, "250\t0\t2"), "level time 0 s"},
        {6, LevelTextOf(kFullBoard, "0\t120\t2"), "boss health 0"},
        {9, LevelTextOf(kFullBoard, "250\t120\t7"), "boss number 7 outside 1..3"},
        {4, LevelTextOf(std::vector<std::string>(9, "0 0 0 0 0 0 0")), "the board has no cell"},
    };
    // Cases that reuse a level number overwrite the file of the case before. The log capture is
    // opened before Play, since the messages come while the scene loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (!c.text.empty()) WriteLevel(std::to_string(c.level), c.text);
        LogCapture log;
        Play(c.level);
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_TRUE(log.Contains("could not be loaded"));
        EXPECT_TRUE(Game().LoadErrorPanel->ActiveSelf());
        EXPECT_TRUE(Timer::timer->NoSelect->ActiveSelf());
        // A refused level must leave nothing half built: no cells and no jewels, with input
        // blocked behind the error panel.
        EXPECT_EQ(FindObject("GribParent")->ChildCount(), 0);
        EXPECT_EQ(FindObject("JewelParent")->ChildCount(), 0);
    }
}

TEST_F(BoardTest, CodesOutsideTheTableDoNotBreakTheBoard) {
    std::vector<std::string> rows = kFullBoard;
    // Code 10 stays whole as type 10 and is not split into type 1 with effect 0, unlike 15 in the
    // test above.
    rows[0] = "10 9 1 1 1 1 1";
    WriteLevel("4", LevelTextOf(rows));
    Play(4);
    EXPECT_EQ(Grid().GribCellObj[0][8]->cell.CellType, 10);  // read as the table says
    EXPECT_EQ(Grid().GribCellObj[1][8]->cell.CellType, 9);
    EXPECT_NE(JewelAt(0, 8), nullptr);
}

}  // namespace
}  // namespace gt::test
