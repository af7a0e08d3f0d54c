#include "FlowFixture.h"
#include "platform/Screen.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct GameFlow : FlowFixture {
    void ExpectOverlayOverLevel(int number) {
        EXPECT_EQ(LoadedLevel(), number);
        EXPECT_EQ(Ui().levelText1->text, "LEVEL " + std::to_string(number));
        EXPECT_TRUE(Ui().menuPanel->ActiveSelf());
        EXPECT_FALSE(Ui().reloadButton->ActiveSelf());
        EXPECT_FALSE(Ui().skipButton->ActiveSelf());
        EXPECT_FALSE(Ui().menuButton->ActiveSelf());
    }
};

TEST_F(GameFlow, FinishingALevelAdvancesTheProgressAndWrapsAtTheEnd) {
    struct Case {
        int current;
        int last;
        int nextCurrent;
        int nextLast;
    };
    const Case cases[] = {
        {1, 1, 2, 2},  // the usual step: the next level opens
        {2, 7, 3, 7},  // replaying an early level closes nothing
        {3, 3, 1, 4},  // the last of three: back to the start, every level stays open
        {3, 9, 1, 9},
    };
    AddSolvedLevels(3);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.current) + ", last level " + std::to_string(c.last));
        Store(SettingsKeys::CurrentLevel, c.current);
        Store(SettingsKeys::LastLevel, c.last);
        StartGame();
        EXPECT_EQ(LoadedLevel(), c.current);
        log.Clear();
        FinishLevel();
        EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), c.nextCurrent);
        EXPECT_EQ(Stored(SettingsKeys::LastLevel), c.nextLast);
        EXPECT_EQ(log.Count("Game Over!!!"), 1);
        ExpectOverlayOverLevel(c.nextCurrent);
    }
}

TEST_F(GameFlow, StoredLevelIsClampedIntoTheList) {
    AddSolvedLevels(3);
    const std::pair<int, int> cases[] = {{0, 1}, {-4, 1}, {2, 2}, {3, 3}, {40, 3}};
    for (const auto& [stored, loaded] : cases) {
        Store(SettingsKeys::CurrentLevel, stored);
        StartGame();
        EXPECT_EQ(LoadedLevel(), loaded) << stored;
        EXPECT_EQ(Ui().levelText1->text, "LEVEL " + std::to_string(loaded)) << stored;
        EXPECT_EQ(GameController::CurrentLevelNumber(), loaded);
        EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), stored) << "clamped on reading only";
    }
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
}

TEST_F(GameFlow, PressingNextLevelTwiceAdvancesOnce) {
    AddSolvedLevels(3);
    StartGame();
    ASSERT_TRUE(WaitForLevelComplete());
    Vec2 at;
    ASSERT_TRUE(InterfaceSystem::Current().FindElementCentre("nextLevelButton", at));
    log.Clear();
    rt->Tap(at);
    rt->Tap(at);
    rt->Step(30);
    EXPECT_EQ(log.Count("Game Over!!!"), 1);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
    EXPECT_EQ(LoadedLevel(), 2);
    EXPECT_FALSE(Ui().levelCompletePanel->ActiveSelf()) << "faded out and put away";

    // The next ending makes the button work again.
    FinishLevel();
    EXPECT_EQ(LoadedLevel(), 3);
}

TEST_F(GameFlow, ReloadBuildsTheSameLevelAndKeepsTheProgress) {
    AddSolvedLevels(1);
    AddLevel(LevelFromPicture({"oFo", "o.o", "oSo"}));  // a level that waits for the player
    AddSolvedLevels(1);
    Store(SettingsKeys::CurrentLevel, 2);
    Store(SettingsKeys::LastLevel, 3);
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    ASSERT_TRUE(Visible("reloadButton"));
    log.Clear();
    ASSERT_TRUE(Tap("reloadButton"));
    ExpectOverlayOverLevel(2);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 3);
    EXPECT_EQ(audio.Count("button"), 1);
    EXPECT_FALSE(log.Contains("Game Over!!!"));
}

struct Skip : GameFlow {
    // Starts on level 1 of three with two finished levels counted, and presses skip.
    void PressSkip() {
        AddLevel(LevelFromPicture({"oFo", "o.o", "oSo"}));
        AddSolvedLevels(2);
        Store(SettingsKeys::GameOverCount, 2);
        StartGame();
        ASSERT_TRUE(Tap("menuPanel"));
        log.Clear();
        ASSERT_TRUE(Tap("skipButton"));
        EXPECT_EQ(audio.Count("button"), 1);
    }
    void ExpectNothingHappened() {
        EXPECT_EQ(LoadedLevel(), 1);
        EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 1);
        EXPECT_EQ(Stored(SettingsKeys::LastLevel), 1);
        EXPECT_FALSE(Ui().menuPanel->ActiveSelf());
        EXPECT_TRUE(Ui().skipButton->ActiveSelf());
    }
};

TEST_F(Skip, ARewardedVideoAdvancesLikeAFinishButIsNotCounted) {
    PressSkip();
    ASSERT_EQ(videos.playing.size(), 1u);
    videos.playing[0](true);
    ExpectOverlayOverLevel(2);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 2);
    EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 2);
    EXPECT_EQ(Rating().gameOverCount, 2);
    EXPECT_FALSE(log.Contains("Game Over!!!"));

    videos.playing[0](true);  // a network that reports twice
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
    EXPECT_EQ(LoadedLevel(), 2);
}

TEST_F(Skip, NoRewardNoVideoOrNoNetworkLeavesTheLevel) {
    PressSkip();
    videos.playing.at(0)(false);
    ExpectNothingHappened();

    videos.ready = false;
    ASSERT_TRUE(Tap("skipButton"));
    EXPECT_EQ(videos.playing.size(), 1u);
    ExpectNothingHappened();

    AdsService::Instance().SetNetwork(nullptr);
    ServiceSettings::Instance().rewardedVideoNetwork = "none";
    ASSERT_TRUE(Tap("skipButton"));
    rt->Step(10);
    EXPECT_FALSE(Visible("rewardedVideo"));
    ExpectNothingHappened();
    EXPECT_EQ(audio.Count("button"), 3);
}

TEST_F(Skip, TheDemoVideoRewardsOnlyWhenWatchedToTheEnd) {
    AdsService::Instance().SetNetwork(nullptr);
    ServiceSettings::Instance().demoVideoSeconds = 1.0f;
    PressSkip();
    ASSERT_TRUE(Visible("closeVideoButton"));
    ASSERT_TRUE(Tap("closeVideoButton"));
    rt->Step(5);
    ExpectNothingHappened();

    ASSERT_TRUE(Tap("skipButton"));
    rt->RunFor(1.5f);
    EXPECT_FALSE(Visible("rewardedVideo"));
    EXPECT_EQ(LoadedLevel(), 2);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
}

TEST_F(Skip, AVideoEndingAfterTheGameSceneIsGoneChangesNothing) {
    PressSkip();
    Ui().OpenMenuButton();
    rt->RunFor(1.0f);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    videos.playing.at(0)(true);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 1);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 1);
}

}  // namespace
