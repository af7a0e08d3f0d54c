/*
 * Checks what the interface shows and how it moves: the overlay and its hints, the stars, the
 * level-complete panel, the development panel, and the share and menu buttons. Tests tap elements
 * by name, run a set number of frames or seconds, and read the state back through Ui(). Most play
 * on levels that wait for the player, so an ending shows only when the test raises it; the few
 * that need a real ending add solved levels. Switches in ServiceSettings are set before StartGame,
 * which builds the scene anew.
 */
#include <algorithm>

#include "FlowFixture.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

struct Interface : FlowFixture {
    // Three levels that wait for the player, so nothing ends by itself.
    void StartOnOpenLevels(int current, int last) {
        // Every call adds three more levels, so a test that needs a second start calls StartGame
        // alone. The wrapping cases of the development buttons rely on there being exactly three.
        for (int i = 0; i < 3; ++i) AddLevel(LevelFromPicture({"oFo", "o.o", "oSo"}));
        Store(SettingsKeys::CurrentLevel, current);
        Store(SettingsKeys::LastLevel, last);
        StartGame();
    }
};

// A level with both gold and mines shows just the gold hint, and the mines hint appears when there
// is no gold.
TEST_F(Interface, ATapOnTheOverlayPutsAwayTheHintAndBringsTheButtons) {
    struct Case {
        const char* name;
        Picture picture;
        bool gold;
        bool mines;
    };
    const Case cases[] = {
        {"gold and mines", {"MFG", "o.o", "MSo"}, true, false},
        {"mines only", {"MFo", "o.M", "oSo"}, false, true},
        {"neither", {"oFo", "o.o", "oSo"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database = std::make_unique<LevelsDatabase>();
        database->Init();
        AddLevel(LevelFromPicture(c.picture));
        StartGame();
        EXPECT_EQ(Ui().goldTutorialPanel->ActiveSelf(), c.gold);
        EXPECT_EQ(Ui().minesTutorialPanel->ActiveSelf(), c.mines);
        EXPECT_TRUE(Visible("menuPanel"));
        EXPECT_FALSE(Visible("reloadButton"));

        // Tap returns false for an element that is not showing, so the chain makes a single tap,
        // on the hint if there is one and otherwise on the overlay.
        ASSERT_TRUE(Tap("goldTutorialPanel") || Tap("minesTutorialPanel") || Tap("menuPanel"))
            << "a tap on a hint reaches the overlay under it";
        EXPECT_FALSE(Ui().menuPanel->ActiveSelf());
        EXPECT_FALSE(Ui().goldTutorialPanel->ActiveSelf());
        EXPECT_FALSE(Ui().minesTutorialPanel->ActiveSelf());
        for (const char* button : {"reloadButton", "skipButton", "menuButton", "shareButton"}) {
            EXPECT_TRUE(Visible(button)) << button;
        }
    }
}

// One tenth of a second is 6 frames at 60 a second, so the third star starts 12 frames after the
// first. The round with two stars follows the one with three to show that the third goes away and
// stays at zero.
TEST_F(Interface, StarsPopOneTenthApartAndSettleBelowFullSize) {
    StartOnOpenLevels(1, 1);
    const auto started = [this](int i) { return Ui().stars[static_cast<std::size_t>(i)]->LocalScale().x > 0.0f; };
    for (const int amount : {3, 2}) {
        SCOPED_TRACE(amount);
        audio.Clear();
        const int from = Time::FrameCount();
        Ui().EnableStars(amount);
        for (Transform* star : Ui().stars) EXPECT_EQ(star->LocalScale(), Vec3(0.0f)) << "all vanish at once";
        std::vector<int> startFrames;
        // Each wait ends on the first frame in which its star has any size, so the differences
        // between these frames are the delays between the pops.
        for (int i = 0; i < amount; ++i) {
            rt->RunUntil([&] { return started(i); }, 60);
            startFrames.push_back(Time::FrameCount() - from);
        }
        EXPECT_EQ(startFrames[1] - startFrames[0], 6);
        if (amount == 3) {
            EXPECT_EQ(startFrames[2] - startFrames[0], 12);
        }
        rt->RunFor(1.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Ui().stars[static_cast<std::size_t>(i)]->LocalScale().x, i < amount ? 0.9f : 0.0f, 1e-5f);
        }
        EXPECT_EQ(audio.Count("star"), amount);
    }
}

TEST_F(Interface, LevelCompletePanelFadesInAndOut) {
    StartOnOpenLevels(1, 1);
    ASSERT_TRUE(Tap("menuPanel"));
    // Turned off first, so that finding it on below proves ShowLevelComplete did it.
    Ui().nextLevelButton->interactable = false;
    Ui().ShowLevelComplete();
    EXPECT_EQ(Ui().levelCompleteCanvasGroup->alpha, 0.0f);
    EXPECT_TRUE(Ui().nextLevelButton->interactable);
    EXPECT_TRUE(Ui().levelCompleteParticle->ActiveSelf());
    for (const char* button : {"reloadButton", "skipButton", "menuButton"}) EXPECT_FALSE(Visible(button)) << button;
    rt->RunFor(0.15f);
    // Half way after 0.15 seconds means a fade of 0.3. One frame is about 0.056 of that, so the
    // tolerance allows for being a single frame off.
    EXPECT_NEAR(Ui().levelCompleteCanvasGroup->alpha, 0.5f, 0.06f) << "linear";
    rt->RunFor(0.2f);
    EXPECT_EQ(Ui().levelCompleteCanvasGroup->alpha, 1.0f);

    Ui().HideLevelComplete();
    rt->RunFor(0.15f);
    // Fading out is quicker than fading in: the panel is still there after 0.15 seconds and gone
    // by 0.25.
    EXPECT_TRUE(Ui().levelCompletePanel->ActiveSelf());
    rt->RunFor(0.1f);
    EXPECT_FALSE(Ui().levelCompletePanel->ActiveSelf());
    rt->RunFor(2.0f);
    EXPECT_FALSE(Ui().levelCompleteParticle->ActiveSelf()) << "the confetti ends by itself";
}

// The button works while the panel is still fully transparent. WaitForLevelComplete would miss
// this moment, since it waits for full alpha, so the test stops at the first frame in which the
// panel is active.
TEST_F(Interface, NextLevelTakesAPressInThePanelsFirstFrame) {
    AddSolvedLevels(2);
    StartGame();
    ASSERT_TRUE(rt->RunUntil([this] { return Ui().levelCompletePanel->ActiveSelf(); }, 600));
    EXPECT_EQ(Ui().levelCompleteCanvasGroup->alpha, 0.0f) << "it still fades in from nothing";
    log.Clear();
    ASSERT_TRUE(Tap("nextLevelButton"));
    EXPECT_EQ(log.Count("Game Over!!!"), 1);
    EXPECT_EQ(LoadedLevel(), 2);
}

TEST_F(Interface, DevelopmentPanelIsOffUnlessTheSettingsAskForIt) {
    StartOnOpenLevels(1, 1);
    EXPECT_FALSE(Visible("devPanel"));
    EXPECT_FALSE(Visible("prevLevelButton"));

    ServiceSettings::Instance().developmentPanel = true;
    StartGame();
    EXPECT_TRUE(Visible("devPanel"));
    ASSERT_TRUE(Tap("hideDevPanelButton"));
    EXPECT_FALSE(Visible("devPanel"));
}

// The stored number is brought into the list before the step is taken. The largest int counts as
// 3, so next wraps to 1 and previous gives 2, and adding one can never overflow; 0 counts as 1, so
// next gives 2.
TEST_F(Interface, DevelopmentButtonsMoveTheCurrentLevelAndWrap) {
    ServiceSettings::Instance().developmentPanel = true;
    struct Case {
        int current;
        const char* button;
        int loaded;
    };
    const Case cases[] = {
        {1, "prevLevelButton", 3},   {2, "prevLevelButton", 1},     {3, "nextLevelButtonDev", 1},
        {1, "nextLevelButtonDev", 2}, {3, "resetProgressButton", 1},
        // Stored numbers out of the list count from where the game would play.
        {2147483647, "nextLevelButtonDev", 1}, {2147483647, "prevLevelButton", 2}, {0, "nextLevelButtonDev", 2},
        {-7, "prevLevelButton", 3},
    };
    StartOnOpenLevels(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on level " + std::to_string(c.current));
        // The scene is not rebuilt, so the board still shows the level of the case before. The
        // buttons must go by the stored number, not by the loaded level.
        Store(SettingsKeys::CurrentLevel, c.current);
        // Brings the overlay back, so that the check below shows the button itself puts it away.
        Ui().ShowMenu();
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(Stored(SettingsKeys::CurrentLevel), c.loaded);
        EXPECT_EQ(LoadedLevel(), c.loaded);
        EXPECT_EQ(GameController::CurrentLevelNumber(), c.loaded);
        EXPECT_EQ(Ui().levelText1->text, "LEVEL " + std::to_string(c.loaded));
        EXPECT_EQ(Stored(SettingsKeys::LastLevel), 2) << "only the current level moves";
        EXPECT_FALSE(Ui().menuPanel->ActiveSelf());
        EXPECT_TRUE(Visible("reloadButton"));
    }
}

TEST_F(Interface, ADevelopmentJumpFromALevelsEndingPutsItsPanelAway) {
    ServiceSettings::Instance().developmentPanel = true;
    AddSolvedLevels(1);
    for (int i = 0; i < 2; ++i) AddWaitingLevel();
    StartGame();
    ASSERT_TRUE(WaitForLevelComplete());
    ASSERT_TRUE(Tap("nextLevelButtonDev"));
    // Off at once, while the panel is still fading, so a late press on it cannot advance the level
    // again.
    EXPECT_FALSE(Ui().nextLevelButton->interactable);
    rt->RunFor(0.3f);
    EXPECT_FALSE(Ui().levelCompletePanel->ActiveSelf());
    EXPECT_EQ(LoadedLevel(), 3) << "level 1, solved as it loaded, had stored 2; the button adds one";
}

TEST_F(Interface, ShareAndMenuButtons) {
    ServiceSettings::Instance().shareEnabled = false;
    StartOnOpenLevels(1, 1);
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Visible("shareButton")) << "sharing is off";

    // The scene is built again after the change, and the share button appears with it.
    ServiceSettings::Instance().shareEnabled = true;
    ServiceSettings::Instance().shareMessage = "Come and slide";
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    ASSERT_TRUE(Tap("shareButton"));
    EXPECT_TRUE(log.Contains("Share: Come and slide"));
    // Just the share button has sounded so far; the two taps on the overlay made no button sound.
    EXPECT_EQ(audio.Count("button"), 1);

    ASSERT_TRUE(Tap("menuButton"));
    rt->RunFor(1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
}

// Scripts find what they tap by name, so renaming an element here breaks them even though the game
// still plays.
TEST_F(Interface, EveryElementAScriptTapsIsNamed) {
    ServiceSettings::Instance().developmentPanel = true;
    StartOnOpenLevels(1, 1);
    std::vector<std::string> names;
    InterfaceSystem::Current().ActiveElementNames(names);
    for (const char* name : {"levelText1", "menuPanel", "shareButton", "devPanel", "prevLevelButton",
                             "nextLevelButtonDev", "resetProgressButton", "hideDevPanelButton"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // The elements of an ending are active only while its panel is up, so their names are
    // collected after it is shown.
    Ui().ShowLevelComplete();
    InterfaceSystem::Current().ActiveElementNames(names);
    for (const char* name : {"levelCompletePanel", "nextLevelButton", "star", "levelCompleteParticle"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

}  // namespace
