// The win and lose sequences, their panels, and what a result stores.
#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/PlayerUtils.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/render/ui/Button.h"
#include "platform/store/Prefs.h"
#include "play/LoseUI.h"
#include "play/WinUI.h"

namespace gt::test {
namespace {

// Plays a full board to a result and reads the panels and the store afterwards. The accessors go
// through Timer::timer at each call, so a test can start a second level and still reach the
// current one; don't hold their references across a new start.
class LevelResultTest : public BoardTest {
protected:
    void Start(int level) {
        WriteLevel(std::to_string(level), LevelTextOf(kFullBoard));
        Play(level);
    }
    // Mode and record are set before the scene loads, so that it opens as the given classic stage.
    // The 100 steps, about 1.7 s at 60 a second, get play under way.
    void StartClassic(int stage) {
        WriteLevel("classic", LevelTextOf(kFullBoard));
        PLayerInfo::MODE = PLayerInfo::CLASSIC;
        PLayerInfo::MapPlayer = PLayerInfo::ClassicRecord(stage);
        SceneManager::LoadScene("PlayScene");
        Step(100);
    }
    static Timer& Level() { return *Timer::timer; }
    // The member WinUI is the panel's object, while the template argument is the component type of
    // the same name.
    static WinUI& WinPanel() { return *Level().WinUI->GetComponent<WinUI>(); }
    static LoseUI& LosePanel() { return *Level().LoseUI->GetComponent<LoseUI>(); }
    // Wins with `seconds` left and a level score of `score`, then opens the panel.
    void WinWith(int seconds, int score) {
        // Time and score must be in place before the panel opens, since the total is the score
        // plus 500 for each second left: 50 seconds and score 0 give 25000.
        Level().GameTime = seconds;
        PLayerInfo::Info->Score = score;
        Level().Win();
        // Three seconds to the win animation, five more to the panel, and one step over.
        Step(8 * 60 + 1);
    }
    // Reads the saved list afresh rather than the one in memory. Level 4 sits at index 3. The
    // player is returned as a copy because the loaded list is a temporary.
    static Player Stored(int level) {
        return *PlayerUtils().Load()[static_cast<size_t>(level - 1)];
    }
};

TEST_F(LevelResultTest, StarsFollowTheFinalScore) {
    // Both sides of each threshold: two stars from 60000, three from 80000, and one even for a
    // score of 0.
    const std::pair<int, int> cases[] = {{59999, 1}, {60000, 2}, {79999, 2}, {80000, 3}, {0, 1}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(WinUI::StarsFor(score), stars) << score;
    // 12340 + 100 * 500 = 62340. In the next line -3.7 counts as 3 seconds: 10 + 3 * 500 = 1510.
    EXPECT_EQ(WinUI::getGameScore(12340, 100.f), 62340);
    EXPECT_EQ(WinUI::getGameScore(10, -3.7f), 1510);  // the seconds count whole, as a size
}

TEST_F(LevelResultTest, WinSequenceShowsItsAnimationThenThePanelAndStoresTheProgress) {
    Start(4);
    Mixer& mixer = Engine::Current()->GetMixer();
    // The mixer's count is a running total, so the test compares against the count taken before
    // the win.
    const int wins = mixer.CountPlayed("Win");
    Level().GameTime = 100;
    PLayerInfo::Info->Score = 12340;
    LogCapture log;
    Level().Win();
    EXPECT_TRUE(log.Contains("WIN"));
    EXPECT_EQ(Game().GameState, Timer::WIN);
    EXPECT_TRUE(Level().NoSelect->ActiveSelf());
    EXPECT_EQ(mixer.CountPlayed("Win"), wins + 1);
    Step(3 * 60 + 1);
    EXPECT_TRUE(Level().WinAnimationUI->ActiveSelf());
    EXPECT_TRUE(Level().StarsUIWin->ActiveSelf());
    EXPECT_FALSE(Level().TopUIParent->ActiveSelf());
    EXPECT_FALSE(Level().WinUI->ActiveSelf());
    Step(5 * 60);
    EXPECT_FALSE(Level().WinAnimationUI->ActiveSelf());
    ASSERT_TRUE(Level().WinUI->ActiveSelf());
    EXPECT_EQ(WinPanel().TimeBonus->text, "100");
    EXPECT_EQ(WinPanel().Score->text, "62340");
    EXPECT_EQ(WinPanel().Best->text, "62340");
    // 62340 lies between 60000 and 80000, hence two stars.
    EXPECT_EQ(WinPanel().star, 2);
    EXPECT_TRUE(WinPanel().Stargold[0]->ActiveSelf());
    EXPECT_FALSE(WinPanel().Stargold[1]->ActiveSelf());
    // The stars light up one after another: the first is lit when the panel opens, the second
    // within these 103 steps, and the third stays dark.
    Step(int(1.7f * 60) + 1);
    EXPECT_TRUE(WinPanel().Stargold[1]->ActiveSelf());
    EXPECT_FALSE(WinPanel().Stargold[2]->ActiveSelf());

    // Winning level 4 opens level 5 and no further.
    EXPECT_EQ(Prefs::GetInt("LevelComplete"), 4);
    EXPECT_EQ(Stored(4).Stars, 2);
    EXPECT_EQ(Stored(4).HightScore, 62340);
    EXPECT_FALSE(Stored(5).Locked);
    EXPECT_TRUE(Stored(6).Locked);
}

TEST_F(LevelResultTest, NextOpensTheMapWithTheMarkerBoundForTheUnlockedLevel) {
    Start(4);
    WinWith(50, 0);
    Level().WinUI->FindChild("PanelFit/Panel/Next")->GetComponent<Button>()->Click();
    // A zero-based index: 4 stands for level 5, the same entry as MyData[4] below.
    EXPECT_EQ(CameraMovement::StarPointMoveIndex, 4);
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MapScene");
    EXPECT_FALSE(DataLoader::MyData[4]->Locked);
}

TEST_F(LevelResultTest, RestartReplaysTheLevelOrClassicFromStageOne) {
    Start(4);
    PLayerInfo::Info->Score = 900;
    Level().Restart();
    Step(2);
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 4);
    EXPECT_EQ(PLayerInfo::Info->Score, 0);
    EXPECT_EQ(PLayerInfo::MODE, PLayerInfo::ARCADE);

    // Stage 3 is chosen so that a restart at stage 1 can be told from a replay of the same stage.
    StartClassic(3);
    Level().Restart();
    Step(2);
    EXPECT_EQ(PLayerInfo::MODE, PLayerInfo::CLASSIC);
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 1);
}

TEST_F(LevelResultTest, ReplayKeepsTheBestStarsAndScore) {
    Start(4);
    WinWith(60, 20000);  // 50000: 1 star
    Start(4);
    WinWith(100, 40000);  // 90000: 3 stars
    Start(4);
    WinWith(10, 1000);  // 6000: 1 star, shown but not stored
    EXPECT_EQ(WinPanel().star, 1);
    EXPECT_FALSE(WinPanel().Stargold[1]->ActiveSelf());
    // The panel mixes two sources: the stars are those of this run, the best is the stored record.
    EXPECT_EQ(WinPanel().Best->text, "90000");
    EXPECT_EQ(Stored(4).Stars, 3);
    EXPECT_EQ(Stored(4).HightScore, 90000);
}

TEST_F(LevelResultTest, LevelCompleteIsTheLastLevelWonAndTheLastLevelUnlocksNothing) {
    Start(9);
    WinWith(50, 0);
    Start(5);
    WinWith(50, 0);
    // Winning level 5 after level 9 sets the value back to 5, yet level 10 stays open: unlocking
    // lives in the list, not in this number.
    EXPECT_EQ(Prefs::GetInt("LevelComplete"), 5);
    EXPECT_FALSE(Stored(10).Locked);
    EXPECT_FALSE(Stored(6).Locked);
    const std::vector<PlayerRef> before = PlayerUtils().Load();
    Start(720);
    WinWith(50, 0);
    EXPECT_EQ(Prefs::GetInt("LevelComplete"), 720);
    const std::vector<PlayerRef> after = PlayerUtils().Load();
    ASSERT_EQ(after.size(), 720u);
    // Stops one short of the end: the last entry, level 720, is the one its own win changes.
    for (size_t k = 0; k + 1 < after.size(); ++k)
        EXPECT_EQ(after[k]->ToSaveString(), before[k]->ToSaveString()) << k;
    EXPECT_EQ(after[719]->HightScore, 25000);
    EXPECT_EQ(after[719]->Stars, 1);
}

TEST_F(LevelResultTest, LoseSequenceShowsThePanelAfterFiveSecondsAndStoresNothing) {
    Start(4);
    // The whole saved list as text, so a change to any level's record would show.
    const std::string before = Prefs::GetString("DATA");
    Mixer& mixer = Engine::Current()->GetMixer();
    const int loses = mixer.CountPlayed("Lose");
    PLayerInfo::Info->Score = 3210;
    LogCapture log;
    Level().Lost();
    EXPECT_TRUE(log.Contains("LOSE"));
    EXPECT_TRUE(log.Contains("ILOSE"));
    EXPECT_EQ(mixer.CountPlayed("Lose"), loses + 1);
    EXPECT_TRUE(Level().LoseAnimationUI->ActiveSelf());
    // 298 steps, just short of the five seconds; the three after them pass it.
    Step(5 * 60 - 2);
    EXPECT_FALSE(Level().LoseUI->ActiveSelf());
    Step(3);
    ASSERT_TRUE(Level().LoseUI->ActiveSelf());
    EXPECT_FALSE(Level().LoseAnimationUI->ActiveSelf());
    // A loss adds no time bonus, so the score stands as it was, and the best is 0 for a level not
    // won before.
    EXPECT_EQ(LosePanel().Score->text, "3210");
    EXPECT_EQ(LosePanel().Best->text, "0");
    EXPECT_EQ(Prefs::GetString("DATA"), before);
    EXPECT_FALSE(Prefs::HasKey("LevelComplete"));
}

TEST_F(LevelResultTest, ClassicLossShowsTheTotalAndKeepsTheClassicBest) {
    Prefs::SetInt(PLayerInfo::KEY_CLASSIC_HISCORE, 10000);
    StartClassic(3);
    PLayerInfo::Info->Score = 4200;
    Level().Lost();
    Step(5 * 60 + 1);
    // The two stages before stage 3 count 10000, and 4200 on top makes 14200, which beats the
    // stored 10000.
    EXPECT_EQ(LosePanel().Score->text, "14200");
    EXPECT_EQ(LosePanel().Best->text, "14200");
    EXPECT_EQ(Prefs::GetInt(PLayerInfo::KEY_CLASSIC_HISCORE), 14200);

    // A weaker run from stage 1 must leave the record alone.
    StartClassic(1);
    PLayerInfo::Info->Score = 900;
    Level().Lost();
    Step(5 * 60 + 1);
    EXPECT_EQ(LosePanel().Best->text, "14200");
    EXPECT_EQ(Prefs::GetInt(PLayerInfo::KEY_CLASSIC_HISCORE), 14200);
}

TEST_F(LevelResultTest, ClassicBoardWithoutMovesLosesHalfASecondAfterTheRefill) {
    StartClassic(1);
    Paint(kCalm);
    Game().drop->Spawn();
    // Half a second is 30 steps: at 29 the level still runs, at 31 it is lost.
    Step(29);
    EXPECT_EQ(Game().GameState, Timer::PLAYING);
    Step(2);
    EXPECT_EQ(Game().GameState, Timer::LOST);
    EXPECT_FALSE(Level().Nomove->ActiveSelf());  // no reshuffle in classic
    Step(5 * 60);
    EXPECT_TRUE(Level().LoseUI->ActiveSelf());
}

TEST_F(LevelResultTest, FirstResultStands) {
    // A goal reached after the loss (a star landing, a boss hit in flight) wins nothing.
    Start(4);
    const std::string before = Prefs::GetString("DATA");
    Level().Lost();
    Level().Win();
    // Longer than the 481 steps a win needs to show its panel, so a win sequence wrongly begun
    // would be seen.
    Step(9 * 60);
    EXPECT_EQ(Game().GameState, Timer::LOST);
    EXPECT_FALSE(Game().isWin);
    EXPECT_TRUE(Level().LoseUI->ActiveSelf());
    EXPECT_FALSE(Level().WinUI->ActiveSelf());
    EXPECT_FALSE(Level().WinAnimationUI->ActiveSelf());
    EXPECT_EQ(Prefs::GetString("DATA"), before);

    // A second win plays no second sequence.
    Start(4);
    Mixer& mixer = Engine::Current()->GetMixer();
    const int wins = mixer.CountPlayed("Win");
    Level().Win();
    Level().Win();
    // The rule holds the other way round too: a loss after a win changes neither the state nor the
    // panel.
    Level().Lost();
    EXPECT_EQ(mixer.CountPlayed("Win"), wins + 1);
    EXPECT_EQ(Game().GameState, Timer::WIN);
    Step(9 * 60);
    EXPECT_TRUE(Level().WinUI->ActiveSelf());
    EXPECT_FALSE(Level().LoseUI->ActiveSelf());
}

TEST_F(LevelResultTest, ClassicWinStoresNothingInTheLevelList) {
    StartClassic(2);
    const std::string before = Prefs::GetString("DATA");
    Level().Win();
    Step(9 * 60);
    EXPECT_TRUE(Level().WinUI->ActiveSelf());
    // Classic stages share level numbers with the map, so storing this win would alter the record
    // of level 2.
    EXPECT_EQ(Prefs::GetString("DATA"), before);
    EXPECT_FALSE(Prefs::HasKey("LevelComplete"));
}

}  // namespace
}  // namespace gt::test
