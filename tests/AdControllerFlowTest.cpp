// The ads controller on the test network: the resume interstitial, the reward flow, the
// banner's renewal, and the network's faults never paying twice.
#include "AdsFixture.h"
#include "monetization/WatchAdBooster.h"
#include "platform/core/Log.h"
#include "platform/device/BannerView.h"
#include "platform/device/RewardBasedVideoAd.h"
#include "platform/device/RewardInterstitialAd.h"

namespace gt::test {
namespace {

// Two returns fall inside the guarded time and one after it. The log capture starts once the first
// ad is up, so its count covers just the resumes that were turned away: the ad's own closing, then
// the early return.
TEST_F(AdsTest, TheResumeInterstitialShowsAfterAPlainReturnButNotRightAfterTheGamesOwnAd) {
    Play(4);
    LeaveAndReturn();
    Step();
    ASSERT_TRUE(net.HoldsApp());  // a plain return
    LogCapture log;
    WatchToTheEnd();  // the ad's closing resumes the app: no second ad
    EXPECT_EQ(log.Count("GameResumed in if returns"), 1);
    EXPECT_FALSE(net.HoldsApp());
    EXPECT_TRUE(Ads().isIntrShowing);
    // One second more, which together with the frame after the close stays well inside the 3 s.
    Step(60);
    LeaveAndReturn();  // still within 3 s of the ad
    Step();
    EXPECT_FALSE(net.HoldsApp());
    EXPECT_EQ(log.Count("GameResumed in if returns"), 2);
    // Four seconds cover both waits: 3 s for the flags and half a second for the next load.
    Step(4 * 60);  // the flags clear 3 s after a resume; the ad has reloaded
    EXPECT_FALSE(Ads().isIntrShowing);
    LeaveAndReturn();
    Step();
    EXPECT_TRUE(net.HoldsApp());
}

TEST_F(AdsTest, TheWatchControlWithNothingLoadedFailsOnceAndAsksForAnother) {
    // Set before play starts, so that loads made by the scene get no fill either.
    Network("fill=0");
    Play(4);
    int failed = 0, granted = 0;
    const int f = AdController::onVideoFailed.AddListener([&] { ++failed; });
    const int g = AdController::onVideoCompleted.AddListener([&](int) { ++granted; });
    // Kept for comparing addresses alone; the ad it points to may be gone after the call below.
    const AdObject* before = Ads().interstitialReward.get();
    Ads().ShowRewardInterstitial(1);
    // The failure is heard within the call itself, before any frame has run.
    EXPECT_EQ(failed, 1);
    EXPECT_NE(Ads().interstitialReward.get(), before);  // a new one is loading
    // Two seconds outlast the replacement's load. That load fails too, and its failure must not
    // reach the player as a second one.
    Step(120);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(net.HoldsApp());
    // The events are static and outlive the test, while these lambdas hold references to its
    // locals. Left in place, they would be called on dead variables by a later test.
    AdController::onVideoFailed.RemoveListener(f);
    AdController::onVideoCompleted.RemoveListener(g);
}

TEST_F(AdsTest, AClosedRewardAdGrantsTheBoosterItWasShownFor) {
    Play(4);
    std::vector<int> granted;
    const int g = AdController::onVideoCompleted.AddListener([&](int n) { granted.push_back(n); });
    Ads().ShowRewardInterstitial(2);
    Step();
    EXPECT_TRUE(Ads().isRewardAd);
    WatchToTheEnd();
    EXPECT_EQ(granted, std::vector<int>{2});
    // One second of waiting and half a second of loading make 90 frames, so 120 leave room to
    // spare.
    Step(120);  // reloaded a second after the close
    EXPECT_TRUE(Ads().interstitialReward->IsLoaded());
    AdController::onVideoCompleted.RemoveListener(g);
}

TEST_F(AdsTest, TwiceShowingTheBannerMakesANewViewAndLeavesOneLive) {
    Play(4);  // the play scene shows a banner
    // A load answers after 30 frames, so the banner is up by now.
    Step(40);
    const AdObject* first = Ads().bannerViewAdmob.get();
    ASSERT_NE(first, nullptr);
    // The id is copied out because the view it belongs to is replaced below.
    const int firstId = first->Id();
    EXPECT_EQ(net.VisibleBanners(), std::vector<int>{firstId});
    Ads().ShowAdmobBanner();
    Step();
    ASSERT_NE(Ads().bannerViewAdmob.get(), nullptr);
    const int secondId = Ads().bannerViewAdmob->Id();
    EXPECT_NE(secondId, firstId);
    // Long enough for the new view to load; a first view left alive would show up in the list as a
    // second id.
    Step(60);
    EXPECT_EQ(net.VisibleBanners(), std::vector<int>{secondId});
    LogCapture log;
    Ads().HideAdmobBanner();
    EXPECT_TRUE(log.Contains("Hide Banner"));
    EXPECT_TRUE(net.VisibleBanners().empty());
    // Emptied so that the check below judges the second hide alone.
    log.Clear();
    Ads().HideAdmobBanner();  // nothing left to hide
    EXPECT_FALSE(log.Contains("Hide Banner"));
}

// Each fault gets its own network, play scene and listener. A repeated report still makes one
// grant, and a close with no opening before it makes none.
TEST_F(AdsTest, ANetworkThatRepeatsOrSkipsReportsNeverPaysTwiceOrForAnAdNotShown) {
    struct Case {
        const char* flag;
        std::vector<int> granted;
    };
    const Case cases[] = {
        {"fail=duplicate", {1}},
        {"fail=closewithoutopen", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Network(c.flag);
        Play(4);
        Ads().LoadRewardInterstitial();  // loaded on this network
        // Waits out the 30 frames of latency, so that the ad shown below was loaded under this
        // fault.
        Step(40);
        std::vector<int> granted;
        const int g =
            AdController::onVideoCompleted.AddListener([&](int n) { granted.push_back(n); });
        Ads().ShowRewardInterstitial(1);
        Step();
        // An ad that reports its close without opening does not hold the app, and WatchToTheEnd
        // would fail on its first assertion.
        if (net.HoldsApp()) WatchToTheEnd();
        // Gives a repeated report time to arrive before the grants are counted.
        Step(10);
        EXPECT_EQ(granted, c.granted);
        AdController::onVideoCompleted.RemoveListener(g);
    }
}

}  // namespace
}  // namespace gt::test

namespace gt::test {
namespace {

// Runs the whole way from an empty booster button through the offer and the ad to the reward,
// first for a booster and then for time. Nothing is stepped between the close and the checks
// beyond the one frame in WatchToTheEnd.
TEST_F(AdsTest, InPlayABoosterOrFiveSecondsArriveAsSoonAsTheRewardAdCloses) {
    Play(4);
    Step(40);
    Game().EnableRawBooster();  // none in hand: the offer
    WatchAdBooster& offer = *Timer::timer->watchAdBooster;
    ASSERT_EQ(offer.whichBoosterType, 2);
    offer.StartPlayingAd();
    Step();
    WatchToTheEnd();
    EXPECT_TRUE(Game().isRawAvailable);
    EXPECT_TRUE(Game().RawDestroyBoosterButton->Child(1)->ActiveSelf());  // its arrow
    EXPECT_FALSE(Timer::timer->watchAdUI->ActiveSelf());
    Game().EnableRawBooster();
    EXPECT_EQ(Game().currentBooster, GameController::BoosterType::Raw);
    EXPECT_FALSE(Game().RawDestroyBoosterButton->Child(1)->ActiveSelf());
    // Puts the chosen booster away so that the time offer starts from a neutral state.
    Game().currentBooster = GameController::BoosterType::None;

    Step(120);  // the next reward ad has loaded
    Game().EnableExtraTimeBooster();
    // Read just before the ad. The exact + 5 holds because game time stands still under a
    // full-screen ad, so no second is lost meanwhile.
    const int before = Timer::timer->GameTime;
    offer.StartPlayingAd();
    Step();
    WatchToTheEnd();
    EXPECT_EQ(Timer::timer->GameTime, before + 5);
}

// Tries the banner, the booster offer, the return to the app and the way home in turn, each with
// an empty network. The offer has to say that no video is there, and going home must still reach
// the map.
TEST_F(AdsTest, WithNoFillEveryWayGoesOnWithoutAnAdAndNothingIsGranted) {
    Network("fill=0");
    Play(4);
    Step(40);
    EXPECT_TRUE(net.VisibleBanners().empty());
    Game().EnableMultiColor();
    Timer::timer->watchAdBooster->StartPlayingAd();
    Step();
    EXPECT_FALSE(net.HoldsApp());
    EXPECT_TRUE(Timer::timer->watchAdBooster->NoVideoAvailable->ActiveSelf());
    EXPECT_FALSE(Game().isMultiColorAvailable);
    Timer::timer->HideWatchVid();
    LeaveAndReturn();
    Step();
    EXPECT_FALSE(net.HoldsApp());
    Timer::timer->Home();
    Step(3);
    EXPECT_FALSE(net.HoldsApp());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MapScene");
}

}  // namespace
}  // namespace gt::test

namespace gt::test {
namespace {

TEST_F(AdsTest, TheRewardedVideoPaysOnceForItsBoosterAndReloadsWhenClosed) {
    for (const char* flag : {"fail=none", "fail=duplicate"}) {
        SCOPED_TRACE(flag);
        Network(flag);
        Play(4);
        // The grant names the booster set here, whichever flow set it, so 2 is what the listener
        // must hear.
        Ads().currentBooster = 2;
        LogCapture log;
        Ads().RequestRewardBasedVideo();
        EXPECT_TRUE(log.Contains("Adunit rbuildRewardVideoewo - test-ad_rewarded_unit"));
        // Thirty frames of latency and one more for the report to be heard.
        Step(31);
        ASSERT_TRUE(Ads().rewardBasedVideo->IsLoaded());
        std::vector<int> granted;
        const int g =
            AdController::onVideoCompleted.AddListener([&](int n) { granted.push_back(n); });
        // Show is called on the ad itself below, past the controller's own flow, so the flags are
        // set by hand.
        Ads().isIntrShowing = Ads().isRewardAd = true;  // as a reward flow shows it
        Ads().rewardBasedVideo->Show();
        Step();
        WatchToTheEnd();
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoStarted event received"));
        EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 1 coins"));
        // One entry under both flags: a reward reported twice still pays once.
        EXPECT_EQ(granted, std::vector<int>{2});
        // The close leaves the flag up; it takes more than the end of the ad to clear it.
        EXPECT_TRUE(Ads().isRewardAd);
        Step(31);
        EXPECT_TRUE(Ads().rewardBasedVideo->IsLoaded());  // built again on its close
        AdController::onVideoCompleted.RemoveListener(g);
    }
}

}  // namespace
}  // namespace gt::test
