// Match resolution, powers, the cascade and obstacles, played on painted boards.
#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"

namespace gt::test {
namespace {

class MatchTest : public BoardTest {
protected:
    void Start(const std::vector<std::string>& level = kFullBoard,
               const std::vector<std::string>& paint = kCalm) {
        WriteLevel("4", LevelTextOf(level));
        Play(4);
        Paint(paint);
    }
    void Swap(int x1, int y1, int x2, int y2) {
        input.PushDown(ScreenOf(x1, y1));
        Step();
        input.PushMove(ScreenOf(x2, y2));
        Step();
        input.PushUp(ScreenOf(x2, y2));
    }
    // Frames run with the board checked after each: every jewel in the arrays records the
    // cell it stands in, and no cell holds a jewel whose destruction has begun.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            for (int x = 0; x < 7; ++x) {
                for (int y = 0; y < 9; ++y) {
                    JewelObj* j = JewelAt(x, y);
                    if (!j) continue;
                    ASSERT_EQ(j->jewel.JewelPosition, (Vec2{float(x), float(y)})) << "frame " << i;
                    ASSERT_FALSE(j->IsDestroying()) << x << "," << y << " frame " << i;
                    ASSERT_EQ(Spawner().JewelGrib[x][y].Get(), &j->Owner());
                }
            }
        }
    }
    static int Count(int type) {
        int n = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 9; ++y)
                n += JewelAt(x, y) && JewelAt(x, y)->jewel.JewelType == type;
        return n;
    }
    static void Freeze() { Game().drop->SetEnabled(false); }  // no cascade: watch one step
};

TEST_F(MatchTest, ThreeDestroysFourGathersIntoABombFiveIntoAMultiColourJewel) {
    struct Case {
        const char* row;  // row y = 4, the moved jewel goes from (3, 5) down to (3, 4)
        int destroyed;
        int newType, newPower;
    };
    const Case cases[] = {
        {"CAA.FBC", 3, -1, 0},
        {"CAA.AFC", 4, 0, GameController::BOOM},
        {"AAA.AFC", 5, Jewel::kMultiColor, GameController::MAGIC},
        {"AAA.AAA", 7, Jewel::kMultiColor, GameController::MAGIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> paint = kCalm;
        paint[8 - 5] = "EFBAFDE";  // the A at (3, 5) comes down
        paint[8 - 4] = c.row;
        paint[8 - 4][3] = 'D';
        Start(kFullBoard, paint);
        const int score = PLayerInfo::Info->Score;
        LogCapture log;
        Swap(3, 5, 3, 4);
        Step();
        Freeze();
        int gone = 0;
        for (int x = 0; x < 7; ++x) gone += JewelAt(x, 4) == nullptr;
        EXPECT_EQ(gone, c.destroyed);
        EXPECT_EQ(log.Contains("multi Color Booster created"), c.newType == Jewel::kMultiColor);
        EXPECT_GT(Engine::Current()->GetMixer().CountPlayed("JewelCrash"), 0);
        Run(22);
        EXPECT_EQ(JewelAt(3, 4), nullptr);  // the new jewel comes at 0.4 s
        // The first match after a quiet spell scores 10 a jewel.
        EXPECT_EQ(PLayerInfo::Info->Score, score + 10 * c.destroyed);
        Run(3);
        if (c.newType < 0) {
            EXPECT_EQ(JewelAt(3, 4), nullptr);
            continue;
        }
        ASSERT_NE(JewelAt(3, 4), nullptr);
        EXPECT_EQ(JewelAt(3, 4)->jewel.JewelType, c.newType);
        EXPECT_EQ(JewelAt(3, 4)->jewel.JewelPower, c.newPower);
        EXPECT_FALSE(JewelAt(3, 4)->GetComponent<Collider2D>()->Enabled());
        Run(12);
        EXPECT_TRUE(JewelAt(3, 4)->GetComponent<Collider2D>()->Enabled());  // touchable at 0.6 s
    }
}

TEST_F(MatchTest, LandingOnTheCornerOfAnLLeavesTheMultiColourJewelAtTheLandingCell) {
    Start(kFullBoard, {"DEFBCDE", "EFBCDEF", "FBCDEFB", "BCDEFBC", "CDEFBCD", "DEFBCDE", "EFACDEF",
                       "BCADEFB", "AAACDEF"});
    JewelAt(0, 0)->RuleChecker();
    Freeze();
    Run(26);
    ASSERT_NE(JewelAt(0, 0), nullptr);
    EXPECT_EQ(JewelAt(0, 0)->jewel.JewelType, Jewel::kMultiColor);
    EXPECT_EQ(JewelAt(2, 0), nullptr);
}

TEST_F(MatchTest, MultiColourSwapDestroysTheColourAndBlocksTouchesBriefly) {
    Start();
    JewelAt(3, 4)->jewel.JewelType = Jewel::kMultiColor;
    const int partnerType = JewelAt(3, 5)->jewel.JewelType;
    const int sameAsPartner = Count(partnerType);
    const int otherType = (partnerType + 1) % 6;
    const int others = Count(otherType);
    Swap(3, 4, 3, 5);
    Step();
    Freeze();
    EXPECT_EQ(Count(partnerType), 0);
    EXPECT_EQ(Count(Jewel::kMultiColor), 0);
    EXPECT_GT(sameAsPartner, 1);
    EXPECT_EQ(Count(otherType), others) << "only the partner's colour goes";
    EXPECT_TRUE(Timer::timer->NoSelect->ActiveSelf());
    Run(12);
    EXPECT_FALSE(Timer::timer->NoSelect->ActiveSelf());
}

TEST_F(MatchTest, TwoMultiColourJewelsSwappedHitEachCellOnce) {
    std::vector<std::string> level(9, "3 3 3 3 3 3 3");  // two layers on every cell
    Start(level);
    JewelAt(3, 4)->jewel.JewelType = Jewel::kMultiColor;
    JewelAt(3, 5)->jewel.JewelType = Jewel::kMultiColor;
    const int before = Game().CellNotEmpty;
    Swap(3, 4, 3, 5);
    Freeze();
    Run(40);
    // Each step of the swap destroys both jewels again; hit once each, their cells lose
    // one layer and none comes clear.
    EXPECT_EQ(Grid().GribCellObj[3][4]->cell.CellType, 2);
    EXPECT_EQ(Grid().GribCellObj[3][5]->cell.CellType, 2);
    EXPECT_EQ(Game().CellNotEmpty, before);
}

TEST_F(MatchTest, BombSparesTheStarAndTakesALockedJewel) {
    std::vector<std::string> level = kFullBoard;
    level[8 - 5] = "1 1 24 1 1 1 1";  // lock at (2, 5)
    Start(level);
    JewelAt(3, 4)->jewel.JewelPower = GameController::BOOM;
    JewelAt(4, 4)->jewel.JewelType = Jewel::kStar;
    JewelObj* star = JewelAt(4, 4);
    JewelAt(3, 4)->Destroy();
    Freeze();
    Run(12);
    EXPECT_EQ(JewelAt(4, 4), star);
    EXPECT_EQ(JewelAt(2, 5), nullptr);
    EXPECT_EQ(JewelAt(2, 3), nullptr);
    // The blast itself leaves obstacles alone, but the jewels it takes beside the lock hit
    // their neighbours as every destroyed jewel does, and that breaks it.
    EXPECT_EQ(Grid().GribCellObj[2][5]->cell.CellEffect, 0);
}

TEST_F(MatchTest, RowPowerFreesAnIcedJewelAndDestroysTheRest) {
    std::vector<std::string> level = kFullBoard;
    level[8 - 2] = "1 1 1 1 1 15 1";  // ice at (5, 2)
    Start(level);
    JewelAt(0, 2)->jewel.JewelPower = GameController::ROW_LIGHTING;
    JewelObj* iced = JewelAt(5, 2);
    JewelAt(0, 2)->Destroy();
    Freeze();
    Run(12);
    EXPECT_EQ(Grid().GribCellObj[5][2]->cell.CellEffect, 0);
    EXPECT_EQ(JewelAt(5, 2), iced);
    for (int x : {1, 2, 3, 4, 6}) EXPECT_EQ(JewelAt(x, 2), nullptr) << x;
}

TEST_F(MatchTest, ChainsAddALinkEveryFifthOfASecond) {
    Start();
    JewelAt(3, 4)->jewel.JewelPower = GameController::BOOM;
    JewelAt(4, 5)->jewel.JewelPower = GameController::COLLUMN_LIGHTING;
    JewelAt(3, 4)->Destroy();
    Freeze();
    Run(12);  // the bomb fires at 0.2 s
    EXPECT_EQ(JewelAt(4, 5), nullptr);
    EXPECT_NE(JewelAt(4, 0), nullptr);
    Run(12);  // the column jewel it caught fires 0.2 s later
    EXPECT_EQ(JewelAt(4, 0), nullptr);
    EXPECT_EQ(JewelAt(4, 8), nullptr);
}

TEST_F(MatchTest, TimeJewelAddsTwentyTwoSecondsOneAFrameUpTo270) {
    struct Case {
        int from;
        int after;   // GameTime once the bonus is over
        int frames;  // frames it adds for after the first
    };
    for (const Case& c : {Case{200, 222, 21}, Case{260, 270, 9}}) {
        SCOPED_TRACE(c.from);
        Start();
        Timer::timer->StopAllRoutines();  // the clock stands still: only the bonus moves the time
        Timer::timer->GameTime = c.from;
        JewelAt(3, 4)->jewel.JewelPower = GameController::TIME;
        JewelAt(3, 4)->Destroy();
        Freeze();
        Run(12);  // fires at 0.2 s, the first second at once
        EXPECT_EQ(Timer::timer->GameTime, c.from + 1);
        Run(c.frames - 1);
        EXPECT_EQ(Timer::timer->GameTime, c.after - 1);
        Run(1);
        EXPECT_EQ(Timer::timer->GameTime, c.after);
        Run(30);
        EXPECT_EQ(Timer::timer->GameTime, c.after);
    }
}

TEST_F(MatchTest, CascadeWaitsForQuietThenFallsThroughHolesButNotLocks) {
    std::vector<std::string> level = kFullBoard;
    level[8 - 3] = "1 0 1 1 1 1 1";   // hole at (1, 3)
    level[8 - 2] = "1 1 1 1 14 1 1";  // lock at (4, 2)
    Start(level);
    JewelObj* overHole = JewelAt(1, 4);
    JewelObj* overLock = JewelAt(4, 3);
    JewelAt(1, 2)->Destroy();  // empties the cell under the hole
    JewelAt(4, 2)->Destroy();  // a locked jewel taken by a power: the lock stays on its cell
    Game().dropjewel();
    Run(20);
    JewelAt(6, 8)->Destroy();  // another destruction restarts the quiet period...
    Game().dropjewel();
    Run(41);  // ...and so does its crash 0.2 s later: the pass comes 0.7 s after it
    EXPECT_EQ(JewelAt(1, 4), overHole);
    Run(1);
    EXPECT_EQ(overHole->jewel.JewelPosition, (Vec2{1, 2}));  // fell through the hole
    EXPECT_EQ(JewelAt(4, 3), overLock);                      // held above the lock
    EXPECT_EQ(JewelAt(4, 2), nullptr);                       // nothing falls into it
    EXPECT_EQ(JewelAt(4, 1), nullptr);                       // nor through it
    EXPECT_EQ(Grid().GribCellObj[4][2]->cell.CellEffect, 4);
    Run(60);
    EXPECT_EQ(overHole->Owner().LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_NE(JewelAt(6, 8), nullptr);  // refilled from above
}

TEST_F(MatchTest, RefillComesOnlyAboveTheHighestLockOfAColumn) {
    std::vector<std::string> level = kFullBoard;
    level[8 - 2] = "1 1 1 1 14 1 1";  // locks at (4, 2) and (4, 5)
    level[8 - 5] = "1 1 1 1 14 1 1";
    Start(level);
    for (int y : {6, 7, 8}) EXPECT_NE(JewelAt(4, y), nullptr);
    EXPECT_EQ(JewelAt(4, 3), nullptr);  // the first fill starts at the highest lock too
    EXPECT_EQ(JewelAt(4, 4), nullptr);
    // Not the jewel right above the lock: its destruction would break the lock.
    for (int y : {7, 8}) JewelAt(4, y)->Destroy();
    Game().dropjewel();
    Run(120);
    for (int y : {6, 7, 8}) EXPECT_NE(JewelAt(4, y), nullptr) << y;
    EXPECT_EQ(Grid().GribCellObj[4][5]->cell.CellEffect, 4);
    EXPECT_EQ(JewelAt(4, 3), nullptr);  // between the locks nothing is refilled
    EXPECT_EQ(JewelAt(4, 4), nullptr);
}

TEST_F(MatchTest, JewelThatMatchesOnLandingStaysUntouchable) {
    // The A at (3, 1) falls into (3, 0) beside A A at (1, 0), (2, 0) and is matched there.
    Start(kFullBoard, {"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA",
                       "CDEAFBC", "EAAFCDE"});
    Ref<JewelObj> faller = JewelAt(3, 1);
    JewelAt(3, 0)->Destroy();
    Game().dropjewel();
    bool matched = false;
    for (int frame = 0; frame < 90 && faller; ++frame) {
        Run(1);
        if (!faller) break;
        matched = matched || faller->IsDestroying();
        // 0.2 s after landing a fallen jewel becomes touchable again, unless it is going.
        if (matched) {
            EXPECT_FALSE(faller->GetComponent<Collider2D>()->Enabled()) << "frame " << frame;
        }
    }
    EXPECT_TRUE(matched);
    EXPECT_FALSE(faller);
}

TEST_F(MatchTest, RefillStacksNewJewelsFromRowTenAndOnlyWhilePlaying) {
    Start();
    for (int y : {6, 7, 8}) JewelAt(5, y)->Destroy();
    Game().dropjewel();
    Run(41);  // 0.5 s of quiet after the crashes at 0.2 s
    EXPECT_EQ(JewelAt(5, 8), nullptr);
    Run(1);  // the pass: drop, then at the end of the frame the refill
    ASSERT_NE(JewelAt(5, 6), nullptr);
    EXPECT_NEAR(JewelAt(5, 6)->Owner().LocalPosition().y, 10, 0.2f);
    EXPECT_NEAR(JewelAt(5, 8)->Owner().LocalPosition().y, 12, 0.2f);
    Run(60);
    EXPECT_EQ(JewelAt(5, 8)->Owner().LocalPosition(), (Vec3{5, 8, 0}));

    Game().GameState.Pause();
    JewelAt(1, 8)->Destroy();
    Game().dropjewel();
    Run(60);
    EXPECT_EQ(JewelAt(1, 8), nullptr);
}

TEST_F(MatchTest, LayersCountDownAndAFreedJewelLinesUpAtOnce) {
    std::vector<std::string> level = kFullBoard;
    level[8 - 4] = "1 1 3 1 25 1 1";  // a two-layer cell at (2, 4), a lock on a layered (4, 4)
    // Row y = 4 reads C D E A A A C: the locked A at (4, 4) keeps the line from counting.
    Start(level, {"ABCDEFA", "CDEFABC", "EFABCDE", "ABCDEFA", "CDEAAAC", "EFABCDE", "ABCDEFA",
                  "CDEFABC", "EFABCDE"});
    Freeze();
    EXPECT_EQ(Game().CellNotEmpty, 2);
    EXPECT_EQ(JewelAt(2, 4)->getListcount(), 1);
    JewelAt(2, 0)->Destroy();  // no layer there: nothing to count
    JewelAt(2, 4)->Destroy();
    EXPECT_EQ(Grid().GribCellObj[2][4]->cell.CellType, 2);
    EXPECT_EQ(Game().CellNotEmpty, 2);  // one layer left on it
    Grid().GribCellObj[4][4]->RemoveEffect();
    EXPECT_EQ(JewelAt(3, 4), nullptr);  // the freed A lined up with its neighbours at once
    EXPECT_EQ(JewelAt(4, 4), nullptr);
    EXPECT_EQ(JewelAt(5, 4), nullptr);
    EXPECT_EQ(Game().CellNotEmpty, 1);  // (4, 4) came clear under its jewel
    EXPECT_FALSE(Game().isShowStar);
}

TEST_F(MatchTest, ThunderStrikeBreaksObstaclesFirstAndDoesNothingInClassic) {
    std::vector<std::string> level = kFullBoard;
    level[0] = "15 1 1 1 1 1 2";
    Start(level);
    Game().DestroyRandom();
    EXPECT_EQ(Grid().GribCellObj[0][8]->cell.CellEffect, 0);  // the only obstacle
    EXPECT_NE(JewelAt(6, 8), nullptr);
    Game().DestroyRandom();  // no obstacle left: a layered cell with a jewel is hit
    EXPECT_EQ(JewelAt(6, 8), nullptr);

    WriteLevel("classic", LevelTextOf(level));
    Play(0);
    Game().DestroyRandom();
    EXPECT_EQ(Grid().GribCellObj[0][8]->cell.CellEffect, 5);
    EXPECT_TRUE(Game().drop->Enabled());  // it still arms the cascade
}

}  // namespace
}  // namespace gt::test
