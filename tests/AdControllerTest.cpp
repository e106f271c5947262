// The ads controller's flags and events as play and the screens use them.
#include "BoardFixture.h"
#include "monetization/AdController.h"
#include "platform/core/Log.h"

namespace gt::test {
namespace {

// Two owners listen to one event and must hear it in the order they subscribed. Each listener is
// removed by its id before the next part, since the events are static and the lambdas refer to
// locals.
TEST_F(BoardTest, AdEventsReachTheirSubscribersInOrderAndTheRewardFlagHoldsTheClock) {
    WriteLevel("4", LevelTextOf(kFullBoard));
    Play(4);
    AdController* ads = AdController::controller;
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->Owner().IsPersistent());
    // The step lets the copy's removal finish before the controller pointer is compared.
    AdController::Create();  // a second copy removes itself
    Step();
    EXPECT_EQ(AdController::controller, ads);

    std::vector<std::string> heard;
    auto* a = scene.CreateObject("A")->AddComponent<Probe>();
    auto* b = scene.CreateObject("B")->AddComponent<Probe>();
    const int first = AdController::onVideoCompleted.AddListener(
        a, [&](int n) { heard.push_back("a" + std::to_string(n)); });
    const int second = AdController::onVideoCompleted.AddListener(
        b, [&](int n) { heard.push_back("b" + std::to_string(n)); });
    ads->CheckReward(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2"}));
    AdController::onVideoCompleted.RemoveListener(first);
    AdController::onVideoCompleted.RemoveListener(second);

    LogCapture log;
    ads->FailedToLoad();  // nobody listens: nothing fires, nothing logged
    EXPECT_FALSE(log.Contains("call failed video event"));
    const int failed =
        AdController::onVideoFailed.AddListener(a, [&] { heard.push_back("failed"); });
    // The same call as above, now with a listener: the log line appears just when there is
    // somebody to tell.
    ads->FailedToLoad();
    EXPECT_TRUE(log.Contains("call failed video event "));
    EXPECT_EQ(heard.back(), "failed");
    AdController::onVideoFailed.RemoveListener(failed);

    const int timeLeft = Timer::timer->GameTime;
    ads->isRewardAd = true;
    // Five seconds of frames, which would take 5 off the clock if the flag did not hold it.
    Step(300);
    EXPECT_EQ(Timer::timer->GameTime, timeLeft);
    ads->ResetBool();
    EXPECT_FALSE(ads->isRewardAd);
    // One second is 60 frames; the extra one gets past the boundary without reaching a second
    // tick.
    Step(61);
    EXPECT_EQ(Timer::timer->GameTime, timeLeft - 1);
}

}  // namespace
}  // namespace gt::test
