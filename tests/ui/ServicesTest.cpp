/*
 * Checks the service settings reader, sharing, sign-in, opening of URLs and scene changes, all on
 * a headless runtime with the log captured. The services are reached through Instance(), so what
 * one test sets is there for the next; the fixture therefore puts settings, sign-in and hooks back
 * before each test. Tests of the reader judge the returned settings and the list of problems.
 * Tests of a service write into the shared settings or install a hook, call the service, then look
 * at the hook's record and the log. The scene tests register two small scenes and run the runtime
 * through the fades.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/services/SocialPlatform.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/TempFolder.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    // The hooks that tests install capture their local variables by reference. Setting them to
    // null here keeps a hook from an earlier test from writing into a variable that is gone.
    // Members are built before this body runs, so the capture is already on and the last line
    // drops whatever the resets logged.
    ServicesTest() {
        ServiceSettings::Instance() = ServiceSettings();
        SocialPlatform::Instance().SignOut();
        ShareService::Instance().SetClipboardHook(nullptr);
        SystemServices::Instance().SetOpenUrlHook(nullptr);
        // These tests use the stand-ins on purpose; each says once a run that it stands in.
        log.Clear();
    }
    // Tests assign to the shared settings, so the defaults go back in even when a test stops early
    // at a failed ASSERT.
    ~ServicesTest() override { ServiceSettings::Instance() = ServiceSettings(); }

    // Declared before the log, so the runtime is built first and destroyed last.
    HeadlessRuntime runtime;
    LogCapture log;

    // Sends a press to the middle of a named element through the runtime's input instead of
    // calling the button, so whatever lies over it can take the press. False means that the name
    // was not found; true says only that a tap was sent, not that the element received it.
    bool Tap(const char* name) {
        Vec2 centre;
        if (!InterfaceSystem::Current().FindElementCentre(name, centre)) return false;
        runtime.Tap(centre);
        return true;
    }
};

// Every row of the table has exactly one fault, so it must give exactly one problem and leave all
// six compared fields at their defaults. For example, demoVideoSeconds of 1e9 lies outside 0.5 to
// 60: one refusal, and the default duration stays.
TEST_F(ServicesTest, SettingsFileRefusesBadFieldsAndKeepsTheRest) {
    struct Case {
        const char* json;
        const char* refusal;
    };
    // Raw strings keep their backslashes, so the name with \n reaches the parser as a JSON escape,
    // and the message must show it escaped again instead of breaking its line. The last three rows
    // are refused as a whole: an array, a cut-off object and no text.
    const Case cases[] = {
        {R"({"rewardedVideoNetwork": 3})", R"(field "rewardedVideoNetwork" must be text)"},
        {R"({"rewardedVideoNetwork": "admob"})", R"(field "rewardedVideoNetwork" must be "none" or "demo")"},
        {R"({"shareEnabled": "yes"})", R"(field "shareEnabled" must be true or false)"},
        {R"({"demoVideoSeconds": 1e9})", R"(field "demoVideoSeconds" must be between 0.5 and 60)"},
        {R"({"makersPageUrl": "ftp://a.example/"})", R"(field "makersPageUrl" must be an http)"},
        {R"({"makersPageUrl": "https://a.example/ x"})", R"(field "makersPageUrl" must be an http)"},
        {R"({"packageIdentifier": "com..game"})", R"(field "packageIdentifier" must be a dotted name)"},
        {R"({"packageIdentifier": "game"})", R"(field "packageIdentifier" must be a dotted name)"},
        {R"({"socialPlatform": null})", R"(field "socialPlatform" must be text)"},
        {R"({"colour": 1})", R"(unknown field "colour" is ignored)"},
        {R"({"a\nb": 1})", R"(unknown field "a\nb" is ignored)"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"shareEnabled": tru)", "not a JSON object"},
        {"", "not a JSON object"},
    };
    const ServiceSettings defaults;
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const ServiceSettings s = ServiceSettings::Parse(c.json, "services.json", problems);
        // An ASSERT, because the lines below read problems[0], which does not exist in an empty
        // list.
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_TRUE(problems[0].starts_with("services.json: ")) << problems[0];
        EXPECT_NE(problems[0].find(c.refusal), std::string::npos) << problems[0];
        EXPECT_EQ(s.rewardedVideoNetwork, defaults.rewardedVideoNetwork);
        EXPECT_EQ(s.shareEnabled, defaults.shareEnabled);
        EXPECT_EQ(s.demoVideoSeconds, defaults.demoVideoSeconds);
        EXPECT_EQ(s.makersPageUrl, defaults.makersPageUrl);
        EXPECT_EQ(s.packageIdentifier, defaults.packageIdentifier);
        EXPECT_EQ(s.socialPlatform, defaults.socialPlatform);
    }

    // One bad field leaves the good ones in.
    std::vector<std::string> problems;
    const ServiceSettings mixed = ServiceSettings::Parse(
        R"({"rewardedVideoNetwork": "none", "shareEnabled": 0, "shareMessage": "Hi", "packageIdentifier": "org.x.y2"})",
        "services.json", problems);
    EXPECT_EQ(mixed.rewardedVideoNetwork, "none");
    // 0 is a number and not a boolean, so the field is refused and keeps its default of true.
    EXPECT_TRUE(mixed.shareEnabled);
    EXPECT_EQ(mixed.shareMessage, "Hi");
    EXPECT_EQ(mixed.packageIdentifier, "org.x.y2");
    EXPECT_EQ(problems.size(), 1u);

    railslide::testing::TempFolder folder;
    problems.clear();
    // The test puts nothing into the temporary folder, so this path cannot exist.
    ServiceSettings::Load(folder.path / "missing.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("missing.json: cannot be read"), std::string::npos);
    // A device without end is refused unread.
    problems.clear();
    const ServiceSettings endless = ServiceSettings::Load("/dev/zero", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "/dev/zero: is a character device, not a regular file; the service defaults are used");
    EXPECT_EQ(endless.packageIdentifier, ServiceSettings{}.packageIdentifier);
    EXPECT_TRUE(log.lines.empty()) << "the reader reports to its caller, not the log";
}

TEST_F(ServicesTest, ShippedSettingsFileIsClean) {
    std::vector<std::string> problems;
    const ServiceSettings s = ServiceSettings::Load(std::string(RAILSLIDE_ASSETS_DIR) + "/config/services.json", problems);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.rewardedVideoNetwork, "demo");
    EXPECT_EQ(s.packageIdentifier, "com.railslide.game");
    EXPECT_FALSE(s.makersPageUrl.empty());
}

TEST_F(ServicesTest, ShareGoesToTheClipboardAndTheLog) {
    std::string clipboard;
    // The text arrives as a view that owns nothing, so the hook copies it into a string that can
    // be compared after the call.
    ShareService::Instance().SetClipboardHook([&clipboard](std::string_view text) {
        clipboard = text;
        return true;
    });
    ServiceSettings::Instance().shareMessage = "Try level 12!";
    EXPECT_TRUE(ShareService::Instance().IsEnabled());
    ShareService::Instance().Share();
    EXPECT_EQ(clipboard, "Try level 12!");
    EXPECT_TRUE(log.Contains("Share: Try level 12!"));

    // Both records are emptied so that the checks below see only what the second Share() does.
    clipboard.clear();
    log.Clear();
    // Changed between two calls on the same service: the setting has to be followed at each call,
    // not remembered from the first.
    ServiceSettings::Instance().shareEnabled = false;
    EXPECT_FALSE(ShareService::Instance().IsEnabled());
    ShareService::Instance().Share();
    EXPECT_TRUE(clipboard.empty());
    EXPECT_TRUE(log.lines.empty());
}

class SceneLoaderTest : public ServicesTest {
protected:
    // Registering only stores the builders; each runs when its scene is loaded. Menu has a button
    // that can be tapped, while Game is told apart by its root object alone.
    SceneLoaderTest() {
        runtime.scenes.Register("Menu", [](Scene&) {
            Canvas& canvas = Widgets::CreateCanvas("menu");
            Widgets::CreateButton(canvas.transform, "playButton", "RoundedRect", Color(1), {400, 200});
        });
        runtime.scenes.Register("Game", [](Scene&) { GameObject::Create("GameController"); });
    }
    // The same loader serves both tests below, and each leaves it with IsLoading() false.
    SceneLoader& loader = SceneLoader::Instance();

    // An overlay that is missing or inactive counts as 0, so a test can ask for the darkness of
    // the screen without caring whether the overlay has been made yet or has been put away.
    float FadeAlpha() {
        GameObject* fade = runtime.scenes.FindRoot(SceneLoader::OverlayName);
        return fade && fade->ActiveSelf() ? fade->GetComponent<CanvasGroup>()->alpha : 0.0f;
    }
};

// At start there is nothing to fade out from, so the scene is active straight after the call, with
// no step run, and only the fade in is left.
TEST_F(SceneLoaderTest, StartUpOpensMenuBehindAFadeIn) {
    ASSERT_TRUE(loader.LoadMenuAtStartup("Menu"));
    EXPECT_EQ(runtime.scenes.ActiveName(), "Menu");
    EXPECT_EQ(FadeAlpha(), 1.0f);
    EXPECT_TRUE(loader.IsLoading());
    runtime.RunFor(loader.fadeInSeconds);
    EXPECT_EQ(FadeAlpha(), 0.0f);
    EXPECT_FALSE(loader.IsLoading());
    std::vector<std::string> names;
    InterfaceSystem::Current().ActiveElementNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"menu", "playButton"})) << "the idle overlay is out of the way";
}

// Menu is opened with LoadNow, without a fade, so the only fade in this test is the one under
// test. LoadScene then keeps Menu active until the screen is black.
TEST_F(SceneLoaderTest, FadeOutLoadsAtFullBlackAndFadesBackIn) {
    runtime.scenes.LoadNow("Menu");
    int clicks = 0;
    auto* play = InterfaceSystem::Current().FindElement("playButton")->GetComponent<Button>();
    play->onClick.Add(&clicks, [&clicks] { ++clicks; });

    ASSERT_TRUE(loader.LoadScene("Game"));
    EXPECT_FALSE(loader.LoadScene("Menu")) << "a second load during the fade is ignored";
    ASSERT_TRUE(Tap("playButton"));
    EXPECT_EQ(clicks, 0) << "the fade takes every press";

    // Waits for the scene's name and not for a fixed time, so that the alpha is read at the change
    // and not part way through the fade in.
    ASSERT_TRUE(runtime.RunUntil([this] { return runtime.scenes.ActiveName() == "Game"; }, 60));
    EXPECT_EQ(FadeAlpha(), 1.0f) << "the scene changes while the screen is black, and is first drawn so";
    EXPECT_NE(runtime.scenes.FindRoot("GameController"), nullptr);
    runtime.RunFor(loader.fadeInSeconds);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(FadeAlpha(), 0.0f);
    EXPECT_EQ(runtime.scenes.ActiveName(), "Game");

    log.Clear();
    // An unregistered name is refused before any fade begins, so the loader does not stay busy.
    EXPECT_FALSE(loader.LoadScene("Store"));
    EXPECT_TRUE(log.Contains("Scene is not registered: Store"));
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(ServicesTest, SocialPlatformSignsInByItsSetting) {
    struct Case {
        const char* mode;
        bool success;
    };
    for (const Case c : {Case{"offline", true}, Case{"none", false}}) {
        // The first row ends signed in; without this the second would start from that state.
        SocialPlatform::Instance().SignOut();
        ServiceSettings::Instance().socialPlatform = c.mode;
        // A list and not a single bool, so that a callback which never runs, or runs twice, fails
        // too: "offline" must give exactly one true, "none" exactly one false.
        std::vector<bool> answers;
        SocialPlatform::Instance().Authenticate([&answers](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(answers, std::vector<bool>{c.success}) << c.mode;
        EXPECT_EQ(SocialPlatform::Instance().IsAuthenticated(), c.success) << c.mode;
    }
}

// The empty address and the one with a line break must be refused before the hook, which is why
// the list holds only the store address at the end.
TEST_F(ServicesTest, OpenUrlGoesToTheHookAndTheLog) {
    std::vector<std::string> opened;
    SystemServices::Instance().SetOpenUrlHook([&opened](std::string_view a) {
        opened.emplace_back(a);
        return true;
    });
    const std::string store = "market://details?id=" + SystemServices::Instance().ApplicationIdentifier();
    EXPECT_TRUE(SystemServices::Instance().OpenUrl(store));
    EXPECT_TRUE(log.Contains("Open URL: market://details?id=com.railslide.game"));
    EXPECT_FALSE(SystemServices::Instance().OpenUrl(""));
    EXPECT_FALSE(SystemServices::Instance().OpenUrl("https://a.example/\nrm"));
    EXPECT_EQ(opened, std::vector<std::string>{store});
}

}  // namespace
