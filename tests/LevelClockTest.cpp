// The level's clock and pausing, and the score, combo and energy counters.
#include "BoardFixture.h"
#include "meta/ButtonActionController.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace gt::test {
namespace {

class LevelClockTest : public BoardTest {
protected:
    void PlayFull(int level, int frames = 100) {
        WriteLevel(level > 0 ? std::to_string(level) : "classic", LevelTextOf(kFullBoard));
        Play(level, frames);
    }
    static Timer& Clock() { return *Timer::timer; }
    static std::string Shown() { return Clock().timerText->text; }
};

TEST_F(LevelClockTest, ClockTextIsMinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {
        {149, "2:29"}, {65, "1:05"}, {600, "10:00"}, {5, "0:05"}, {0, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Timer::ClockText(seconds), text);
}

TEST_F(LevelClockTest, OrdinaryLevelIsLostAfter150SecondsOfPlay) {
    PlayFull(4, 91);  // the countdown starts 1.5 s into the scene
    EXPECT_EQ(Shown(), "2:29");
    Step(149 * 60);
    EXPECT_EQ(Shown(), "0:00");
    EXPECT_EQ(Game().GameState, Timer::PLAYING);
    LogCapture log;
    Step(60);
    EXPECT_EQ(Game().GameState, Timer::LOST);
    EXPECT_TRUE(log.Contains("GameOver! Coroutine"));
    EXPECT_FALSE(Clock().timerText->Owner().ActiveSelf());
    EXPECT_TRUE(Clock().NoSelect->ActiveSelf());
}

TEST_F(LevelClockTest, FirstLevelPanelHoldsTheClockUntilItIsClosed) {
    PlayFull(1, 100);
    Step(300);
    EXPECT_EQ(Clock().GameTime, 150);
    Game().HideFirstLevelPopup();
    Step(61);
    EXPECT_EQ(Clock().GameTime, 149);
}

TEST_F(LevelClockTest, BackKeyPausesAndResumesWithAClickEitherWay) {
    PlayFull(4);
    Mixer& mixer = Engine::Current()->GetMixer();
    const int clicks = mixer.CountPlayed("Click");
    input.PushBack();
    Step();
    EXPECT_EQ(Game().GameState, Timer::PAUSE);
    EXPECT_TRUE(Clock().PauseUI->ActiveSelf());
    Step(30);  // the panel pops up, then the game's time stands still
    EXPECT_EQ(Time::TimeScale(), 0);
    const int timeLeft = Clock().GameTime;
    Step(600);
    EXPECT_EQ(Clock().GameTime, timeLeft);
    input.PushBack();
    Step();
    EXPECT_EQ(Game().GameState, Timer::PLAYING);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Clock().PauseUI->ActiveSelf());
    Game().GameState.Win();
    Clock().Pause();  // nothing happens once the level is over, but it still clicks
    EXPECT_EQ(Game().GameState, Timer::WIN);
    EXPECT_EQ(mixer.CountPlayed("Click"), clicks + 3);
}

TEST_F(LevelClockTest, TimeRunningOutJustAsTheGamePausesLosesOnResume) {
    PlayFull(4);
    LogCapture log;
    Clock().GameTime = 1;
    for (int i = 0; i < 60 && Clock().GameTime > 0; ++i) Step();  // the last second goes
    ASSERT_EQ(Clock().GameTime, 0);
    Step(59);
    Clock().Pause();  // paused, but the panel has not stopped the time yet
    Step(1);          // the next step finds no time left while paused
    EXPECT_TRUE(log.Contains("GameOver! Coroutine"));
    Step(60);
    EXPECT_EQ(Game().GameState, Timer::PAUSE);
    Clock().Resume();
    Step();
    EXPECT_EQ(Game().GameState, Timer::LOST);
}

TEST_F(LevelClockTest, NoPointsOutsidePlayAndTheEnergyBarCounts) {
    PlayFull(4);
    EffectSpawner& fx = *EffectSpawner::effect;
    Game().GameState.Pause();
    fx.ScoreInc({0, 0, 0});
    EXPECT_EQ(PLayerInfo::Info->Score, 0);
    Game().GameState.Resume();
    fx.ScoreInc({0, 0, 0});
    EXPECT_EQ(PLayerInfo::Info->Score, 10);
    for (int i = 0; i < 19; ++i) fx.BonusEffect();  // 21 scored jewels with the two above
    float fullest = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        fullest = std::max(fullest, fx.Energy->fillAmount);
    }
    EXPECT_FLOAT_EQ(fullest, 1);  // an ordinary level: the bar fills, then empties at its next step
    EXPECT_EQ(fx.Energy->fillAmount, 0);
    EXPECT_EQ(fx.ThunderCount, 21);
    for (int i = 0; i < 11; ++i) fx.BonusEffect();
    EXPECT_TRUE(Game().isAddPower);
    EXPECT_EQ(fx.PowerCount, 0);

    WriteLevel("3", LevelTextOf(kFullBoard, "250\t120\t2"));
    Play(3);
    for (int i = 0; i < 21; ++i) EffectSpawner::effect->BonusEffect();
    EXPECT_EQ(EffectSpawner::effect->ThunderCount, 0);  // a boss level: the bar fires and empties
    EXPECT_EQ(EffectSpawner::effect->Energy->fillAmount, 0);
}

TEST_F(LevelClockTest, ComboRaisesPointsWhileMatchesFollowClosely) {
    PlayFull(4);
    EffectSpawner& fx = *EffectSpawner::effect;
    fx.ComBoInc();
    Step();  // a group counted after a quiet spell is wiped at the next frame
    fx.ScoreInc({0, 0, 0});
    fx.ContinueCombo();
    EXPECT_EQ(PLayerInfo::Info->Score, 10);
    fx.ComBoInc();
    Step(60);  // within the 2 s of the combo
    fx.ScoreInc({0, 0, 0});
    EXPECT_EQ(PLayerInfo::Info->Score, 30);
    fx.ComBoInc();
    fx.ScoreInc({0, 0, 0});
    EXPECT_EQ(PLayerInfo::Info->Score, 60);
    Step(121);  // 2 s without a scored jewel end the combo
    fx.ScoreInc({0, 0, 0});
    EXPECT_EQ(PLayerInfo::Info->Score, 70);
}

TEST_F(LevelClockTest, ClassicStageCountsToItsTargetAndClearsAtTheNextJewel) {
    PlayFull(0);
    Game().HideFirstLevelPopup();
    EffectSpawner& fx = *EffectSpawner::effect;
    Clock().ScoreBarProcess(6000);
    Step(498);
    EXPECT_EQ(PLayerInfo::Info->Score, 4990);
    // Points scored while paused wait in the stack, and the counting stands still.
    Game().GameState.Pause();
    const int waiting = Clock().ScoreStack;
    fx.ScoreInc({0, 0, 0});
    Step(5);
    EXPECT_EQ(PLayerInfo::Info->Score, 4990);
    EXPECT_EQ(Clock().ScoreStack, waiting + 10);
    Game().GameState.Resume();
    Step(5);
    EXPECT_EQ(PLayerInfo::Info->Score, 4990);  // until the next scored jewel starts it again
    fx.ScoreInc({0, 0, 0});
    Step(5);
    EXPECT_EQ(PLayerInfo::Info->Score, 5000);  // never past the target
    fx.ScoreInc({0, 0, 0});                    // at the target: the stage is cleared
    EXPECT_EQ(Game().GameState, Timer::WIN);
    Step(70);
    ASSERT_TRUE(PLayerInfo::MapPlayer);
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 2);
    Step(100);
    EXPECT_EQ(Clock().ClassicTarget(), 10000);
    EXPECT_EQ(PLayerInfo::Info->Score, 0);
    EXPECT_EQ(EffectSpawner::effect->level->text, "Level 2");
}

}  // namespace
}  // namespace gt::test
