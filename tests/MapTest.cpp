// The level map: first start, buttons and their faces, taps and drags, the pop-up, the
// camera's stored position, the star marker's glide and the rating prompt.
#include "MenuFixture.h"
#include "meta/PlayerUtils.h"
#include "monetization/AdController.h"
#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/store/Prefs.h"

namespace gt::test {
namespace {

// Progress is written to Prefs before the scene opens, and the open scene is then driven by
// touches and counted steps. The statics of DataLoader and CameraMovement are shared with the
// scene, so a test can set or read them directly.
class MapTest : public MenuTest {
protected:
    // Stores the progress of a player who has won levels 1..won, with `stars` on each.
    static void StoreWins(int won, int stars) {
        // The list has to be loaded first, as the loop edits its entries in place.
        DataLoader::LoadList();
        for (int level = 1; level <= won; ++level) {
            DataLoader::MyData[level - 1]->Stars = stars;
            DataLoader::MyData[level - 1]->HightScore = 1000 * level;
            // Level n sits at index n - 1, so index level is the following level. With won = 3
            // this unlocks levels 2, 3 and 4. The list must therefore hold an entry after the last
            // win.
            DataLoader::MyData[level]->Locked = false;
        }
        PlayerUtils().Save(DataLoader::MyData);
        // The number of wins is kept under its own key beside the saved list, so both have to be
        // written to agree.
        Prefs::SetInt("LevelComplete", won);
    }
    void CloseAndSettle() {
        // The tween gets its full number of steps before the map is released, and one more step
        // follows so that the next pop-up starts from a settled map.
        Step(kPopUpTween);
        Cam().UnfreezeMap();
        Step();
    }
};

TEST_F(MapTest, FirstStartSeedsTheProgressLocksAllButLevelOneAndOpensItsPopUp) {
    OpenMap();
    EXPECT_EQ(Prefs::GetInt("one"), 1);
    EXPECT_EQ(Prefs::GetString("DATA"), DataLoader::DefaultProgress());
    EXPECT_EQ(FaceOf(1), "map_button_open");
    EXPECT_TRUE(ButtonOf(1)->Child(Map::kLabel)->ActiveSelf());
    EXPECT_EQ(ButtonOf(1)->Child(Map::kLabel)->GetComponent<TextMesh>()->text, "1");
    for (int level : {2, 6, 360, 720}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(FaceOf(level), "map_button_locked");
        EXPECT_FALSE(ButtonOf(level)->Child(Map::kLabel)->ActiveSelf());
        // A locked button gives an empty star name, unlike an open level without stars, which
        // shows star_empty.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(StarOf(level, k), "");
        EXPECT_FALSE(ButtonOf(level)->GetComponent<Collider2D>()->Enabled());
    }
    EXPECT_TRUE(Cam().isPopup);
    EXPECT_TRUE(Cam().fade->raycastTarget);  // the map stays frozen under the pop-up
    EXPECT_EQ(PopUpText(CameraMovement::kLevel), "01");
    EXPECT_FALSE(Cam().RateUsMenu->ActiveSelf());
}

TEST_F(MapTest, TheMapRunsAgainAfterAPausedLevelWasLeft) {
    // The time scale is static and outlives the scene that set it. Left at 0, it would hold up any
    // wait that runs on scaled time.
    Time::SetTimeScale(0);  // a level left from its pause panel
    OpenMap();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(Cam().isPopup);  // the entry sequence's waits ran
}

TEST_F(MapTest, TheFourReplacedLastPositionsOpenTheCameraAtTheTopRow) {
    // Each pair is the stored position and the camera height expected from it. The first four are
    // replaced by 0.8839402, while -40 and -199 come back unchanged.
    const std::pair<float, float> cases[] = {{3.5f, 0.8839402f}, {2.0f, 0.8839402f},
                                             {0.5f, 0.8839402f}, {3.0f, 0.8839402f},
                                             {-40.0f, -40.0f},   {-199.0f, -199.0f}};
    for (const auto& [stored, camera] : cases) {
        Prefs::SetFloat("LASTPOS", stored);
        Open("MapScene", 2);
        EXPECT_NEAR(CameraY(), camera, 1e-3f) << stored;
    }
}

TEST_F(MapTest, ATapOpensThePopUpAndStoresThePositionADragOrALockedButtonDoNot) {
    // Seven wins unlock levels up to 8, so 9 is locked while 5 and 6 can be tapped.
    StoreWins(7, 0);
    OpenMap();
    ASSERT_FALSE(Cam().isPopup);  // a player who has won before is not shown a pop-up

    // A locked button: its touch area is off.
    Tap(ScreenOfButton(9));
    EXPECT_FALSE(Cam().isPopup);

    // A finger that rests on a button and then drags the map.
    const Vec2 at = ScreenOfButton(6);
    input.PushDown(at);
    Step();
    for (int k = 1; k <= 4; ++k) {
        // The finger moves 12, 24, 36 and then 48 pixels from where it went down, and is lifted at
        // that last point.
        input.PushMove(at + Vec2{0, 12.f * k});
        Step();
    }
    input.PushUp(at + Vec2{0, 48});
    Step();
    EXPECT_FALSE(Cam().isPopup);
    EXPECT_FALSE(Prefs::HasKey("LASTPOS"));
    EXPECT_FLOAT_EQ(ButtonOf(6)->Child(Map::kFace)->LocalScale().y, 0.8f);  // not left squashed
    // The next tap takes its screen position from the button, so the map must have stopped moving
    // by then.
    Step(60);  // the glide and any spring-back end

    Tap(ScreenOfButton(6));
    EXPECT_TRUE(Cam().isPopup);
    EXPECT_EQ(PopUpText(CameraMovement::kLevel), "06");
    // The stored height is the button's 1.5 plus 0.5, which is also where the marker is placed.
    EXPECT_NEAR(Prefs::GetFloat("LASTPOS"), 1.5f + 0.5f, 1e-4f);
    EXPECT_NEAR(Prefs::GetFloat("LASTPOSX"), -2, 1e-4f);
    const Vec3 marker = Cam().StarPoint->Position();
    EXPECT_NEAR(marker.x, -2, 1e-4f);
    EXPECT_NEAR(marker.y, 2.0f, 1e-4f);

    // While the pop-up is open the map is frozen.
    Step(kPopUpTween);
    // Level 5 is unlocked, so only the frozen map can keep the label at 06.
    Tap(ScreenOfButton(5));
    EXPECT_EQ(PopUpText(CameraMovement::kLevel), "06");
}

TEST_F(MapTest, BackKeyClosesThePopUpFirstAndThenGoesHome) {
    OpenMap();
    ASSERT_TRUE(Cam().isPopup);
    input.PushBack();
    Step();
    EXPECT_FALSE(Cam().isPopup);
    EXPECT_FALSE(Cam().PopUp->ActiveSelf());
    // The flag is static, so closing the pop-up has to set it back for later taps.
    EXPECT_TRUE(DataLoader::enableclick);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MapScene");
    input.PushBack();
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "HomeScene");
}

TEST_F(MapTest, ButtonsAndPopUpShowStarsBestScoreAndATwoDigitLevel) {
    // With 200 wins, level 4 is a won level and 201 is unlocked but not yet played, which gives
    // the two faces compared below.
    StoreWins(200, 2);
    OpenMap();
    EXPECT_EQ(FaceOf(4), "map_button_current");
    EXPECT_EQ(StarOf(4, 0), "star_full");
    EXPECT_EQ(StarOf(4, 1), "star_full");
    EXPECT_EQ(StarOf(4, 2), "star_empty");
    EXPECT_EQ(FaceOf(201), "map_button_open");
    EXPECT_EQ(StarOf(201, 0), "star_empty");

    // One, three and two digits: only a level below 10 gets a leading zero.
    const std::pair<int, const char*> levels[] = {{5, "05"}, {123, "123"}, {10, "10"}};
    for (const auto& [level, text] : levels) {
        // The pop-up is opened directly because a button far from the camera is switched off and
        // could not be tapped.
        Cam().PopUpShow(DataLoader::MyData[level - 1]);
        EXPECT_EQ(PopUpText(CameraMovement::kLevel), text);
        EXPECT_EQ(PopUpText(CameraMovement::kBest), std::to_string(1000 * level));
        const char* expected[] = {"star_full", "star_full", "star_empty"};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Cam()
                          .PopUp->Child(CameraMovement::kStar1 + k)
                          ->GetComponent<UIImage>()
                          ->sprite->name,
                      expected[k]);
        }
        CloseAndSettle();
    }
}

// After a win the play scene's Next opens the map bound for the next level.
TEST_F(MapTest, NextGlidesTheMarkerThenOpensThePopUpOrTheRatingPrompt) {
    struct Case {
        int won;
        bool prompt;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.won);
        // The second round must not inherit the first one's progress, stored position or opened
        // addresses.
        Prefs::DeleteAll();
        Application::ResetForTests();
        StoreWins(c.won, 3);
        // The index is set before the scene opens, since the glide belongs to its entry. As levels
        // are indexed from 0, the number of wins is also the index of the next level: after 2
        // wins, index 2 is level 3.
        CameraMovement::StarPointMoveIndex = c.won;
        OpenMap();
        // Clicks stay off while the marker is on its way.
        EXPECT_FALSE(DataLoader::enableclick);
        Step(60);
        const Vec3 target = ButtonOf(c.won + 1)->Position() + Vec3{0, 0.5f, 0};
        EXPECT_NEAR(Cam().StarPoint->Position().x, target.x, 1e-3f);
        EXPECT_NEAR(Cam().StarPoint->Position().y, target.y, 1e-3f);
        EXPECT_EQ(Cam().RateUsMenu->ActiveSelf(), c.prompt);
        // Exactly one of the two appears: the prompt holds the level pop-up back until it is
        // answered.
        EXPECT_EQ(Cam().isPopup, !c.prompt);
        EXPECT_NEAR(Prefs::GetFloat("LASTPOS"), target.y, 1e-3f);
        if (!c.prompt) {
            EXPECT_EQ(PopUpText(CameraMovement::kLevel), "02");
            continue;
        }
        // Answering opens the store page, records the rating and then brings up the pop-up that
        // was held back, here for level 3.
        TapUi("Rate");
        const std::vector<std::string> opened{"market://details?id=com.gleamtide.game"};
        EXPECT_EQ(Application::OpenedUrls(), opened);
        EXPECT_EQ(Prefs::GetInt("Rated"), 1);
        EXPECT_TRUE(Cam().isPopup);
        EXPECT_EQ(PopUpText(CameraMovement::kLevel), "03");
        // Rated once, never asked again.
        OpenMap();
        EXPECT_FALSE(Cam().RateUsMenu->ActiveSelf());
    }
}

TEST_F(MapTest, AnEvenLevelStartsWithTheAdsSwitchOff) {
    StoreWins(3, 1);
    OpenMap();
    ASSERT_NE(AdController::controller, nullptr);
    // The controller is there once the map is open, so the switch is set after OpenMap and before
    // the tap.
    AdController::controller->admobOn = false;
    Application::SetNetworkReachable(true);
    Tap(ScreenOfButton(4));
    Step(kPopUpTween);
    TapUi("Play");
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "PlayScene");
    // The chosen level reaches the play scene through this static, which survives the scene
    // change.
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 4);
    EXPECT_EQ(PLayerInfo::MODE, 1);
}

TEST_F(MapTest, APromptDueAfterTheLastLevelKeepsToLevel720) {
    StoreWins(719, 3);
    // StoreWins(720) would touch an entry past level 720, so the count is raised separately after
    // 719 wins.
    Prefs::SetInt("LevelComplete", 720);  // the last level won, never rated
    OpenMap();
    ASSERT_TRUE(Cam().RateUsMenu->ActiveSelf());
    TapUi("Later");
    // Later leaves Rated at 0, yet the level pop-up follows just as it does after Rate.
    EXPECT_EQ(Prefs::GetInt("Rated"), 0);
    EXPECT_TRUE(Cam().isPopup);
    // The level after 720 would be 721, so the pop-up has to stay at the last one.
    EXPECT_EQ(PopUpText(CameraMovement::kLevel), "720");
}

TEST_F(MapTest, OnlyTheRowsNearTheCameraAreSwitchedOn) {
    OpenMap();
    EXPECT_TRUE(ButtonOf(1)->ActiveSelf());
    EXPECT_FALSE(ButtonOf(400)->ActiveSelf());
    Vec2 at = Cam().container->AnchoredPosition();
    // Level 400 has index 399. OffsetFor turns its map height into the container's offset, and x
    // is kept as it was.
    at.y = Cam().OffsetFor(DataLoader::MapPos(399).y);
    Cam().container->SetAnchoredPosition(at);
    // The rows are switched while the scene steps, not when the container is moved.
    Step(2);
    EXPECT_TRUE(ButtonOf(400)->ActiveSelf());
    EXPECT_FALSE(ButtonOf(1)->ActiveSelf());
}

}  // namespace
}  // namespace gt::test
