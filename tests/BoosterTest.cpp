// Boosters on the board: the grant at level start, the buttons, and what a booster does
// to the jewel the player taps.
#include "BoardFixture.h"
#include "monetization/WatchAdBooster.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace gt::test {
namespace {

using Booster = GameController::BoosterType;

// Every test here plays level 4 on a full board of plain cells. Grants can be set up through
// PlayWith, or a booster can be put in hand by setting the availability flags after Play.
class BoosterTest : public BoardTest {
protected:
    void SetUp() override {
        // The base SetUp creates the Maps folder and puts it on the search path, so it has to run
        // before the level is written.
        BoardTest::SetUp();
        WriteLevel("4", LevelTextOf(kFullBoard));
    }
    // Waiting grants: -1 leaves the key out (a fresh install), 0 waits, 1 nothing.
    void PlayWith(int multi, int raw, int extra) {
        // Otherwise Play would set all three keys to 1 and wipe out the grants written below.
        clearBoosterGrants = false;
        const std::pair<const char*, int> keys[] = {
            {"MultiBooster", multi}, {"RawBooster", raw}, {"ExtraTime", extra}};
        for (auto [key, v] : keys) {
            if (v >= 0)
                Prefs::SetInt(key, v);
            else
                Prefs::DeleteKey(key);
        }
        Play(4);
    }
    static bool PanelShown() { return Game().boosterInstruction->ActiveSelf(); }
    // A frame runs after the press and another after the release, so that the game sees them as
    // two separate events.
    void Tap(int x, int y) {
        input.PushDown(ScreenOf(x, y));
        Step();
        input.PushUp(ScreenOf(x, y));
        Step();
    }
};

TEST_F(BoosterTest, WaitingGrantsAreHandedOutWhenPlayBegins) {
    PlayWith(1, 1, 1);
    // The clock with nothing granted, read after the same number of frames as in each case below,
    // so that a difference comes from the grant and not from the countdown.
    const int baseTime = Timer::timer->GameTime;
    struct Case {
        const char* what;
        int multi, raw, extra;
        Booster inUse;
        bool rawAvailable;
        int addedSeconds;
        int multiAfter, rawAfter, extraAfter;
    };
    // A grant that is used up has its key set to 1. With both boosters waiting, the multicolour
    // one goes into use and its key becomes 1, while the row destroyer is made available and its
    // key stays 0. A missing key counts as waiting, so a fresh install gets both boosters and 5
    // seconds.
    const Case cases[] = {
        {"multicolour", 0, 1, 1, Booster::MultiColor, false, 0, 1, 1, 1},
        {"row destroyer", 1, 0, 1, Booster::Raw, false, 0, 1, 1, 1},
        {"both: the row destroyer stays for its button", 0, 0, 1, Booster::MultiColor, true, 0, 1,
         0, 1},
        {"extra time", 1, 1, 0, Booster::None, false, 5, 1, 1, 1},
        // The booster earned on the map stays in use after the time is added.
        {"extra time with the multicolour booster", 0, 1, 0, Booster::MultiColor, false, 5, 1, 1,
         1},
        {"fresh install: all three keys missing", -1, -1, -1, Booster::MultiColor, true, 5, 1, 0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWith(c.multi, c.raw, c.extra);
        EXPECT_EQ(Game().currentBooster, c.inUse);
        EXPECT_EQ(PanelShown(), c.inUse != Booster::None);
        EXPECT_FALSE(Game().isMultiColorAvailable);
        EXPECT_EQ(Game().isRawAvailable, c.rawAvailable);
        EXPECT_EQ(Timer::timer->GameTime, baseTime + c.addedSeconds);
        EXPECT_EQ(Prefs::GetInt("MultiBooster"), c.multiAfter);
        EXPECT_EQ(Prefs::GetInt("RawBooster"), c.rawAfter);
        EXPECT_EQ(Prefs::GetInt("ExtraTime"), c.extraAfter);
    }
}

TEST_F(BoosterTest, ButtonsDoNothingWhileABoosterIsInUseAndOfferAVideoWithoutOne) {
    Play(4);
    Game().EnableMultiColor();  // none in hand: the offer for it
    EXPECT_TRUE(Timer::timer->watchAdUI->ActiveSelf());
    EXPECT_EQ(Timer::timer->watchAdBooster->whichBoosterType, 1);
    // The offer is closed here so that the last check of this test can tell whether a later button
    // press opened it again.
    Timer::timer->HideWatchVid();

    Game().isMultiColorAvailable = true;
    Game().isRawAvailable = true;
    Game().EnableRawBooster();
    EXPECT_EQ(Game().currentBooster, Booster::Raw);
    // With the row destroyer in use, none of the three buttons may replace it, spend the
    // multicolour booster in hand or open the video offer.
    Game().EnableMultiColor();
    Game().EnableExtraTimeBooster();
    Game().EnableRawBooster();
    EXPECT_EQ(Game().currentBooster, Booster::Raw);
    EXPECT_TRUE(Game().isMultiColorAvailable);
    EXPECT_FALSE(Timer::timer->watchAdUI->ActiveSelf());
}

TEST_F(BoosterTest, TheRowDestroyerClearsTheTappedRow) {
    Play(4);
    Paint(kCalm);
    Game().isRawAvailable = true;
    Game().EnableRawBooster();
    JewelObj* target = JewelAt(3, 4);
    // The jewels are collected before the tap, so the checks follow the same seven objects
    // whatever the board slots hold afterwards. The calm colouring has no line of its own that
    // could destroy them.
    std::vector<JewelObj*> row;
    for (int x = 0; x < 7; ++x) row.push_back(JewelAt(x, 4));
    Tap(3, 4);
    EXPECT_EQ(Game().currentBooster, Booster::None);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(target->IsDestroying());
    for (JewelObj* j : row) EXPECT_TRUE(j->IsDestroying());
}

TEST_F(BoosterTest, TheMulticolourBoosterTurnsTheTappedJewelIntoAMulticolourJewel) {
    Play(4);
    Paint(kCalm);
    Game().isMultiColorAvailable = true;
    Game().EnableMultiColor();
    LogCapture log;
    Tap(2, 3);
    EXPECT_EQ(Game().currentBooster, Booster::None);
    EXPECT_TRUE(log.Contains("jewel 1 name "));
    // 0.4 s is 24 frames at 60 a second, so 40 frames leave some to spare.
    Step(40);  // the new jewel comes 0.4 s later
    ASSERT_NE(JewelAt(2, 3), nullptr);
    EXPECT_EQ(JewelAt(2, 3)->jewel.JewelType, Jewel::kMultiColor);
}

TEST_F(BoosterTest, RefusedTargetsKeepTheBoosterInUse) {
    struct Case {
        const char* what;
        Booster booster;
        int type;
        int power;
    };
    const Case cases[] = {
        {"multicolour jewel, row destroyer", Booster::Raw, Jewel::kMultiColor,
         GameController::MAGIC},
        {"multicolour jewel, multicolour booster", Booster::MultiColor, Jewel::kMultiColor,
         GameController::MAGIC},
        {"row lightning, row destroyer", Booster::Raw, 2, GameController::ROW_LIGHTING},
        {"star, row destroyer", Booster::Raw, Jewel::kStar, 0},
        {"star, multicolour booster", Booster::MultiColor, Jewel::kStar, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is loaded afresh for each case, because a refused tap leaves its booster in
        // use.
        Play(4);
        Paint(kCalm);
        JewelObj* target = JewelAt(3, 4);
        // Type 2 at (3, 4) makes no line on the calm colouring: its neighbours are types 4 and 0
        // in the row, 3 and 1 in the column. Nothing but the booster could destroy the jewel.
        target->jewel.JewelType = c.type;
        target->jewel.JewelPower = c.power;
        (c.booster == Booster::Raw ? Game().isRawAvailable : Game().isMultiColorAvailable) = true;
        c.booster == Booster::Raw ? Game().EnableRawBooster() : Game().EnableMultiColor();
        LogCapture log;
        Tap(3, 4);
        EXPECT_TRUE(log.Contains("Already has multicolor candy - "));
        EXPECT_EQ(Game().currentBooster, c.booster);
        EXPECT_FALSE(target->IsDestroying());
        EXPECT_EQ(JewelAt(3, 4), target);
        EXPECT_NE(JewelAt(2, 4), nullptr);  // the row stands
    }
}

TEST_F(BoosterTest, ALostLevelSwitchesTheInstructionOff) {
    Play(4);
    Game().isMultiColorAvailable = true;
    Game().EnableMultiColor();
    ASSERT_TRUE(PanelShown());
    Timer::timer->Lost();
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace gt::test
