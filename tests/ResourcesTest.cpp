// Settings and text resources: what the game is configured with and reads by name.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/res/Resources.h"
#include "platform/res/Settings.h"

namespace gt {
namespace {

// Checks that settings and text resources are found by name and that bad or missing ones are
// reported in the log. Settings are static, so both settings tests clear them before loading, one
// from a string and one from the shipped file. A bad line makes the load return false, but the
// good lines still count.
TEST(SettingsTest, ReadsKeyValueLinesAndNamesTheLinesItCannotRead) {
    Settings::Clear();
    LogCapture log;
    EXPECT_FALSE(
        Settings::LoadFromText("# comment\nproduct_name = Gleamtide\n\nads_enabled=off\n"
                               "just words\n = no key\nretries = 3x\n",
                               "test.ini"));
    EXPECT_EQ(Settings::Get("product_name"), "Gleamtide");
    EXPECT_FALSE(Settings::GetBool("ads_enabled", true));
    EXPECT_TRUE(log.Contains("test.ini line 5"));
    EXPECT_TRUE(log.Contains("test.ini line 6"));
    // "3x" is refused whole, not read as 3.
    EXPECT_EQ(Settings::GetInt("retries", 7), 7);  // not a number: the fallback, logged
    EXPECT_TRUE(log.Contains("retries"));
    EXPECT_EQ(Settings::Get("missing", "dflt"), "dflt");
}

TEST(SettingsTest, ShippedSettingsNameTheProductAndItsAddresses) {
    Settings::Clear();
    ASSERT_TRUE(Settings::Load());
    EXPECT_EQ(Application::ProductName(), "Gleamtide");
    EXPECT_FALSE(Application::Identifier().empty());
    EXPECT_FALSE(Settings::Get("store_web_url").empty());
}

TEST(ResourcesTest, TextResourcesByNameAndAClearLineForAMissingOne) {
    EXPECT_TRUE(Resources::LoadText("Maps/1").has_value());
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Maps/none").has_value());
    EXPECT_TRUE(log.Contains("Maps/none.txt"));
}

}  // namespace
}  // namespace gt
