/*
 * Plays whole levels of the Game scene on the headless runtime and checks which level is loaded,
 * what progress is stored and which panels show after a finish, a skip, a reload or a restart.
 * Levels and stored numbers go in before StartGame, which builds the scene from them. A solved
 * level stores its progress while it loads, so the stored number is often already one step ahead
 * of the level on screen. Waiting levels leave the store alone until the player, a reward or a
 * button moves it. Video rewards come through ScriptedVideos, which holds each report until the
 * test calls it, so a test picks the exact frame of the payment.
 */
#include "FlowFixture.h"
#include "platform/render/Screen.h"
#include "playfield/CellBehaviour.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct GameFlow : FlowFixture {
    // The state a freshly loaded level starts in: the overlay is up and the play buttons are off
    // until the overlay is tapped.
    void ExpectOverlayOverLevel(int number) {
        EXPECT_EQ(LoadedLevel(), number);
        EXPECT_EQ(Ui().levelText1->text, "LEVEL " + std::to_string(number));
        EXPECT_TRUE(Ui().menuPanel->ActiveSelf());
        EXPECT_FALSE(Ui().reloadButton->ActiveSelf());
        EXPECT_FALSE(Ui().skipButton->ActiveSelf());
        EXPECT_FALSE(Ui().menuButton->ActiveSelf());
    }
};

// The current level steps on and wraps, while the last level only ever grows: finishing 2 with 7
// stored gives 3 and keeps 7, and finishing 3 of 3 gives 1 and 4.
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
        // The stored numbers must be read before FinishLevel. The level it brings up is solved on
        // loading too and moves them once more.
        EXPECT_EQ(LoadedLevel(), c.current);
        // These levels are solved as they load: the progress is stored with the completed road.
        EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), c.nextCurrent);
        EXPECT_EQ(Stored(SettingsKeys::LastLevel), c.nextLast);
        // Cleared so that the count below holds just the message of this round's press on next
        // level.
        log.Clear();
        FinishLevel();
        EXPECT_EQ(log.Count("Game Over!!!"), 1);
        ExpectOverlayOverLevel(c.nextCurrent);
    }
}

// Progress is written when the road completes, not when next level is pressed, so quitting during
// the ending loses nothing.
TEST_F(GameFlow, ASolvedLevelIsKeptFromTheMomentItsRoadIsComplete) {
    AddSolvedLevels(2);
    AddWaitingLevel();
    StartGame();
    // One frame has run: the ending is still playing, yet both numbers are already stored.
    ASSERT_TRUE(LevelController::instance->completeAnimation.IsRunning());
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 2);

    // From the first moment of the ending there is nothing to reload, skip or undo.
    ASSERT_TRUE(Tap("menuPanel"));
    for (const char* button : {"reloadButton", "skipButton", "undoButton", "nextMoveButton", "menuButton"}) {
        EXPECT_FALSE(Visible(button)) << button;
    }
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);

    // Closing the game on the level-complete panel keeps the solve.
    ASSERT_TRUE(WaitForLevelComplete());
    // Relaunch drops the services as well as the scene, so level 2 can only come from what reached
    // the data folder. Loading it solves it, which stores 3.
    Relaunch();
    EXPECT_EQ(LoadedLevel(), 2);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 3) << "level 2 is solved as it loads";
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 3);

    // Next level then only loads.
    FinishLevel();
    EXPECT_EQ(LoadedLevel(), 3);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 3);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 3);
}

TEST_F(GameFlow, AfterTheLastLevelACardSaysWhatWasDoneAndWaitsForThePlayer) {
    AddWaitingLevel();
    AddSolvedLevels(2);
    // Bests of an earlier run: level 2 in its fewest, level 3 in more.
    database->GetLevelDBItem(2)->fewestSwipes = 3;
    // Level 2 has a best of 3 against a fewest of 3 and counts; level 3 has 6 against 4 and does
    // not. That gives the 1 on the card.
    database->GetLevelDBItem(3)->fewestSwipes = 4;
    settings->SetRecord(SettingsKeys::BestSwipesKey(2), 3);
    settings->SetRecord(SettingsKeys::BestSwipesKey(3), 6);
    Store(SettingsKeys::CurrentLevel, 2);
    Store(SettingsKeys::LastLevel, 2);
    StartGame();
    FinishLevel();
    EXPECT_EQ(LoadedLevel(), 3);
    EXPECT_FALSE(Visible("allLevelsDonePanel")) << "not after a level short of the last";

    FinishLevel();
    ExpectOverlayOverLevel(1);
    EXPECT_TRUE(Visible("allLevelsDonePanel"));
    // The last level cannot supply this number: it stands at 4 here, as if all three levels had
    // been finished.
    EXPECT_EQ(Ui().allLevelsDoneText->text, "2 of 3 levels finished") << "level 1 never was";
    EXPECT_EQ(Ui().allLevelsDoneFewestText->text, "1 in the fewest swipes");
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 1);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 4) << "kept one past the end, so every level stays open";
    rt->RunFor(5.0f);
    ASSERT_TRUE(Visible("allLevelsDonePanel")) << "it waits for the player";

    // A press anywhere takes the card away and nothing else: the overlay stays for the next.
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Visible("allLevelsDonePanel"));
    EXPECT_TRUE(Visible("menuPanel"));
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Visible("menuPanel"));

    // Enter, Space and Escape answer the card first.
    for (const platform::Key key : {platform::Key::Enter, platform::Key::Space, platform::Key::Escape}) {
        // The tap above put the overlay away, so each key starts with both the overlay and the
        // card up. One press may remove the card alone, and Escape must not leave for the menu
        // scene.
        Ui().ShowMenu();
        Ui().ShowAllLevelsDone(2, 3, 1);
        rt->input.PressKey(key);
        rt->Step();
        EXPECT_FALSE(Visible("allLevelsDonePanel"));
        EXPECT_TRUE(Visible("menuPanel"));
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "Game");
    }
}

// Numbers below 1 load level 1 and numbers past the end load the last one, so 40 loads 3. The
// levels wait for the player, so no finish overwrites the stored number before it is compared.
TEST_F(GameFlow, StoredLevelIsClampedIntoTheList) {
    for (int i = 0; i < 3; ++i) AddWaitingLevel();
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

// The first press must disarm the button while its panel is still fading out. If the second one
// counted as well, level 3 would be loaded instead of 2.
TEST_F(GameFlow, PressingNextLevelTwiceAdvancesOnce) {
    AddSolvedLevels(3);
    StartGame();
    ASSERT_TRUE(WaitForLevelComplete());
    Vec2 at;
    // The position is taken once up front, so the second tap lands on the same spot whatever the
    // first one has changed on screen.
    ASSERT_TRUE(InterfaceSystem::Current().FindElementCentre("nextLevelButton", at));
    log.Clear();
    rt->Tap(at);
    rt->Tap(at);
    rt->Step(30);
    EXPECT_EQ(log.Count("Game Over!!!"), 1);
    EXPECT_EQ(LoadedLevel(), 2);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 3) << "level 2, solved as it loads, moved it on once";
    EXPECT_FALSE(Ui().levelCompletePanel->ActiveSelf()) << "faded out and put away";

    // The next ending makes the button work again.
    FinishLevel();
    EXPECT_EQ(LoadedLevel(), 3);
}

// Level 2 waits for the player, so a reload has no finish to store. Going on to level 3 by mistake
// would show in the store too, as 1 and 4, because that level is solved as it loads.
TEST_F(GameFlow, ReloadBuildsTheSameLevelAndKeepsTheProgress) {
    AddSolvedLevels(1);
    AddWaitingLevel();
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

// A level that one swipe right completes, then two that wait.
struct Ending : GameFlow {
    // Callers run this many times within one test, so each round rebuilds everything. The runtime
    // goes first, then the database is replaced, so that its levels are numbered from 1 again, and
    // only then do the services open, since they are handed the pointer to the new database.
    void StartOnALevelOneSwipeFromDone() {
        rt.reset();
        database = std::make_unique<LevelsDatabase>();
        database->Init();
        AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
        AddWaitingLevel();
        AddWaitingLevel();
        OpenPreferences();
        // The data folder outlives the round, so the 2 and the finish count left by the round
        // before have to be put back.
        for (const char* key : {SettingsKeys::CurrentLevel, SettingsKeys::LastLevel}) Store(key, 1);
        Store(SettingsKeys::GameOverCount, 0);
        StartGame();
        ASSERT_TRUE(Tap("menuPanel"));
    }
    // Returns without waiting for the slide to end, unlike SwipeAndSettle, so a test can act while
    // the winning tile is still moving.
    void SwipeRight() {
        const Vec2 from(270.0f, 480.0f);
        rt->Drag(from, from + Vec2(100.0f, 0.0f), 4);
    }
    // Nothing of an ending is left over the level on screen.
    void ExpectCleanLevel(int number) {
        EXPECT_EQ(LoadedLevel(), number);
        EXPECT_FALSE(Ui().levelCompletePanel->ActiveSelf());
        EXPECT_FALSE(Ui().levelCompleteParticle->ActiveSelf());
        EXPECT_FALSE(Ui().nextLevelButton->interactable);
        for (const Transform* star : Ui().stars) EXPECT_EQ(star->LocalScale().x, 0.0f);
    }
};

// Three handlers at 61 moments each make 183 rounds. Each press has to be ignored: the ending runs
// on, level 1 stays loaded and the progress moves one step.
TEST_F(Ending, NoPressInTheFirstSecondOfAnEndingLeavesItsPanelOverTheNextLevel) {
    using Press = void (UIController::*)();
    // The handlers are called directly because their buttons are hidden during an ending, where
    // Tap would find nothing and return false.
    const std::pair<const char*, Press> presses[] = {
        {"skip", &UIController::SkipLevelButton},
        {"reload", &UIController::ReloadButton},
        {"menu", &UIController::OpenMenuButton},
    };
    for (const auto& [name, press] : presses) {
        for (int frame = 0; frame <= 60; ++frame) {
            SCOPED_TRACE(std::string(name) + " at frame " + std::to_string(frame));
            StartOnALevelOneSwipeFromDone();
            SwipeRight();
            ASSERT_TRUE(rt->RunUntil([this] { return Field().LevelCompleteStarted(); }, 120));
            // Frame 0 presses as soon as the ending is seen, and frame 60 a full second later at
            // 60 frames a second.
            rt->Step(frame);
            (Ui().*press)();
            // A video, had one started, pays at once.
            for (auto& report : videos.playing) report(true);
            videos.playing.clear();
            rt->Step(2);
            EXPECT_EQ(SceneManager::GetActiveSceneName(), "Game");
            ASSERT_TRUE(WaitForLevelComplete()) << "the level's own ending goes on";
            EXPECT_EQ(LoadedLevel(), 1);
            EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
            ASSERT_TRUE(Tap("nextLevelButton"));
            rt->RunFor(0.5f);
            ExpectCleanLevel(2);
            EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
            // The count goes up with the press on next level. The completed road stores the
            // progress but leaves the count alone, as the reward test below shows with its 0.
            EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 1) << "the finished level counts once";
        }
    }
}

// A skip pressed while the winning slide is still moving: the road completes under the video
// and its panel comes up there; the reward then brings the next level, clean, and a level
// that was skipped on its way out counts for nothing.
TEST_F(Ending, ARewardThatLandsOnAnEndingBringsTheNextLevelClean) {
    for (int paidAfter : {0, 20, 36, 60, 90}) {
        SCOPED_TRACE("reward " + std::to_string(paidAfter) + " frames after the ending started");
        StartOnALevelOneSwipeFromDone();
        SwipeRight();
        // The skip has to be pressed before the road completes. Once the ending has started the
        // press would be ignored and no video would play.
        ASSERT_FALSE(Field().LevelCompleteStarted());
        Ui().SkipLevelButton();
        ASSERT_EQ(videos.playing.size(), 1u);
        ASSERT_TRUE(rt->RunUntil([this] { return Field().LevelCompleteStarted(); }, 120));
        rt->Step(paidAfter);
        videos.playing[0](true);
        videos.playing.clear();
        // Half a second outlasts the fade of the panel, so anything still showing afterwards would
        // stay over level 2.
        rt->RunFor(0.5f);
        ExpectCleanLevel(2);
        // The completed road has already stored 2, so the reward may only load that level. Adding
        // a step of its own would store 3.
        EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2) << "one step on, not two";
        EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 0);
        EXPECT_TRUE(Visible("menuPanel"));
        ASSERT_TRUE(Tap("menuPanel"));
        EXPECT_TRUE(Visible("skipButton")) << "the next level is played as any other";
    }
}

// Levels 1 and 2 wait for the player, so any change in the progress comes from the video and not
// from a level solving itself.
struct Skip : GameFlow {
    // Starts on level 1 of three with two finished levels counted, and presses skip.
    void PressSkip() {
        AddWaitingLevel();
        AddWaitingLevel();
        AddSolvedLevels(1);
        // Starting from 2 rather than 0 tells a count left alone from one that was reset or
        // raised.
        Store(SettingsKeys::GameOverCount, 2);
        StartGame();
        ASSERT_TRUE(Tap("menuPanel"));
        log.Clear();
        ASSERT_TRUE(Tap("skipButton"));
        EXPECT_EQ(audio.Count("button"), 1);
    }
    // The overlay stays away and the skip button stays up, so a test can press skip again straight
    // after this check.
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

    // The report is still in the list because nothing cleared it. Paying a second time must not
    // store 3.
    videos.playing[0](true);  // a network that reports twice
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 2);
    EXPECT_EQ(LoadedLevel(), 2);
}

// Covers a video that ends unrewarded, a network that refuses to show one, and no network at all.
// The level stays playable after each, so the test presses skip three times in one run.
TEST_F(Skip, NoRewardNoVideoOrNoNetworkLeavesTheLevel) {
    PressSkip();
    videos.playing.at(0)(false);
    ExpectNothingHappened();

    videos.ready = false;
    ASSERT_TRUE(Tap("skipButton"));
    // Show refuses before it keeps the report, so the list still holds just the first video.
    EXPECT_EQ(videos.playing.size(), 1u);
    ExpectNothingHappened();

    AdsService::Instance().SetNetwork(nullptr);
    // Removing the network is not enough, since a demo video can take its place, as in the next
    // test. This setting rules that out too.
    ServiceSettings::Instance().rewardedVideoNetwork = "none";
    ASSERT_TRUE(Tap("skipButton"));
    rt->Step(10);
    EXPECT_FALSE(Visible("rewardedVideo"));
    ExpectNothingHappened();
    // The button sounds on every press, whether or not a video follows.
    EXPECT_EQ(audio.Count("button"), 3);
}

// Closing the one-second video early pays nothing and leaves the level. The second video is left
// alone for 1.5 seconds, so it ends by itself and pays.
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

// The report outlives the scene that asked for the video, so it may arrive when there is no level
// left to advance.
TEST_F(Skip, AVideoEndingAfterTheGameSceneIsGoneChangesNothing) {
    PressSkip();
    Ui().OpenMenuButton();
    rt->RunFor(1.0f);
    ASSERT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    videos.playing.at(0)(true);
    EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), 1);
    EXPECT_EQ(Stored(SettingsKeys::LastLevel), 1);
}

TEST_F(Skip, ModalPanelsTakeTheSwipesTheyCover) {
    AdsService::Instance().SetNetwork(nullptr);
    // Long enough that the video cannot end by itself while the drags below are made.
    ServiceSettings::Instance().demoVideoSeconds = 30.0f;
    PressSkip();
    ASSERT_TRUE(Visible("closeVideoButton"));
    const Index2 gap = CellBehaviour::EmptyCellPosition();
    const Vec2 board(270.0f, 480.0f);
    // The 30 frames give a slide time to finish, so a tile that did move would show in the
    // position of the gap.
    const auto swipeLeft = [&](HeadlessRuntime::Pointer pointer) {
        rt->Drag(board, board + Vec2(-120.0f, 0.0f), 4, pointer);
        rt->Step(30);
    };
    swipeLeft(HeadlessRuntime::Pointer::Mouse);
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), gap) << "no tile moves under the video";
    ASSERT_TRUE(Tap("closeVideoButton"));
    rt->Step(5);

    Rating().PrepareRatingPrompt();
    ASSERT_TRUE(Visible("ratingPrompt"));
    swipeLeft(HeadlessRuntime::Pointer::Touch);
    swipeLeft(HeadlessRuntime::Pointer::Mouse);
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), gap) << "nor under the rating prompt";
    EXPECT_EQ(audio.Count("swipe"), 0);

    ASSERT_TRUE(Tap("cancelButton"));
    swipeLeft(HeadlessRuntime::Pointer::Touch);
    // The tile right of the gap slides left into it, which leaves the gap one column further
    // right.
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), gap + Index2(1, 0)) << "the board is played again";
    // One sound for the one swipe that reached the board; the three drags over the panels made
    // none.
    EXPECT_EQ(audio.Count("swipe"), 1);
}

}  // namespace
