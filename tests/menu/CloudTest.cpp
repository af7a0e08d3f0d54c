/*
 * Follows saved progress from the cloud into the menu. Opening the menu signs in and starts a
 * load; the tests then play the backend by filling in the loaded text and clearing the processing
 * flag, and the next frame passes the text to the menu, which parses it, stores the last level and
 * rebuilds the buttons. The social platform is chosen through a shared settings object, so a test
 * that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "menu/MenuFixture.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialPlatform.h"

using namespace railslide;
using namespace railslide::platform;
using railslide::testing::MenuFixture;

namespace {

class CloudTest : public MenuFixture {
protected:
    // What a cloud backend does once it has read the save.
    void Deliver(std::optional<std::string> text) {
        // The text goes in before the flag is cleared and both before the frame runs, because a
        // cleared flag is what marks the load as finished.
        Cloud().loadedData = std::move(text);
        Cloud().isProcessing = false;
        rt->Step();
    }
};

TEST_F(CloudTest, SignInLoadsTheCloudProgressAndRebuildsTheGrid) {
    settings->SetInt(SettingsKeys::LastLevel, 3);
    OpenMenu();
    EXPECT_TRUE(log.Contains("Success Login"));
    EXPECT_TRUE(log.Contains("Loading game progress from the cloud."));
    EXPECT_TRUE(Cloud().isProcessing);
    // Several frames pass with the flag still set, and the local progress must stay on show.
    rt->Step(10);
    EXPECT_EQ(OpenCount(), 3) << "the load waits for the backend";

    Deliver("12");
    EXPECT_TRUE(log.Contains("Cloud Data > 12"));
    // The menu stores the cloud number plus one: 12 in the cloud opens levels up to 13.
    EXPECT_EQ(LastLevel(), 13);
    EXPECT_EQ(preferences->GetString("settings_last level"), "13");
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 40u) << "the old buttons are gone";
    EXPECT_EQ(OpenCount(), 13);
    // Indices start at 0, so entry 12 is level 13, the last open one, and entry 13 is level 14.
    EXPECT_TRUE(buttons[12]->isOpened);
    EXPECT_FALSE(buttons[13]->isOpened);
    EXPECT_EQ(buttons[12]->gameObject.name, "level 13");
}

TEST_F(CloudTest, ProgressTextIsParsedStrictly) {
    struct Case {
        std::optional<std::string> text;
        int lastLevel;  // 0: refused, the local 9 stays
    };
    // Surrounding whitespace and one sign are accepted, and absent data counts as 0, giving level
    // 1. Since one is added, 2147483646 is the largest number that fits in 32 bits afterwards;
    // 2147483647 is refused.
    const Case cases[] = {
        {"0", 1},          {" 12 ", 13},      {"+7", 8},        {"\t4\n", 5},     {std::nullopt, 1},
        {"-0", 1},         {"2147483646", 2147483647},
        {"abc", 0},        {"", 0},           {"  ", 0},        {"1 2", 0},       {"12abc", 0},
        {"0x10", 0},       {"+", 0},          {"-1", 0},        {"2147483647", 0}, {"99999999999", 0},
        {"1.5", 0},        {"--1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        // An accepted case overwrites the stored level, so each case starts again from 9 with a
        // new menu.
        settings->SetInt(SettingsKeys::LastLevel, 9);
        OpenMenu();
        log.Clear();
        Menu().RetriveCloudData(c.text);
        rt->Step();
        // The log line quotes the text, on one line: "\t4\n" shows as "?4?".
        EXPECT_TRUE(log.Contains(platform::Log::Printable("Cloud Data > " + c.text.value_or(""))));
        if (c.lastLevel == 0) {
            EXPECT_TRUE(log.Contains("Cloud Parsing Error"));
            EXPECT_EQ(LastLevel(), 9);
            EXPECT_EQ(OpenCount(), 9);
        } else {
            EXPECT_FALSE(log.Contains("Cloud Parsing Error"));
            EXPECT_EQ(LastLevel(), c.lastLevel);
            // The fixture has 40 levels, so a larger stored value opens them all and no more.
            EXPECT_EQ(OpenCount(), std::min(c.lastLevel, 40));
        }
        EXPECT_EQ(Buttons().size(), 40u);
    }
}

TEST_F(CloudTest, OneLoadAtATime) {
    OpenMenu();
    ASSERT_TRUE(Cloud().isProcessing);
    log.Clear();
    int calls = 0;
    // The menu's own load is still running, so this one is refused and its callback dropped. The
    // refusal logs the same message as being signed out.
    Cloud().LoadFromCloud([&calls](const std::optional<std::string>&) { ++calls; });
    EXPECT_TRUE(log.Contains("Not logged in"));
    EXPECT_FALSE(log.Contains("Loading game progress from the cloud."));

    Deliver("4");
    EXPECT_EQ(calls, 0) << "only the menu's load was waiting";
    EXPECT_EQ(LastLevel(), 5);

    Cloud().SaveToCloud("6");
    EXPECT_TRUE(Cloud().isProcessing);
    EXPECT_EQ(Cloud().loadedData, "6");

    Cloud().ProcessCloudData(std::nullopt);
    EXPECT_TRUE(log.Contains("No Data saved to the cloud"));
}

TEST_F(CloudTest, FailedSignInKeepsTheLocalProgress) {
    // Both steps must come before the menu opens, because opening it is what tries to sign in.
    ServiceSettings::Instance().socialPlatform = "none";
    SocialPlatform::Instance().SignOut();
    settings->SetInt(SettingsKeys::LastLevel, 4);
    OpenMenu();
    EXPECT_TRUE(log.Contains("Fail Login"));
    EXPECT_FALSE(log.Contains("Loading game progress from the cloud."));
    EXPECT_EQ(OpenCount(), 4);

    log.Clear();
    Cloud().LoadFromCloud({});
    Cloud().SaveToCloud("8");
    // One message comes from the refused load and one from the refused save.
    EXPECT_EQ(log.Count("Not logged in"), 2);
    EXPECT_FALSE(Cloud().loadedData.has_value());
    Cloud().Login();
    EXPECT_TRUE(log.Contains("Fail Login"));
    // Restored by hand for the tests that follow. The checks above use EXPECT, so a failed one
    // does not return before this line.
    ServiceSettings::Instance().socialPlatform = "offline";
}

}  // namespace
