// A player who does things at the odd moment: presses back during the start or over a
// panel, opens the offer as the level ends, keeps a jewel selected through a cascade.
// Each case once left the board open under a panel, froze a clock or swapped a jewel
// that was no longer where the board held it.
#include "BoardFixture.h"
#include "cascade/BoosterInstruction.h"
#include "cascade/SpawnController.h"
#include "meta/PlayerUtils.h"
#include "monetization/AdController.h"
#include "platform/render/ui/RectTransform.h"
#include "play/BossIdentity.h"

namespace gt::test {
namespace {

class RestlessPlayTest : public BoardTest {
protected:
    static Timer& Clock() { return *Timer::timer; }
    static bool Blocked() { return Clock().NoSelect->ActiveSelf(); }
    void Tap(int x, int y) {
        input.PushDown(ScreenOf(x, y));
        Step();
        input.PushUp(ScreenOf(x, y));
        Step();
    }
    static bool InstructionShown() { return Game().boosterInstruction->ActiveSelf(); }
    static Player Stored(int level) {
        return *PlayerUtils().Load()[static_cast<size_t>(level - 1)];
    }
    // A finger's swipe from one cell onto its neighbour; steps until the swap is asked.
    void Swipe(Vec2 from, Vec2 to) {
        input.PushDown(ScreenOf(BoardX(from), BoardY(from)));
        Step();
        input.PushMove(ScreenOf(BoardX(to), BoardY(to)));
        Step();
        input.PushUp(ScreenOf(BoardX(to), BoardY(to)));
    }
};

TEST_F(RestlessPlayTest, AnOfferOpenWhenTheLevelEndsDoesNotHoldTheNextLevelsClock) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4);
    Clock().ShowWatchVideoPopup(0);
    ASSERT_TRUE(Clock().watchAdUI->ActiveSelf());
    Clock().Win();  // the star lands while the offer is open
    Clock().Restart();
    Step(100);
    const int before = Clock().GameTime;
    Step(120);
    EXPECT_EQ(Clock().GameTime, before - 2);
    EXPECT_FALSE(AdController::controller->isRewardAd);
}

TEST_F(RestlessPlayTest, APauseDuringTheStartStandsUntilResumed) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4, 85);  // just before the start sequence lets the player in
    input.PushBack();
    Step(60);
    EXPECT_EQ(Game().GameState, Timer::PAUSE);
    EXPECT_TRUE(Clock().PauseUI->ActiveSelf());
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(Time::TimeScale(), 0);
    const int paused = Clock().GameTime;
    Step(120);
    EXPECT_EQ(Clock().GameTime, paused);

    input.PushBack();  // resuming starts the level
    Step();
    EXPECT_EQ(Game().GameState, Timer::PLAYING);
    EXPECT_FALSE(Clock().PauseUI->ActiveSelf());
    EXPECT_FALSE(Blocked());
    Step(130);
    EXPECT_LT(Clock().GameTime, paused);
}

// The first-level panel, the boss-level information and the watch-video offer hold the
// clock and cover the board until they are closed.
TEST_F(RestlessPlayTest, BackOverAPanelClosesItAndAResumeLeavesItsBoardBlocked) {
    struct Case {
        const char* what;
        int level;
        bool offer;
    };
    const Case cases[] = {
        {"first-level panel", 1, false}, {"boss information", 2, false}, {"offer", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevel(std::to_string(c.level), LevelTextOf(kFullBoard));
        Play(c.level);
        if (c.offer) Clock().ShowWatchVideoPopup(0);
        SceneObject* panel = c.level == 1   ? Game().FirstLevelPopup.Get()
                             : c.level == 2 ? EffectSpawner::effect->BossLevelPopup.Get()
                                            : Clock().watchAdUI.Get();
        ASSERT_TRUE(panel->ActiveSelf());

        // The pause control reached past the panel: resuming leaves the panel's cover.
        Clock().Pause();
        Clock().Resume();
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_TRUE(Blocked());
        const int held = Clock().GameTime;
        Step(120);
        EXPECT_EQ(Clock().GameTime, held);

        input.PushBack();  // acts on the panel, as its button does
        Step();
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_FALSE(Clock().PauseUI->ActiveSelf());
        EXPECT_EQ(Game().GameState, Timer::PLAYING);
        EXPECT_FALSE(Blocked());
    }
}

TEST_F(RestlessPlayTest, TheColourBlastReleasesOnlyItsOwnBlock) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    struct Case {
        const char* what;
        int after;  // frames after the swap
        bool win;
    };
    for (const Case& c : {Case{"back", 5, false}, Case{"win", 2, true}}) {
        SCOPED_TRACE(c.what);
        Play(4);
        Paint(kCalm);
        JewelAt(3, 4)->jewel.JewelType = Jewel::kMultiColor;
        Swipe({3, 4}, {4, 4});
        ASSERT_TRUE(Blocked()) << "the blast blocks the board";
        Step(c.after);
        if (c.win) {
            Clock().Win();
        } else {
            input.PushBack();
        }
        Step(30);
        EXPECT_EQ(Game().GameState, c.win ? Timer::WIN : Timer::PAUSE);
        EXPECT_TRUE(Blocked());
    }
}

TEST_F(RestlessPlayTest, NoReshuffleOnceTheLevelHasItsResult) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    for (const bool duringAnnouncement : {false, true}) {
        SCOPED_TRACE(duringAnnouncement ? "clock runs out during the reshuffle"
                                        : "won before the check");
        Play(4);
        Paint(kCalm);
        const Ref<JewelObj> kept = JewelAt(3, 3);
        if (!duringAnnouncement) Clock().Win();
        Game().drop->Spawn();  // a refill with nothing to fill, ending in the no-move check
        Step(31);
        if (duringAnnouncement) {
            ASSERT_TRUE(Clock().Nomove->ActiveSelf());
            Clock().TimeUp();
        }
        Step(120);
        EXPECT_TRUE(kept) << "the board was refilled under the result";
        EXPECT_FALSE(Clock().Nomove->ActiveSelf());
        EXPECT_TRUE(Blocked());
    }
}

TEST_F(RestlessPlayTest, ASelectionEndsWhenItsJewelIsDestroyedOrFalls) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4);
    Paint(kCalm);
    Game().drop->SetEnabled(false);

    // Destroyed while selected: a multicolour jewel would swap with anything.
    Ref<JewelObj> a = JewelAt(3, 3);
    a->jewel.JewelType = Jewel::kMultiColor;
    Tap(3, 3);
    ASSERT_EQ(Game().Pointer.Get(), &a->Owner());
    a->Destroy();
    input.PushDown(ScreenOf(4, 3));
    Step(2);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y)
            EXPECT_NE(JewelAt(x, y), a.Get()) << "back in the board at " << x << "," << y;
    input.PushUp(ScreenOf(4, 3));
    Step(30);

    // Falling while selected.
    Game().Pointer = nullptr;
    Ref<JewelObj> b = JewelAt(5, 6);
    Tap(5, 6);
    ASSERT_EQ(Game().Pointer.Get(), &b->Owner());
    JewelAt(5, 5)->Destroy();
    Game().dropjewel();
    for (int frame = 0; frame < 90 && !b->isMove; ++frame) Step();  // the pass lets it fall
    ASSERT_TRUE(b->isMove);
    EXPECT_FALSE(Game().Pointer);
    EXPECT_FALSE(Game().Selector->ActiveSelf());
}

// A paused game left through the pause panel's Home: the screen it lands on runs.
TEST_F(RestlessPlayTest, HomeFromThePausePanelLeavesAGameThatRuns) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    for (const auto& [level, scene] : {std::pair{4, "MapScene"}, std::pair{0, "HomeScene"}}) {
        SCOPED_TRACE(scene);
        Play(level);
        Game().HideFirstLevelPopup();  // classic stage 1 opens with the first-level panel
        input.PushBack();
        Step(30);
        ASSERT_EQ(Time::TimeScale(), 0);
        const Rect home =
            FindObject("PauseUI")->FindChild("Home")->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 centre{home.x + home.w / 2, home.y + home.h / 2};
        input.PushDown(centre);
        Step();
        input.PushUp(centre);
        Step(3);
        EXPECT_EQ(SceneManager::ActiveSceneName(), scene);
        EXPECT_EQ(Time::TimeScale(), 1);
    }
}

TEST_F(RestlessPlayTest, TheStarBesideAMulticolourJewelIsNoMove) {
    // (0, 1) is a hole, so the multicolour jewel at (0, 0) has the star as its only neighbour.
    std::vector<std::string> rows = kFullBoard;
    rows[7] = "0 1 1 1 1 1 1";
    WriteLevel("4", LevelTextOf(rows));
    Play(4);
    Paint(kCalm);
    JewelAt(0, 0)->jewel.JewelType = Jewel::kMultiColor;
    Spawner().SpawnStar({1, 0});
    Step();
    EXPECT_FALSE(Supporter::sp->HasMove()) << "the only swap there is the swap rule refuses";
}

TEST_F(RestlessPlayTest, NoThunderStrikeAfterTheWin) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4);
    Spawner().SpawnStar({3, 0});  // on the lowest cell of its column
    Game().isStar = true;
    Game().WinChecker();
    ASSERT_EQ(Game().GameState, Timer::WIN);
    Step();
    const Ref<JewelObj> corner = JewelAt(0, 0);
    Game().DestroyRandom();
    Step(30);
    EXPECT_TRUE(corner);
    EXPECT_FALSE(corner->IsDestroying());
}

// The booster's instruction lies over the top of the board: it must not stand over the
// pause panel or the end sequence, and a resume brings it back for the booster in use.
TEST_F(RestlessPlayTest, TheBoostersInstructionGivesWayToThePausePanelAndTheResult) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    enum class End { PauseAndResume, Win, Lose };
    for (const End end : {End::PauseAndResume, End::Win, End::Lose}) {
        SCOPED_TRACE(static_cast<int>(end));
        Play(4);
        Game().isMultiColorAvailable = true;
        Game().EnableMultiColor();
        ASSERT_TRUE(InstructionShown());
        if (end == End::PauseAndResume) {
            Clock().Pause();
            Step(30);
            EXPECT_FALSE(InstructionShown());
            Clock().Resume();
            Step();
            EXPECT_TRUE(InstructionShown());
            EXPECT_EQ(Game().currentBooster, GameController::BoosterType::MultiColor);
        } else {
            if (end == End::Win) Clock().Win();
            if (end == End::Lose) Clock().TimeUp();
            Step(60);
            EXPECT_FALSE(InstructionShown());
        }
    }
}

// The strip's booster controls are still under the finger while the result shows.
TEST_F(RestlessPlayTest, ABoosterPressedAfterTheResultStaysUnused) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Play(4);
        Game().isRawAvailable = true;
        if (win) {
            Clock().Win();
        } else {
            Clock().TimeUp();
        }
        Step(30);
        Game().EnableRawBooster();
        Step();
        EXPECT_EQ(Game().currentBooster, GameController::BoosterType::None);
        EXPECT_TRUE(Game().isRawAvailable);
        EXPECT_FALSE(InstructionShown());
    }
}

// The boss's stage goes with the top of the screen, as the ordinary character's sea does.
TEST_F(RestlessPlayTest, ThePauseHidesTheBossStageAndTheResumeShowsIt) {
    WriteLevel("3", LevelTextOf(kFullBoard, "120\t120\t1"));
    Play(3);
    ASSERT_TRUE(Game().isBossLevel);
    const BossIdentity* boss = EffectSpawner::effect->currentBossIdentity.Get();
    ASSERT_NE(boss, nullptr);
    auto shown = [boss] {
        int on = 0;
        for (const auto& part : {boss->TopBackground, boss->staticBackgroundObject})
            if (part && part->ActiveSelf()) on += ShownRenderers(*part);
        return on;
    };
    const int stage = shown();
    ASSERT_GT(stage, 0);
    input.PushBack();
    Step(30);
    ASSERT_EQ(Game().GameState, Timer::PAUSE);
    EXPECT_EQ(shown(), 0);
    input.PushBack();
    Step();
    EXPECT_EQ(shown(), stage);
}

// The win is stored the moment it comes: the panel opens eight seconds later, and a game
// closed meanwhile kept nothing. A back press during the sequence changes nothing.
TEST_F(RestlessPlayTest, AWinIsStoredAtOnceAndSurvivesBackDuringItsSequence) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4);  // played ahead of the map: its record is still locked
    ASSERT_TRUE(Stored(4).Locked);
    Clock().GameTime = 100;
    PLayerInfo::Info->Score = 12340;
    Clock().Win();
    Step();
    EXPECT_EQ(Prefs::GetInt("LevelComplete"), 4);
    EXPECT_FALSE(Stored(4).Locked) << "a won level shows as won on the map";
    EXPECT_EQ(Stored(4).Stars, 2);
    EXPECT_EQ(Stored(4).HightScore, 62340);
    EXPECT_FALSE(Stored(5).Locked);
    for (const int frames : {1, 90, 150, 89, 150}) {  // during the banner, the animation
        input.PushBack();
        Step(frames);
        EXPECT_EQ(Game().GameState, Timer::WIN);
        EXPECT_FALSE(Clock().PauseUI->ActiveSelf());
    }
    Step(60);
    ASSERT_TRUE(Clock().WinUI->ActiveSelf());
    EXPECT_EQ(Stored(4).Stars, 2);
    EXPECT_EQ(Stored(4).HightScore, 62340);
    EXPECT_FALSE(Stored(5).Locked);
}

// The boss's attack cracks the screen half a second after it begins: a level that ends in
// that half second shows its banner without the glass breaking over it.
TEST_F(RestlessPlayTest, NoCrackedScreenOverTheResult) {
    WriteLevel("3", LevelTextOf(kFullBoard, "120\t120\t1"));
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "boss defeated" : "time up");
        Play(3);
        const BossIdentity* boss = EffectSpawner::effect->currentBossIdentity.Get();
        ASSERT_NE(boss, nullptr);
        Step(95);  // the first attack began with the first hint, 14 frames ago
        if (win) {
            Clock().Win();
        } else {
            Clock().TimeUp();
        }
        for (int frame = 0; frame < 90; ++frame) {
            Step();
            ASSERT_FALSE(boss->CrackedGlass->ActiveSelf()) << "frame " << frame;
        }
    }
}

// The result can come while the offer is open (a cascade lands the star) or while the
// pause panel pops in (a boss hit lands): the panel closes, the end sequence runs and its
// own panel is the only one left.
TEST_F(RestlessPlayTest, TheResultClosesTheOfferAndAPausePanelStillPoppingIn) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    struct Case {
        const char* what;
        bool pause;
        bool win;
    };
    const Case cases[] = {
        {"offer, won", false, true}, {"offer, lost", false, false}, {"pause, won", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(4);
        if (c.pause) {
            Clock().Pause();
            Step(3);  // the panel pops in over 0.15 s
        } else {
            Clock().ShowWatchVideoPopup(0);
        }
        const int seconds = Clock().GameTime;
        if (c.win) {
            Clock().Win();
        } else {
            Clock().Lost();
        }
        Step();
        EXPECT_FALSE(Clock().watchAdUI->ActiveSelf());
        EXPECT_FALSE(Clock().PauseUI->ActiveSelf());
        EXPECT_FALSE(AdController::controller->isRewardAd);
        Clock().BoosterReward(0);  // a late reward adds nothing to the finished level
        Step(9 * 60);
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_TRUE((c.win ? Clock().WinUI : Clock().LoseUI)->ActiveSelf());
        EXPECT_FALSE(Clock().watchAdUI->ActiveSelf());
        EXPECT_FALSE(Clock().PauseUI->ActiveSelf());
        if (c.win) EXPECT_EQ(Clock().GameTime, seconds);
    }
}

}  // namespace
}  // namespace gt::test
