// The watch-video offer during play, and the pause panel's music switch.
#include "BoardFixture.h"
#include "meta/MusicController.h"
#include "monetization/AdController.h"
#include "monetization/WatchAdBooster.h"
#include "platform/core/Log.h"
#include "platform/render/ui/Button.h"
#include "platform/store/Prefs.h"

namespace gt::test {
namespace {

// Each test starts on a freshly played level 4, opens the offer through the Timer with an offer
// number, and then either hands the reward straight to AdController or clicks the panel's own
// button. Results are read back from the panel, the level clock and the game's booster flags. All
// of these are reached through static pointers, so the order of calls within a test matters: an
// offer left open holds the clock until HideWatchVid closes it.
class WatchVideoTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        WriteLevel("4", LevelTextOf(kFullBoard));
        Play(4);
    }
    // Looked up on every call and not kept, because a test may play the level again between uses.
    static Timer& Clock() { return *Timer::timer; }
    static WatchAdBooster& Offer() { return *Clock().watchAdBooster; }
    static bool PanelOpen() { return Clock().watchAdUI->ActiveSelf(); }
};

TEST_F(WatchVideoTest, OpensOnlyWhilePlayingWithNoBoosterInUse) {
    struct Case {
        const char* what;
        LevelPhase state;
        GameController::BoosterType booster;
        bool opens;
    };
    const Case cases[] = {
        {"playing", Timer::PLAYING, GameController::BoosterType::None, true},
        {"paused", Timer::PAUSE, GameController::BoosterType::None, false},
        {"won", Timer::WIN, GameController::BoosterType::None, false},
        {"lost", Timer::LOST, GameController::BoosterType::None, false},
        {"booster in use", Timer::PLAYING, GameController::BoosterType::Raw, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(4);  // each case on a fresh level: a result is final
        // The phase is reached through GameState's own calls; PLAYING needs none, since Play has
        // just started the level.
        switch (c.state) {
            case Timer::PAUSE:
                Game().GameState.Pause();
                break;
            case Timer::WIN:
                Game().GameState.Win();
                break;
            case Timer::LOST:
                Game().GameState.Lose();
                break;
            case Timer::PLAYING:
                break;
        }
        Game().currentBooster = c.booster;
        Clock().ShowWatchVideoPopup(0);
        EXPECT_EQ(PanelOpen(), c.opens);
        EXPECT_EQ(AdController::controller->isRewardAd, c.opens);
        // The blocker covers the board under the panel, and whenever the level is not played.
        EXPECT_EQ(Clock().NoSelect->ActiveSelf(), c.opens || c.state != Timer::PLAYING);
        // Closing is also called where nothing opened. It must not lift the blocker of a paused or
        // finished level: for "paused", NoSelect is active both before and after this call.
        Clock().HideWatchVid();
        EXPECT_FALSE(PanelOpen());
        EXPECT_FALSE(AdController::controller->isRewardAd);
        EXPECT_EQ(Clock().NoSelect->ActiveSelf(), c.state != Timer::PLAYING);
        // The value with no offer chosen, after a refused opening as well as a closed one; the
        // offers opened in these tests are 0, 1 and 2.
        EXPECT_EQ(Offer().whichBoosterType, 4);
    }
}

TEST_F(WatchVideoTest, ExtraTimeRewardAddsFiveSecondsAndKeepsThePanelOpen) {
    Clock().ShowWatchVideoPopup(0);
    EXPECT_EQ(Offer().MainText->text, "Current time left");
    EXPECT_EQ(Offer().DescriptionText->text, "watch ad for more time?");
    EXPECT_TRUE(Offer().TimeText->Owner().ActiveSelf());
    const int before = Clock().GameTime;
    // At 60 steps a second this is ten seconds of play, enough to show up in GameTime if the clock
    // were running.
    Step(600);  // the open panel holds the clock
    EXPECT_EQ(Clock().GameTime, before);
    AdController::controller->CheckReward(0);
    EXPECT_EQ(Clock().GameTime, before + 5);
    EXPECT_TRUE(PanelOpen());
    Step(60);  // the panel's clock catches up at the next step
    EXPECT_EQ(Clock().watchAdTimeText->text, Timer::ClockText(before + 5));
    Clock().HideWatchVid();
    // One second of steps and one more, so exactly one second comes off: before + 5 becomes before
    // + 4.
    Step(61);
    EXPECT_EQ(Clock().GameTime, before + 4);
}

TEST_F(WatchVideoTest, BoosterRewardsGrantTheBoosterAndCloseThePanel) {
    Clock().ShowWatchVideoPopup(2);
    EXPECT_EQ(Offer().MainText->text, "watch ad for Booster?");
    EXPECT_FALSE(Offer().TimeText->Owner().ActiveSelf());
    AdController::controller->CheckReward(2);
    EXPECT_TRUE(Game().isRawAvailable);
    // Checked before offer 1 is rewarded below, which sets this flag; here it shows that reward 2
    // grants its own booster alone.
    EXPECT_FALSE(Game().isMultiColorAvailable);
    EXPECT_FALSE(PanelOpen());
    Clock().ShowWatchVideoPopup(1);
    AdController::controller->CheckReward(1);
    EXPECT_TRUE(Game().isMultiColorAvailable);
    EXPECT_FALSE(PanelOpen());
    const int time = Clock().GameTime;
    AdController::controller->CheckReward(7);  // not a reward number
    EXPECT_EQ(Clock().GameTime, time);
}

TEST_F(WatchVideoTest, NoVideoShowsItsMessageAndTheNextOpeningStartsAfresh) {
    Clock().ShowWatchVideoPopup(0);
    // Must exist before the click, whose message it has to catch.
    LogCapture log;
    Button* watch = Offer().RewardDetails->GetComponentInChildren<Button>();
    ASSERT_NE(watch, nullptr);
    // With no ad loaded, the click takes the failure path: the offer's number is noted in
    // currentBooster, and the message replaces the reward details inside the open panel.
    watch->Click();
    EXPECT_TRUE(
        log.Contains("Interstitial Ad is not loaded/failed to load so directly call event "));
    EXPECT_EQ(AdController::controller->currentBooster, 0);
    EXPECT_TRUE(Offer().NoVideoAvailable->ActiveSelf());
    EXPECT_FALSE(Offer().RewardDetails->ActiveSelf());
    EXPECT_TRUE(PanelOpen());  // nothing given; the player closes it
    Clock().HideWatchVid();
    // Reopening has to swap the two parts back, or one failed video would hide the offer for the
    // rest of the level.
    Clock().ShowWatchVideoPopup(0);
    EXPECT_TRUE(Offer().RewardDetails->ActiveSelf());
    EXPECT_FALSE(Offer().NoVideoAvailable->ActiveSelf());
}

TEST_F(WatchVideoTest, PauseMusicSwitchFlipsTheSettingAndIsHeardAtOnce) {
    ASSERT_NE(MusicController::Music, nullptr);
    const AudioSource& music = *MusicController::Music->audiosource;
    EXPECT_FALSE(music.Mute());
    // No step runs between the switch and the checks, so the call itself must store the setting
    // and mute the source. The setting is inverted: 1 is silent, 0 is heard.
    Clock().Music(nullptr);
    EXPECT_EQ(Prefs::GetInt("MUSIC"), 1);
    EXPECT_TRUE(music.Mute());
    EXPECT_EQ(Clock().musicIcon->sprite->name, "icon_music_off");
    Clock().Music(nullptr);
    EXPECT_EQ(Prefs::GetInt("MUSIC"), 0);
    EXPECT_FALSE(music.Mute());
}

}  // namespace
}  // namespace gt::test
