// The star jewel: where it comes in, the instruction it brings, the win when it reaches
// the bottom of its column, and the bonus lightning powers.
#include <set>

#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "cascade/StarMove.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace gt::test {
namespace {

class StarGoalTest : public BoardTest {
protected:
    // The level must be written before Play loads it, and the board must exist before it is
    // painted. Tests call this again to begin afresh on a new board.
    void Start(const std::vector<std::string>& level = kFullBoard, const std::string& bossLine = "",
               int number = 4) {
        WriteLevel(std::to_string(number), LevelTextOf(level, bossLine));
        Play(number);
        Paint(kCalm);
    }
    // The star at (x, y), its flight over and its instruction closed.
    JewelObj* PlaceStar(int x, int y) {
        Spawner().SpawnStar({float(x), float(y)});
        // The loop waits for the instruction to take the game out of PLAYING. The limit of 300
        // frames keeps a star that never brings it from hanging the test.
        for (int i = 0; i < 300 && Game().GameState == Timer::PLAYING; ++i) Step();
        Spawner().StarEffect->GetComponent<StarMove>()->closeInstruction();
        // Closing the instruction lets the flight go on, and these frames give it time to end
        // before the caller touches the board.
        Step(60);
        return Game().JewelStar.Get();
    }
    // The star must exist: the reference is followed without a check, so tests assert on JewelStar
    // first.
    static Vec2 StarAt() { return Game().JewelStar->jewel.JewelPosition; }
    // Takes the jewel at (x, y) off the board and lets the board fall.
    static void Knock(int x, int y) {
        // This only begins the fall. Callers step the game afterwards to let the jewels arrive.
        JewelAt(x, y)->Destroy();
        Game().dropjewel();
    }
};

TEST_F(StarGoalTest, StarComesOnTheHighestRowThatHasCells) {
    struct Case {
        const char* what;
        std::vector<std::string> level;
        std::set<int> columns;
        int row;
    };
    // Level text runs from the top down, so index 0 is row y = 8 and index 8 is row y = 0.
    std::vector<std::string> narrowTop = kFullBoard, emptyTop = kFullBoard;
    narrowTop[0] = "0 0 1 1 1 0 0";
    emptyTop[0] = "0 0 0 0 0 0 0";
    const Case cases[] = {{"cells only in columns 2 to 4", narrowTop, {2, 3, 4}, 8},
                          {"row 8 without cells", emptyTop, {0, 1, 2, 3, 4, 5, 6}, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.level);
        std::set<int> seen;
        // ShowStar is called again on the same board with each seed, so the columns gathered
        // differ by the random draw alone.
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Random::Seed(seed);
            Game().ShowStar();
            ASSERT_TRUE(Game().JewelStar);
            EXPECT_EQ(StarAt().y, c.row);
            seen.insert(int(StarAt().x));
        }
        // std::includes needs sorted ranges, which std::set provides. A subset is enough, since
        // twelve draws may miss a column; the next check rules out a fixed one.
        EXPECT_TRUE(std::includes(c.columns.begin(), c.columns.end(), seen.begin(), seen.end()));
        EXPECT_GT(seen.size(), 1u);
    }
}

TEST_F(StarGoalTest, StarStepPlacesTheStarWithItsSound) {
    Start();
    Mixer& mixer = Engine::Current()->GetMixer();
    const int stars = mixer.CountPlayed("Star");
    // The flag is the request and isStar records that it was met. Setting it by hand runs the step
    // without having to clear the level's other goals.
    Game().isShowStar = true;
    Game().drop->ShowStar();
    EXPECT_TRUE(Game().isStar);
    EXPECT_FALSE(Game().isShowStar);
    EXPECT_EQ(mixer.CountPlayed("Star"), stars + 1);
    ASSERT_TRUE(Game().JewelStar);
    EXPECT_EQ(Game().JewelStar->Owner().Name(), "JewelStar");
    EXPECT_EQ(JewelAt(int(StarAt().x), 8), Game().JewelStar.Get());
}

TEST_F(StarGoalTest, StarReplacesAJewelWithoutScoreAndAppearsWhenItsEffectArrives) {
    Start();
    // Taken before the star comes in, this reference turns empty once the old jewel's object is
    // destroyed, which is checked a frame later.
    Ref<SceneObject> replaced(&JewelAt(3, 8)->Owner());
    Spawner().SpawnStar({3, 8});
    JewelObj* star = Game().JewelStar.Get();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(JewelAt(3, 8), star);
    // The jewel lookup and the spawner's grid of objects are separate, and both must point at the
    // star.
    EXPECT_EQ(Spawner().JewelGrib[3][8].Get(), &star->Owner());
    EXPECT_FALSE(star->Owner().Child(0)->ActiveSelf());  // hidden until the effect lands
    Step();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(PLayerInfo::Info->Score, 0);
    EXPECT_EQ(EffectSpawner::effect->ComboCount, 0);
    // With the step above this makes 105 frames, or 1.75 s at 60 frames a second, just past the
    // moment the instruction appears.
    Step(104);  // the instruction stops the flight 1.7 s in
    Spawner().StarEffect->GetComponent<StarMove>()->closeInstruction();
    Step(5);
    EXPECT_TRUE(star->Owner().Child(0)->ActiveSelf());
    EXPECT_EQ(FindObject("StarEffect"), nullptr);
}

TEST_F(StarGoalTest, InstructionPausesOnlyWhilePlaying) {
    Start();
    Spawner().SpawnStar({3, 8});
    LogCapture log;
    Step(105);  // the effect's animation asks for the instruction 1.7 s in
    EXPECT_TRUE(log.Contains("showingInstruction after after"));
    EXPECT_EQ(Game().GameState, Timer::PAUSE);
    EXPECT_EQ(Time::TimeScale(), 0);
    StarMove* move = Spawner().StarEffect->GetComponent<StarMove>();
    EXPECT_TRUE(move->Instruction->ActiveSelf());
    EXPECT_TRUE(move->NoSelect->ActiveSelf());
    input.PushBack();  // the back key closes it like its button
    Step();
    EXPECT_EQ(Game().GameState, Timer::PLAYING);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(move->Instruction->ActiveSelf());
    EXPECT_FALSE(Timer::timer->PauseUI->ActiveSelf());

    Start();
    Spawner().SpawnStar({3, 8});
    // The win comes before the flight reaches its instruction, so the request arrives when the
    // game is no longer being played.
    Game().GameState.Win();
    LogCapture later;
    Step(105);
    EXPECT_TRUE(later.Contains("showingInstruction"));
    // The shorter message is the beginning of the longer one, so both checks are needed: the
    // request was made, but it went no further and time was not stopped.
    EXPECT_FALSE(later.Contains("showingInstruction after after"));
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(StarGoalTest, StarWinsOnTheLowestCellOfItsColumn) {
    struct Case {
        const char* what;
        std::string bottomRows[2];  // rows y = 1 and y = 0
        int lowest;
    };
    const Case cases[] = {{"full column", {"1 1 1 1 1 1 1", "1 1 1 1 1 1 1"}, 0},
                          {"hole at the bottom", {"1 1 1 1 1 1 1", "1 1 1 0 1 1 1"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> level = kFullBoard;
        level[7] = c.bottomRows[0];
        level[8] = c.bottomRows[1];
        Start(level);
        // The star starts two cells above the goal. With the hole, the lowest cell is y = 1, so it
        // goes from 3 to 2 without a win and then from 2 to 1 with one.
        JewelObj* star = PlaceStar(3, c.lowest + 2);
        ASSERT_NE(star, nullptr);
        Knock(3, c.lowest + 1);  // one step down: not there yet
        Step(120);
        ASSERT_EQ(StarAt().y, c.lowest + 1);
        EXPECT_EQ(Game().GameState, Timer::PLAYING);
        // Capturing starts after the first fall, so the logged win must belong to the second.
        LogCapture log;
        Knock(3, c.lowest);
        Step(120);
        EXPECT_EQ(Game().GameState, Timer::WIN);
        EXPECT_TRUE(Game().isWin);
        EXPECT_TRUE(log.Contains("WIN"));
        EXPECT_FALSE(Game().JewelStar);  // its work done, the star goes
    }
}

TEST_F(StarGoalTest, SwapThatMovesTheStarOntoTheBottomWins) {
    Start();
    PlaceStar(3, 1);
    // Swapping the star down brings the type 0 jewel from (3, 0) up between these two, making
    // three in a row, so the swap is a matching one.
    JewelAt(2, 1)->jewel.JewelType = 0;
    JewelAt(4, 1)->jewel.JewelType = 0;
    JewelAt(3, 0)->jewel.JewelType = 0;
    // Press, drag and release each get a frame of their own, so the game sees them as separate
    // events.
    input.PushDown(ScreenOf(3, 1));
    Step();
    input.PushMove(ScreenOf(3, 0));
    Step();
    input.PushUp(ScreenOf(3, 0));
    Step(2);
    EXPECT_EQ(Game().GameState, Timer::WIN);
}

TEST_F(StarGoalTest, BonusPowerGoesToAPlainJewelWithoutPowerOffEveryEffect) {
    // Plain jewels without a power stand in column 2 and on the locked bottom row; every
    // other jewel is multicolour or already has a power.
    std::vector<std::string> level = kFullBoard;
    level[8] = "14 14 14 14 14 14 14";
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Start(level);
        for (int x = 0; x < 7; ++x) {
            // Row 0 is left out because it is the locked one. Odd columns become multicolour and
            // columns 0, 4 and 6 get a power, leaving the eight jewels of column 2 as candidates.
            for (int y = 1; y < 9; ++y) {
                if (x == 2) continue;
                if (x % 2)
                    JewelAt(x, y)->jewel.JewelType = Jewel::kMultiColor;
                else
                    JewelAt(x, y)->jewel.JewelPower = GameController::BOOM;
            }
        }
        // Seeding comes after the level is set up, so random draws made during loading do not
        // shift the choice.
        Random::Seed(seed);
        Game().isAddPower = true;
        Game().drop->BonusPower();
        EXPECT_FALSE(Game().isAddPower);
        int powered = 0;
        for (int y = 1; y < 9; ++y) {
            const int p = JewelAt(2, y)->jewel.JewelPower;
            // The comparison adds 0 or 1, so this counts jewels and not the values of their
            // powers.
            powered += p != 0;
            if (p) {
                EXPECT_TRUE(p == GameController::ROW_LIGHTING ||
                            p == GameController::COLLUMN_LIGHTING);
            }
        }
        for (int x = 0; x < 7; ++x) EXPECT_EQ(JewelAt(x, 0)->jewel.JewelPower, 0) << x;
        EXPECT_EQ(powered, 1);
    }
}

TEST_F(StarGoalTest, StarItselfCanTakeTheBonusPower) {
    Start();
    JewelObj* star = PlaceStar(3, 4);
    // Every jewel but the star gets a power, which leaves the star as the one jewel without any.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y)
            if (JewelAt(x, y) != star) JewelAt(x, y)->jewel.JewelPower = GameController::BOOM;
    bool taken = false;
    // One draw need not give the star its power, so up to ten seeds are tried and the loop ends at
    // the first that does.
    for (uint64_t seed = 1; seed <= 10 && !taken; ++seed) {
        Random::Seed(seed);
        Game().AddBonusPower();
        taken = star->jewel.JewelPower != 0;
    }
    EXPECT_TRUE(taken);
}

TEST_F(StarGoalTest, BossLevelClearedPlaysTheStarSoundButPlacesNoStar) {
    Start(kFullBoard, "100\t150\t1", 3);
    ASSERT_TRUE(Game().isBossLevel);
    Mixer& mixer = Engine::Current()->GetMixer();
    const int stars = mixer.CountPlayed("Star");
    LogCapture log;
    Game().isShowStar = true;
    Game().drop->ShowStar();
    EXPECT_TRUE(log.Contains("Boss level no need to show star"));
    // The step counts as done even though no star was placed.
    EXPECT_TRUE(Game().isStar);
    EXPECT_FALSE(Game().JewelStar);
    EXPECT_EQ(mixer.CountPlayed("Star"), stars + 1);
}

}  // namespace
}  // namespace gt::test
