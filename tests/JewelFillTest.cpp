// The first fill, colour choice, lock start rows, the move finder, and match scans.
#include "BoardFixture.h"
#include "platform/core/Random.h"

namespace gt::test {
namespace {

class FillTest : public BoardTest {
protected:
    void PlayFull(int level = 4) {
        WriteLevel(std::to_string(level), LevelTextOf(kFullBoard));
        Play(level);
    }
    // Which colours randomjewel offers for (x, y) over many draws.
    std::vector<bool> Offered(int x, int y, int draws = 400) {
        std::vector<bool> seen(7, false);
        for (int i = 0; i < draws; ++i)
            seen[static_cast<size_t>(Spawner().randomjewel(x, y))] = true;
        return seen;
    }
};

TEST_F(FillTest, RandomJewelNeverCompletesALineWithTheTwoBeforeIt) {
    PlayFull();
    Paint({"ABCDEFA", "BCDEFAB", "CDEFABC", "DEFABCD", "AADEFAB", "CDEFABC", "DEFABCD", "BBAEFAB",
           "CDEFABC"});
    EXPECT_FALSE(Offered(2, 4)[0]);  // A A at (0, 4), (1, 4)
    Paint({"ABCDEFA", "BCDEFAB", "CDEFABC", "DEFABCD", "A.DEFAB", "CDEFABC", "DEFABCD", "BBAEFAB",
           "CDEFABC"});
    EXPECT_TRUE(Offered(2, 4)[0]);  // a hole between breaks the rule
    Paint({"ABCDEFA", "BCDEFAB", "CDEFABC", "DEFABCD", "AADEFAB", "CDEFABC", "DEFABCD", "BBAAFCB",
           "CDEAABC"});
    EXPECT_FALSE(Offered(3, 2)[0]);  // A A at (3, 0), (3, 1) below
}

TEST_F(FillTest, ArcadeUsesSixColoursAndClassicSeven) {
    PlayFull();
    EXPECT_FALSE(Offered(6, 8, 600)[6]);
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) EXPECT_LT(JewelAt(x, y)->jewel.JewelType, 6);
    }
    WriteLevel("classic", LevelTextOf(kFullBoard));
    Play(0);
    EXPECT_TRUE(Offered(6, 8, 600)[6]);
}

TEST_F(FillTest, ColumnsStartAtTheirHighestLock) {
    std::vector<std::string> rows = kFullBoard;
    rows[8 - 5] = "1 24 1 1 1 1 1";  // lock at (1, 5)
    rows[8 - 2] = "1 1 1 1 14 1 1";  // locks at (4, 2) and (4, 6)
    rows[8 - 6] = "1 1 1 1 24 1 1";
    WriteLevel("4", LevelTextOf(rows));
    Play(4);
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(JewelAt(1, y) != nullptr, y >= 5) << "column 1 row " << y;
        EXPECT_EQ(JewelAt(4, y) != nullptr, y >= 6) << "column 4 row " << y;
        EXPECT_NE(JewelAt(0, y), nullptr);
    }
}

TEST_F(FillTest, FirstFillAlwaysLeavesAMoveEvenOnATightBoard) {
    // One row of four cells: most random fills of it have no move.
    std::vector<std::string> rows(9, "0 0 0 0 0 0 0");
    rows[8] = "1 1 1 1 0 0 0";
    WriteLevel("4", LevelTextOf(rows));
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Random::Seed(seed);
        Play(4);
        EXPECT_TRUE(Supporter::sp->HasMove()) << "seed " << seed;
        EXPECT_EQ(FindObject("JewelParent")->ChildCount(), 4);  // refused fills are gone
    }
}

TEST_F(FillTest, JewelsGrowInOnceTheBoardStandsExceptTheStar) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    PLayerInfo::MODE = PLayerInfo::ARCADE;
    PLayerInfo::MapPlayer = PLayerInfo::ArcadeRecord(4);
    SceneManager::LoadScene("PlayScene");
    Step(62);
    EXPECT_EQ(JewelAt(0, 0), nullptr);  // the board is still being built
    Step();  // the fill, and at the end of that frame the grow-in starts from nothing
    ASSERT_NE(JewelAt(0, 0), nullptr);
    EXPECT_EQ(JewelAt(0, 0)->Owner().Child(0)->LocalScale().x, 0);
    Step(30);
    EXPECT_FLOAT_EQ(JewelAt(0, 0)->Owner().Child(0)->LocalScale().x, 1);

    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) JewelAt(x, y)->Owner().Child(0)->SetLocalScale({0, 0, 1});
    }
    Game().JewelStar = JewelAt(3, 3);  // stands in for a star on the board
    Spawner().EnableAllJewel();
    Step(30);
    EXPECT_FLOAT_EQ(JewelAt(0, 0)->Owner().Child(0)->LocalScale().x, 1);
    EXPECT_EQ(JewelAt(3, 3)->Owner().Child(0)->LocalScale().x, 0);
}

TEST_F(FillTest, ScansStopAtGapsObstaclesAndTheCellBeingLeft) {
    std::vector<std::string> rows = kFullBoard;
    rows[8 - 2] = "1 15 1 1 1 1 1";  // ice at (1, 2)
    WriteLevel("4", LevelTextOf(rows));
    Play(4);
    Paint({"DEFABCD", "EFABCDE", "FABCDEF", "ABCDEFA", "BCDEFAB", "CDEFABC", "AAA.ABC", "BCDEFAB",
           "CDEFABC"});
    // Row y = 2: A A A at x 0..2 (the middle one iced), gap, A at 4.
    EXPECT_EQ(JewelAt(0, 2)->getListcount(), 1);  // the iced neighbour breaks the line
    EXPECT_EQ(JewelAt(1, 2)->getListcount(), 3);  // ...but not for itself
    EXPECT_EQ(JewelAt(4, 2)->getListcount(), 1);  // the gap cuts the fourth off

    // The swap check: A at (2, 0) moving right to (3, 0) never counts the cell it leaves.
    Paint({"DEFABCD", "EFABCDE", "FABCDEF", "ABCDEFA", "BCDEFAB", "CDEFABC", "BCDEFAB", "EFABCDE",
           "CAABAFD"});
    JewelObj* mover = JewelAt(2, 0);
    EXPECT_TRUE(mover->GetRow({3, 0}, 0, nullptr).empty());
    EXPECT_EQ(mover->GetRow({3, 0}, 0, mover).size(), 0u);
    EXPECT_EQ(mover->GetLeft({3, 0}, 0).size(), 0u);
    EXPECT_EQ(mover->GetRight({3, 0}, 0).size(), 1u);
}

TEST_F(FillTest, LandingOnTheCornerOfAnLTakesTheWholeShape) {
    PlayFull();
    // E at (0, 0); A at (1, 0), (2, 0), (2, 1), (2, 2); E is an A too.
    Paint({"DEFBCDE", "EFBCDEF", "FBCDEFB", "BCDEFBC", "CDEFBCD", "DEFBCDE", "EFACDEF", "BCADEFB",
           "AAACDEF"});
    JewelObj* landing = JewelAt(0, 0);
    JewelList own = landing->getList();
    EXPECT_EQ(own.size(), 3u);
    JewelObj* chosen = JewelObj::ChooseMatch(own);
    EXPECT_EQ(chosen, JewelAt(2, 0));
    EXPECT_EQ(chosen->getListcount(), 5);
    // Row right to left, the crossing jewel, then the column top to bottom.
    EXPECT_EQ(chosen->getList(), (JewelList{JewelAt(1, 0), JewelAt(0, 0), JewelAt(2, 0),
                                            JewelAt(2, 2), JewelAt(2, 1)}));
}

TEST_F(FillTest, MoveFinderReportsTheFirstMoveAndIgnoresObstacles) {
    std::vector<std::string> rows = kFullBoard;
    rows[8 - 1] = "1 1 1 1 1 1 15";  // ice at (6, 1)
    WriteLevel("4", LevelTextOf(rows));
    Play(4);
    // No move anywhere...
    Paint({"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABA",
           "EFABCDF"});
    EXPECT_FALSE(Supporter::sp->HasMove());
    EXPECT_TRUE(Supporter::sp->isNomove);
    // ...then the A on ice at (6, 1) would make a move with the A A at (4, 0), (5, 0) if
    // it took part; iced, it neither moves nor counts in a line.
    Paint({"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFBCA",
           "EFCBAAF"});
    EXPECT_FALSE(Supporter::sp->HasMove());
    // A free A at (3, 1) moving down completes the row: reported with its partner.
    Paint({"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEABCF",
           "EFCBAAD"});
    EXPECT_TRUE(Supporter::sp->HasMove());
    EXPECT_EQ(Supporter::sp->AvaiableObj[0].Get(), JewelAt(3, 1));
    EXPECT_EQ(Supporter::sp->AvaiableObj[1].Get(), JewelAt(3, 0));
    EXPECT_EQ(Supporter::sp->AvaiableMove[1], (Vec2{3, 0}));
}

TEST_F(FillTest, NeighbourOfAMultiColourJewelAlwaysHasAMove) {
    PlayFull();
    Paint({"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABC",
           "EFABCDE"});
    ASSERT_FALSE(Supporter::sp->HasMove());
    JewelAt(5, 5)->jewel.JewelType = Jewel::kMultiColor;
    EXPECT_TRUE(Supporter::sp->HasMove());
    EXPECT_EQ(Supporter::sp->AvaiableObj[1].Get(), JewelAt(5, 5));
}

}  // namespace
}  // namespace gt::test
