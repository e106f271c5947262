// The map's reward pop-up of even levels: the offered booster's rotation, when it opens,
// the grant it stores and how long the grant lasts.
#include "MenuFixture.h"
#include "monetization/AdController.h"
#include "monetization/WatchAdBooster.h"
#include "platform/device/AdNetwork.h"
#include "platform/render/Sprites.h"
#include "platform/store/Prefs.h"

namespace gt::test {
namespace {

class RewardMapTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (const char* key :
             {"ad_app_id", "ad_interstitial_unit", "ad_rewarded_interstitial_unit"}) {
            Settings::Set(key, std::string("test-") + key);
        }
    }
    void TearDown() override {
        Settings::Clear();
        MenuTest::TearDown();
    }
    // The level pop-up's play control on `level`.
    void PressPlayOn(int level) {
        Cam().PopUpShow(DataLoader::MyData[static_cast<size_t>(level - 1)]);
        Cam().ArcadeScene();
    }
    // An interstitial on the way into a level shows until its close control is taken.
    void CloseAnyAd() {
        Step();
        if (!engine.Ads().HoldsApp()) return;
        Step(3 * 60 + 1);
        engine.Ads().PressClose();
    }
    static WatchAdBooster& Panel() { return *Cam().watchAdBooster; }
    static bool PanelOpen() { return Cam().watchAdPanel->ActiveSelf(); }
    static int Keys() {  // the three grant keys as digits: multi, raw, time
        return Prefs::GetInt("MultiBooster") * 100 + Prefs::GetInt("RawBooster") * 10 +
               Prefs::GetInt("ExtraTime");
    }
};

TEST_F(RewardMapTest, EvenLevelsOfferBoostersInTheOrderOneTwoZeroFromAFreshInstall) {
    OpenMap();
    for (int expected : {1, 2, 0, 1}) {
        PressPlayOn(4);
        EXPECT_TRUE(PanelOpen());
        EXPECT_EQ(Panel().whichBoosterType, expected);
        EXPECT_EQ(Prefs::GetInt("boosterNumber"), expected);
        EXPECT_TRUE(Panel().RewardDetails->ActiveSelf());
        Step(31);  // the view slides in from above
        EXPECT_NEAR(Cam().watchAdView->AnchoredPosition().y, 0, 0.5f);
        Panel().CloseMenu();
        EXPECT_FALSE(PanelOpen());
        EXPECT_FALSE(Cam().fade->raycastTarget);  // the map is usable again
    }
}

TEST_F(RewardMapTest, OddLevelsAndAnOfflineDeviceStartTheLevelWithoutTheOffer) {
    struct Case {
        const char* what;
        int level;
        bool online;
    };
    const Case cases[] = {{"odd level", 3, true}, {"even level offline", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application::SetNetworkReachable(c.online);
        OpenMap();
        PressPlayOn(c.level);
        EXPECT_FALSE(PanelOpen());
        CloseAnyAd();
        Step(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "PlayScene");
        EXPECT_FALSE(Prefs::HasKey("boosterNumber"));
    }
}

TEST_F(RewardMapTest, ARewardStoresOnlyItsOwnGrantAndShowsItsPicture) {
    struct Case {
        int reward;
        int keys;
        const char* logo;
    };
    const Case cases[] = {
        {2, 101, "booster_row"},
        {1, 11, "booster_multi"},
        {0, 110, "booster_time"},
        {4, 111, "booster_time"},  // no booster: the last picture, nothing stored
    };
    OpenMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Cam().ResetBoosterValue();
        PressPlayOn(2);
        AdController::controller->CheckReward(c.reward);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_TRUE(Panel().PlayDetails->ActiveSelf());
        EXPECT_FALSE(Panel().RewardDetails->ActiveSelf());
        EXPECT_EQ(Panel().boosterLogo->sprite, Sprites::Get(c.logo));
        Panel().CloseMenu();
    }
}

TEST_F(RewardMapTest, AGrantLastsTheMapVisitAndTheNextVisitClearsIt) {
    OpenMap();
    PressPlayOn(2);
    AdController::controller->CheckReward(2);
    Panel().CloseMenu();
    PressPlayOn(5);  // another level in the same visit
    CloseAnyAd();
    Step(120);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "PlayScene");
    EXPECT_EQ(GameController::action->currentBooster, GameController::BoosterType::Raw);
    OpenMap();
    EXPECT_EQ(Keys(), 111);
}

TEST_F(RewardMapTest, AfterNoVideoTheNextOpeningStartsOnTheOffer) {
    AdNetworkConfig noFill;
    noFill.fill = 0;
    engine.Ads().Configure(noFill);
    OpenMap();
    PressPlayOn(2);
    Step(10);
    Panel().StartPlayingAd();  // no video
    EXPECT_TRUE(Panel().NoVideoAvailable->ActiveSelf());
    EXPECT_FALSE(Panel().RewardDetails->ActiveSelf());
    Panel().CloseMenu();
    EXPECT_FALSE(Panel().NoVideoAvailable->ActiveSelf());
    EXPECT_TRUE(Panel().RewardDetails->ActiveSelf());
    EXPECT_EQ(Keys(), 111);
}

TEST_F(RewardMapTest, WatchingTheOfferedAdGrantsTheBoosterForTheLevel) {
    engine.Ads().Configure({});
    OpenMap();
    Step(60);  // the reward ad has loaded
    PressPlayOn(2);
    Panel().StartPlayingAd();
    Step();
    ASSERT_TRUE(engine.Ads().HoldsApp());
    Step(3 * 60 + 1);
    ASSERT_TRUE(engine.Ads().PressClose());
    Step();
    EXPECT_EQ(Keys(), 11);  // the multicolour booster, first in the rotation
    ASSERT_TRUE(Panel().PlayDetails->ActiveSelf());
    Cam().OnClaimClick();
    Step(120);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "PlayScene");
    EffectSpawner::effect->HideBossLevelInfo();  // level 2 is a boss level
    EXPECT_EQ(GameController::action->currentBooster, GameController::BoosterType::MultiColor);
    EXPECT_TRUE(GameController::action->boosterInstruction->ActiveSelf());
}

}  // namespace
}  // namespace gt::test
