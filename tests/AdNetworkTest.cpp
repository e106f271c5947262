// The ads SDK layer over the desktop's test network: reports cross from the network's
// thread to the main thread in the frame's ad phase, and the faults it can inject.
#include <atomic>
#include <thread>

#include "EngineFixture.h"
#include "monetization/AdEvent.h"
#include "platform/core/Time.h"
#include "platform/device/AdNetwork.h"
#include "platform/device/BannerView.h"
#include "platform/device/InterstitialAd.h"
#include "platform/device/MobileAds.h"
#include "platform/device/NativeAdLoader.h"

namespace gt::test {
namespace {

// Each test starts on a default network, since SetUp configures it anew; a test that needs a fault
// calls Use again before it makes its ad. The lists passed to Heard are captured by reference, so
// they must live as long as reports can arrive.
class AdNetworkTest : public EngineTest {
protected:
    AdNetwork& net = engine.Ads();
    void SetUp() override { Use({}); }
    void Use(AdNetworkConfig c) {
        net.Configure(c);
        MobileAds::Initialize("test-app");
    }
    // Everything an ad reports, in order.
    static std::vector<std::string>& Heard(AdObject& ad, std::vector<std::string>& into) {
        ad.OnAdLoaded.AddListener([&into] { into.push_back("loaded"); });
        ad.OnAdFailedToLoad.AddListener([&into](std::string m) { into.push_back("failed: " + m); });
        ad.OnAdOpening.AddListener([&into] { into.push_back("opening"); });
        ad.OnAdClosed.AddListener([&into] { into.push_back("closed"); });
        return into;
    }
};

// The listener notes its own thread while the network remembers who posted last. Comparing both
// with the test's thread shows that the report really crossed over.
TEST_F(AdNetworkTest, ReportsComeFromTheNetworkThreadAndAreHeardOnTheMainThread) {
    InterstitialAd ad("unit");
    std::thread::id heardOn;
    ad.OnAdLoaded.AddListener([&] { heardOn = std::this_thread::get_id(); });
    ad.Load({});
    Step(29);  // half a second of latency is 30 frames
    EXPECT_FALSE(ad.IsLoaded());
    // Frame 31, one past the latency, so the answer is in and has been pumped.
    Step(2);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_NE(net.LastPoster(), std::this_thread::get_id());
    // A default id stands for no thread at all, which rules out passing because nothing was
    // posted.
    EXPECT_NE(net.LastPoster(), std::thread::id());
}

TEST_F(AdNetworkTest, WorkPostedFromAnyThreadRunsOnlyWhenTheMainThreadPumps) {
    bool ran = false;
    std::thread::id ranOn;
    std::thread other(
        [&] { net.Queue().Post([&] { ran = true, ranOn = std::this_thread::get_id(); }); });
    // Joined before the check, so the post has certainly happened; that ran is still false then
    // shows that posting does not run the work.
    other.join();
    EXPECT_FALSE(ran);
    Step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Two threads add and remove listeners without pause while the main thread fires 2000 times. The
// steady listener must hear each one, neither skipped nor doubled by the changes around it.
TEST_F(AdNetworkTest, AdEventSubscriptionsMayComeAndGoFromOtherThreadsWhileItFires) {
    AdEvent<int> event;
    std::atomic<bool> go{true};
    std::vector<std::thread> others;
    for (int t = 0; t < 2; ++t) {
        others.emplace_back([&] {
            while (go) event.RemoveListener(event.AddListener([](int) {}));
        });
    }
    // A plain int is enough, because the one listener that writes it runs inside Invoke on this
    // thread.
    int heard = 0;
    const int mine = event.AddListener([&](int n) { heard += n; });
    for (int i = 0; i < 2000; ++i) event.Invoke(1);
    go = false;
    // The threads use event and go by reference, and each removes what it added. Once they are
    // joined, the final count can be zero.
    for (auto& t : others) t.join();
    EXPECT_EQ(heard, 2000);
    event.RemoveListener(mine);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

// Every case runs the same load under another fault and compares the full list of reports, so an
// extra or a missing one fails just like a wrong one.
TEST_F(AdNetworkTest, LoadsAnswerAsTheConfiguredFaultSays) {
    struct Case {
        const char* flag;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"fail=none", {"loaded"}},
        {"fill=0", {"failed: No fill"}},
        {"fail=nofill", {"failed: No fill"}},
        {"fail=timeout", {}},
        {"fail=duplicate", {"loaded", "loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        AdNetworkConfig config;
        std::string error;
        ASSERT_TRUE(config.ApplyFlag(c.flag, &error)) << error;
        Use(config);
        InterstitialAd ad("unit");
        std::vector<std::string> heard;
        Heard(ad, heard);
        ad.Load({});
        // Two seconds are four times the latency: enough for a duplicate to show, and for a
        // timeout's silence to mean something.
        Step(120);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(AdNetworkTest, BadFlagsAreRefusedAndKeepTheConfig) {
    AdNetworkConfig c;
    std::string error;
    // In turn: a share above 1, a negative time, an unknown fault, an unknown key and a key
    // without a value.
    for (const char* bad : {"fill=2", "latency=-1", "fail=sometimes", "speed=3", "fill"}) {
        EXPECT_FALSE(c.ApplyFlag(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // Checked after all the refusals, so a rejected fill=2 has not leaked into the config.
    EXPECT_EQ(c.fill, 1.0);
    // Several settings may share one flag, parted by commas.
    EXPECT_TRUE(c.ApplyFlag("fill=0.7,latency=0.4,fail=timeout", &error));
    EXPECT_EQ(c.fault, AdFault::Timeout);
    EXPECT_DOUBLE_EQ(c.latency, 0.4);
}

TEST_F(AdNetworkTest, AFullScreenAdPausesTheAppAndClosesOnlyAfterItsCountdown) {
    InterstitialAd ad("unit");
    std::vector<std::string> heard;
    Heard(ad, heard);
    ad.Load({});
    Step(31);
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());  // a full-screen ad is shown once
    Step();
    EXPECT_TRUE(net.HoldsApp());
    // Read with the ad already up, so that any later growth would be time passing under it.
    const double gameTime = Time::GameSteps();
    // Pressed too early, the close is refused and the ad stays up.
    EXPECT_FALSE(net.PressClose());
    Step(3 * 60);
    EXPECT_EQ(Time::GameSteps(), gameTime);  // the game stands still under the ad
    EXPECT_TRUE(net.CloseControlShown());
    EXPECT_TRUE(net.PressClose());
    EXPECT_FALSE(net.HoldsApp());
    // PressClose lets go of the app at once, but the closed report waits for the next frame's ad
    // phase. The same frame moves game time on again.
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_GT(Time::GameSteps(), gameTime);
}

// Loading works as usual here; the fault strikes at Show, which reports a close with no opening
// before it.
TEST_F(AdNetworkTest, ACloseWithoutAnOpeningNeitherShowsNorPauses) {
    AdNetworkConfig c;
    c.fault = AdFault::CloseWithoutOpen;
    Use(c);
    InterstitialAd ad("unit");
    std::vector<std::string> heard;
    Heard(ad, heard);
    ad.Load({});
    Step(31);
    ad.Show();
    Step();
    EXPECT_FALSE(net.HoldsApp());
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed"}));
}

TEST_F(AdNetworkTest, NoUnitIdFailsTheLoadAndADestroyedAdHearsNothing) {
    InterstitialAd noUnit("");
    std::vector<std::string> heard;
    Heard(noUnit, heard);
    noUnit.Load({});
    // Two frames do, because a missing id fails without waiting out the latency.
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed: Invalid ad unit id"}));

    BannerView banner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    std::vector<std::string> bannerHeard;
    Heard(banner, bannerHeard);
    banner.Load({});
    Step(31);
    EXPECT_EQ(net.VisibleBanners(), std::vector<int>{banner.Id()});
    banner.Destroy();
    EXPECT_TRUE(net.VisibleBanners().empty());
    // Loading a destroyed banner must do nothing: 60 frames are twice the latency, yet the list
    // keeps the one report from before.
    banner.Load({});
    Step(60);
    EXPECT_EQ(bannerHeard, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdNetworkTest, ANativeAdArrivesWithItsPartsForThePanelToLayOut) {
    AdNetworkConfig c;
    ASSERT_TRUE(c.ApplyFlag("native=full", nullptr));
    Use(c);
    NativeAdLoader loader("unit");
    std::vector<std::string> headlines;
    loader.OnNativeAdLoaded.AddListener(
        [&](std::shared_ptr<NativeAd> ad) { headlines.push_back(ad->Headline()); });
    loader.Load({});
    Step(31);
    // Stops the test here if nothing arrived, since the next lines index the list and follow
    // loader.Ad().
    ASSERT_EQ(headlines.size(), 1u);
    EXPECT_FALSE(headlines[0].empty());
    EXPECT_FALSE(loader.Ad()->CallToAction().empty());
    EXPECT_FALSE(loader.Ad()->Images().empty());
    EXPECT_TRUE(loader.Ad()->Icon());
}

}  // namespace
}  // namespace gt::test
