/*
 * Asks AdsService for rewarded videos and checks how often, when and with what result it reports
 * back. The demo video plays over the frames of a headless runtime, while a scripted network lets
 * a test send the reports itself. AdsService and ServiceSettings are shared by the whole process,
 * so the fixture puts them back to a known state around the tests.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flow/AdsService.h"
#include "flow/DemoRewardedVideo.h"
#include "flow/RewardedVideoNetwork.h"
#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Widgets.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

class RewardedVideoTest : public ::testing::Test {
protected:
    // A network or setting left by an earlier test would otherwise decide which video this one
    // gets.
    RewardedVideoTest() {
        ServiceSettings::Instance() = ServiceSettings();
        AdsService::Instance().SetNetwork(nullptr);
        // These tests use the stand-in on purpose; it says once a run that it stands in.
        log.Clear();
    }
    ~RewardedVideoTest() override { ServiceSettings::Instance() = ServiceSettings(); }

    HeadlessRuntime runtime;
    LogCapture log;

    struct Rewards {
        // Keeps every report in order, so a test can tell none, one and a repeated one apart.
        std::vector<bool> reports;
    };
    // The callback holds a reference, so the Rewards passed in must live as long as a report may
    // still come.
    void ShowVideo(Rewards& rewards) {
        AdsService::Instance().ShowRewardedVideo([&rewards](bool hasReward) { rewards.reports.push_back(hasReward); });
    }
    // True means only that the element was found and its centre tapped; something lying over it
    // may take the tap.
    bool Tap(const char* name) {
        Vec2 centre;
        if (!InterfaceSystem::Current().FindElementCentre(name, centre)) return false;
        runtime.Tap(centre);
        return true;
    }
};

TEST_F(RewardedVideoTest, NoNetworkShowsNothingAndNeverReports) {
    ServiceSettings::Instance().rewardedVideoNetwork = "none";
    Rewards rewards;
    ShowVideo(rewards);
    // Long enough for a video to have played and reported, had one been started.
    runtime.RunFor(30.0f);
    EXPECT_TRUE(rewards.reports.empty());
    EXPECT_EQ(runtime.scenes.FindRoot(DemoRewardedVideo::OverlayName), nullptr);
}

TEST_F(RewardedVideoTest, DemoVideoRewardsOnceAfterItsFullLength) {
    ServiceSettings::Instance().demoVideoSeconds = 2.0f;
    Rewards rewards;
    ShowVideo(rewards);
    Vec2 centre;
    EXPECT_TRUE(InterfaceSystem::Current().FindElementCentre("closeVideoButton", centre));

    // A second request while one plays is not ready: never answered.
    Rewards second;
    ShowVideo(second);

    // Two seconds are 120 frames at 60 a second, so after 119 the video must still be running.
    runtime.Step(119);
    EXPECT_TRUE(rewards.reports.empty()) << "one frame short of the end";
    runtime.Step();
    EXPECT_EQ(rewards.reports, std::vector<bool>{true});
    EXPECT_FALSE(InterfaceSystem::Current().FindElementCentre("closeVideoButton", centre));
    runtime.RunFor(5.0f);
    EXPECT_EQ(rewards.reports, std::vector<bool>{true});
    EXPECT_TRUE(second.reports.empty());

    // The overlay is reused for the next video.
    Rewards again;
    ShowVideo(again);
    runtime.RunFor(2.0f);
    EXPECT_EQ(again.reports, std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, ClosingTheDemoVideoEarlyGivesNoReward) {
    Rewards rewards;
    ShowVideo(rewards);
    // The length is left at its default here, which must be over one second for this close to
    // count as early.
    runtime.RunFor(1.0f);
    ASSERT_TRUE(Tap("closeVideoButton"));
    EXPECT_EQ(rewards.reports, std::vector<bool>{false});
    // Runs on well after the close, to show that no late reward follows the refusal.
    runtime.RunFor(10.0f);
    EXPECT_EQ(rewards.reports, std::vector<bool>{false});
}

TEST_F(RewardedVideoTest, DemoVideoBlocksTheInterfaceBelowAndSurvivesASceneLoad) {
    int loads = 0;
    runtime.scenes.Register("Game", [&loads](Scene&) { ++loads; });
    Canvas& game = Widgets::CreateCanvas("game");
    Button& skip = Widgets::CreateButton(game.transform, "skipButton", "IconSkip", Color(1), {300, 300});
    int skips = 0;
    skip.onClick.Add(&skips, [&skips] { ++skips; });

    Rewards rewards;
    ShowVideo(rewards);
    // The button is still found below the overlay and the tap goes to its centre, but the overlay
    // takes it, so the click count stays at 0.
    ASSERT_TRUE(Tap("skipButton"));
    EXPECT_EQ(skips, 0);
    // Loads a scene while the video is playing; the overlay must outlive it for the reward still
    // to arrive.
    runtime.scenes.LoadNow("Game");
    EXPECT_EQ(loads, 1);
    runtime.RunFor(5.0f);
    EXPECT_EQ(rewards.reports, std::vector<bool>{true});
}

// A network that reports whatever it is told to, as often as it is told to.
class ScriptedNetwork : public RewardedVideoNetwork {
public:
    // Keeps the callback so the test can call it after Show has returned, and more than once.
    // Returning true says that a video was started.
    bool Show(Report r) override {
        report = std::move(r);
        return true;
    }
    Report report;
};

TEST_F(RewardedVideoTest, AVideoReportedTwiceGrantsOnce) {
    ScriptedNetwork network;
    AdsService::Instance().SetNetwork(&network);
    // The first report decides: true, true gives one reward, and false, true gives none, since a
    // later true cannot overturn the refusal.
    for (const auto& sequence : {std::vector<bool>{true, true}, std::vector<bool>{false, true}}) {
        Rewards rewards;
        ShowVideo(rewards);
        for (const bool r : sequence) network.report(r);
        EXPECT_EQ(rewards.reports, std::vector<bool>{sequence.front()});
    }
    // The network is a local variable, so the service must let go of it before the test returns.
    AdsService::Instance().SetNetwork(nullptr);
}

}  // namespace
