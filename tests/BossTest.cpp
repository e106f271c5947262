// Boss levels: the hits that fill the boss's damage bar and win the level, the choice of
// the boss, its attack and the cracked screen, and its stage.
#include <algorithm>
#include <set>
#include <string>

#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Slider.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/store/Prefs.h"
#include "play/BossIdentity.h"
#include "play/CrackedGlass.h"

namespace gt::test {
namespace {

// Health 120, time 120 seconds, boss number 1. The number does not choose the boss on screen:
// levels 3, 6 and 9 share this line in the rotation test and still show three different bosses.
const std::string kBossLine = "120\t120\t1";

class BossTest : public BoardTest {
protected:
    // A boss level (2 reads its own values; every multiple of 3 the boss line).
    void PlayBoss(int level, int frames = 100) {
        WriteLevel(std::to_string(level), LevelTextOf(kFullBoard, level == 2 ? "" : kBossLine));
        Play(level, frames);
    }
    static EffectSpawner& Effects() { return *EffectSpawner::effect; }
    static BossIdentity& Boss() { return *Effects().currentBossIdentity; }
    // The name of the animation on track 0 of the boss now on stage, which the tests use as the
    // boss's state: idle, hit, attack or dizzy.
    static const std::string& Playing() { return Effects().currentBossSkel->CurrentName(0); }
    static std::string HealthText() { return Game().healthBarText->text; }
    static float Damage() { return Game().healthSlider->Value(); }
    // Asks for the whole hierarchy, because the glass sits under a parent that is switched off as
    // well.
    static bool Cracked() { return Boss().CrackedGlass->ActiveInHierarchy(); }
    // Counts the effect objects that still exist. A hit stays in this count for 1.2 s, although
    // its damage is taken after 1.0 s.
    static int HitsInFlight() {
        int n = 0;
        for (SceneObject* fx : Effects().parent->Children())
            n += fx->Name().find("Enchant") != std::string::npos;
        return n;
    }
    void SendHits(int n) {
        for (int i = 0; i < n; ++i) Effects().HitBoss({3, 4, 0});
    }
    // The mixer's count keeps growing, so a test has to read it beforehand and compare the
    // difference.
    static int GlassBreaks() { return Engine::Current()->GetMixer().CountPlayed("BossHit"); }
    // Steps until the boss starts its attack; false if it does not within `frames`.
    bool StepUntilAttack(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            if (Playing() == "attack") return true;
        }
        return false;
    }
};

TEST_F(BossTest, HundredthHitOnLevelTwoWinsAndLaterHitsOnlyMoveTheBarAndText) {
    PlayBoss(2);
    // Level 2 opens with the boss information, which holds the clock, so it is closed before any
    // hits are timed.
    Effects().HideBossLevelInfo();
    EXPECT_EQ(Game().bossHealth, 100);
    EXPECT_EQ(Game().healthSlider->maxValue, 100);
    EXPECT_EQ(HealthText(), "100");

    LogCapture log;
    SendHits(99);
    Step(60);  // a hit's damage counts 1.0 s after it was sent
    EXPECT_EQ(Damage(), 99);
    EXPECT_EQ(HealthText(), "1");
    EXPECT_EQ(Game().GameState, Timer::PLAYING);

    SendHits(1);
    // The last hit is pinned to its frame: after 59 frames the level is still being played, and
    // the 60th wins it.
    Step(59);
    EXPECT_EQ(Game().GameState, Timer::PLAYING);
    Step(1);
    EXPECT_EQ(Damage(), 100);
    EXPECT_EQ(Game().GameState, Timer::WIN);
    EXPECT_TRUE(Game().isWin);
    EXPECT_EQ(Playing(), "dizzy");

    // With 105 hits sent against 100 health, the bar stays at its maximum and the text at 0. The
    // single WIN in the log shows that the win did not run a second time.
    SendHits(5);
    Step(90);
    EXPECT_EQ(Damage(), 100);
    EXPECT_EQ(HealthText(), "0");
    EXPECT_EQ(Playing(), "dizzy");  // a won boss no longer reacts to hits
    EXPECT_EQ(log.Count("WIN"), 1);
}

TEST_F(BossTest, LastHitLandingAfterTheClockRanOutDefeatsNothing) {
    PlayBoss(3);
    SendHits(120);
    Step(30);
    // The hits have been on their way for 30 frames and need 30 more, so the clock runs out first.
    Timer::timer->GameTime = 0;  // the time runs out while the hits are in flight
    Step(60);
    // The full bar proves that all 120 hits landed, so the loss below comes from the order of
    // events and not from missing damage.
    ASSERT_EQ(Damage(), 120);
    EXPECT_EQ(Game().GameState, Timer::LOST);
    EXPECT_FALSE(Game().isWin);
    EXPECT_NE(Playing(), "dizzy");
}

TEST_F(BossTest, BossGoesWithTheTopOfTheScreen) {
    PlayBoss(3);
    auto shown = [] { return ShownRenderers(Boss().Owner()); };
    // Without this check the zero after Pause could also come from a boss that was never drawn.
    ASSERT_GT(shown(), 0);
    Timer::timer->Pause();
    EXPECT_EQ(shown(), 0);
    Timer::timer->Resume();
    EXPECT_GT(shown(), 0);
}

TEST_F(BossTest, CascadeOfTwelveJewelsSendsTwelveHitsThatLandOverTheNextSecond) {
    PlayBoss(3);
    ASSERT_EQ(HealthText(), "120");
    ASSERT_EQ(Playing(), "idle");
    Game().drop->SetEnabled(false);
    // Two rows of six jewels, twelve in all, each worth one hit.
    for (int x = 0; x < 6; ++x) {
        JewelAt(x, 0)->Destroy();
        JewelAt(x, 1)->Destroy();
    }
    int frames = 0;
    // Waits for the frame in which the twelfth hit sets off, because the frame counts below start
    // there. The limit of 30 ends the loop if hits fail to appear.
    while (HitsInFlight() < 12 && frames < 30) {
        Game().drop->SetEnabled(false);  // no refill: nothing else is destroyed
        Step();
        ++frames;
    }
    ASSERT_EQ(HitsInFlight(), 12);
    EXPECT_EQ(HealthText(), "120");
    // Nothing counts for 59 frames; on the 60th all twelve land together and the text goes from
    // 120 to 108.
    Step(59);
    EXPECT_EQ(HealthText(), "120");
    Step(1);
    EXPECT_EQ(HealthText(), "108");
    EXPECT_EQ(Damage(), 12);
    EXPECT_EQ(Playing(), "hit");
    // The hits reach the boss where it stands and are gone 1.2 s after they set off.
    Step(11);
    for (SceneObject* fx : Effects().parent->Children()) {
        if (fx->Name().find("Enchant") == std::string::npos) continue;
        EXPECT_NEAR(fx->Position().x, Effects().bossHitPoint.x, 0.15f);
        EXPECT_NEAR(fx->Position().y, Effects().bossHitPoint.y, 0.15f);
    }
    Step(1);
    EXPECT_EQ(HitsInFlight(), 0);
    // 120 frames after setting off, and so 60 after the impact, the boss is back to idle.
    Step(48);
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(BossTest, EveryStartOfABossLevelShowsTheNextBossInTheRotation) {
    ASSERT_FALSE(Prefs::HasKey("bn"));
    struct Case {
        int level;
        bool restart;  // played again through the level controller's restart
        int shown;
        int stored;
    };
    // "bn" holds the boss to show next. Starting without the key, level 3 shows boss 0 and stores
    // 1; level 9 shows boss 2 and wraps to 0. A restart moves the rotation on just as a new level
    // does, so the last case shows boss 1 and stores 2.
    const Case cases[] = {
        {3, false, 0, 1}, {6, false, 1, 2}, {9, false, 2, 0}, {3, false, 0, 1}, {3, true, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.restart) {
            Timer::timer->Restart();
            Step(100);
        } else {
            PlayBoss(c.level);
        }
        EXPECT_EQ(Boss().BossNumber, c.shown);
        EXPECT_EQ(Prefs::GetInt("bn"), c.stored);
        EXPECT_TRUE(Effects().sliderObject->ActiveSelf());
        // Exactly the chosen boss may be active; the others are switched off.
        for (const auto& boss : Effects().BossPlayers) {
            EXPECT_EQ(boss->Owner().ActiveSelf(), boss.Get() == Effects().currentBossSkel.Get());
        }
    }
    // An ordinary level shows no boss and leaves the rotation where it is.
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4);
    EXPECT_FALSE(Effects().sliderObject->ActiveSelf());
    for (const auto& boss : Effects().BossPlayers) EXPECT_FALSE(boss->Owner().ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("bn"), 2);
}

TEST_F(BossTest, HintMakesTheIdleBossAttackAndCrackTheScreenForAMoment) {
    PlayBoss(3, 90);
    const int breaks = GlassBreaks();
    ASSERT_TRUE(StepUntilAttack(240));
    EXPECT_TRUE(Supporter::sp->AvaiableObj[0]);  // the attack came with a hint
    // Adding 0.5 before the cast rounds to the nearest frame, where the cast alone would cut off a
    // fraction: 29.9 frames become 30 and not 29.
    const int breakFrames = static_cast<int>(Boss().BreakTime * 60 + 0.5f);
    Step(breakFrames - 1);
    EXPECT_FALSE(Cracked());
    Step(1);
    EXPECT_TRUE(Cracked());
    EXPECT_EQ(GlassBreaks(), breaks + 1);
    // The crack shows for 48 frames, or 0.8 s: it is still there after 47 more and gone on the
    // next.
    Step(47);
    EXPECT_TRUE(Cracked());
    Step(1);
    EXPECT_FALSE(Cracked());
    EXPECT_FALSE(Boss().CrackedGlass->Parent()->ActiveSelf());
    Step(60);
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(BossTest, NoAttackWhileTheBossInformationOrTheWatchVideoPanelIsOpen) {
    struct Case {
        const char* what;
        int level;
    };
    for (const Case c : {Case{"boss-level information", 2}, Case{"watch-video panel", 3}}) {
        SCOPED_TRACE(c.what);
        PlayBoss(c.level);
        // Level 2 opens its information by itself, while the video panel on level 3 has to be
        // opened by hand.
        if (c.level == 3) Timer::timer->ShowWatchVideoPopup(0);
        ASSERT_TRUE(Effects().isInfoShowing() || Timer::timer->watchAdUI->ActiveSelf());
        // The test above gets its attack within 240 frames, so 400 frames without one mean that
        // the open panel holds the boss back.
        EXPECT_FALSE(StepUntilAttack(400));  // hints come and go all the while
        EXPECT_FALSE(Cracked());
    }
}

TEST_F(BossTest, EachBossBringsItsOwnStage) {
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        // Writing the rotation key picks the boss, so level 3 can serve for all three stages.
        Prefs::SetInt("bn", b);
        PlayBoss(3);
        const BossIdentity& boss = Boss();
        ASSERT_EQ(boss.BossNumber, b);
        const SceneObject& still = *boss.staticBackgroundObject;
        EXPECT_EQ(still.ActiveSelf(), !boss.AnimatedBG);
        EXPECT_EQ(boss.TopBackground->ActiveSelf(), boss.AnimatedBG);
        if (!boss.AnimatedBG) {
            // Two missing sprites would compare equal, so the boss's own picture is checked first.
            ASSERT_TRUE(boss.backgrondSprite);
            EXPECT_EQ(still.GetComponent<SpriteRenderer>()->sprite, boss.backgrondSprite);
        }
    }
    // One animated stage and two still pictures of their own.
    const auto& bosses = Effects().BossPlayers;
    EXPECT_TRUE(bosses[0]->GetComponent<BossIdentity>()->AnimatedBG);
    EXPECT_NE(bosses[1]->GetComponent<BossIdentity>()->backgrondSprite,
              bosses[2]->GetComponent<BossIdentity>()->backgrondSprite);
}

TEST_F(BossTest, CrackedScreenTakesOneOfItsPicturesEachTimeItShows) {
    PlayBoss(3);
    SceneObject& crack = *Boss().CrackedGlass;
    const auto& pictures = crack.GetComponent<CrackedGlass>()->CrackedGlasses;
    ASSERT_GE(pictures.size(), 3u);
    // Holds each sprite once, however often it is shown. As each picture seen has to come from the
    // list, equal sizes at the end mean that the whole list was used. A sprite listed twice, or a
    // list longer than the 24 showings, would fail that check.
    std::set<const Sprite*> seen;
    for (int i = 0; i < 24; ++i) {
        Boss().ShowCrackScreen();
        const SpriteRef shown = crack.GetComponent<UIImage>()->sprite;
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), shown), pictures.end());
        seen.insert(shown.get());
        // Hidden again each time, so that the next call is a new showing and can change the
        // picture.
        Boss().HideCrackScreen();
    }
    EXPECT_EQ(seen.size(), pictures.size());
}

}  // namespace
}  // namespace gt::test
