#pragma once
// A play scene with the test ad network behind the ads controller: every unit has an id,
// a load answers in half a second, and full-screen ads wait for the test to close them.
#include "BoardFixture.h"
#include "monetization/AdController.h"
#include "platform/device/AdNetwork.h"
#include "platform/res/Settings.h"

namespace gt::test {

class AdsTest : public BoardTest {
protected:
    AdNetwork& net = engine.Ads();

    void SetUp() override {
        BoardTest::SetUp();
        for (const char* key :
             {"ad_app_id", "ad_banner_unit", "ad_interstitial_unit", "ad_rewarded_unit",
              "ad_rewarded_interstitial_unit", "ad_native_unit"}) {
            Settings::Set(key, std::string("test-") + key);
        }
        WriteLevel("4", LevelTextOf(kFullBoard));
        WriteLevel("2", LevelTextOf(kFullBoard));
    }
    void TearDown() override {
        Settings::Clear();
        BoardTest::TearDown();
    }
    void Network(const std::string& flag) {
        AdNetworkConfig c;
        ASSERT_TRUE(c.ApplyFlag(flag, nullptr)) << flag;
        net.Configure(c);
    }
    static AdController& Ads() { return *AdController::controller; }
    // Steps until the full-screen ad's close control shows, then takes it.
    void WatchToTheEnd() {
        ASSERT_TRUE(net.HoldsApp());
        Step(static_cast<int>(net.Config().closeAfter * 60) + 1);
        ASSERT_TRUE(net.PressClose());
        Step();
    }
    // Away from the app and back, as the player does it.
    void LeaveAndReturn() {
        engine.SetPaused(true);
        engine.SetPaused(false);
    }
};

}  // namespace gt::test
