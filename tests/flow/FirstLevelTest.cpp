#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "flow/FlowFixture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/RectTransform.h"

namespace railslide::testing {
namespace {

using platform::Preferences;
using platform::RectTransform;

// Level 1 needs one swipe to the right; the tile on the other side of the gap lets a player
// wander first. Level 2 waits.
struct FirstLevel : FlowFixture {
    FirstLevel() {
        AddLevel(LevelFromPicture({"oFo", "=.o", "oSo"}));
        database->GetLevelDBItem(1)->fewestSwipes = 1;
        AddWaitingLevel();
    }
    void SwipeAndSettle(Index2 d) {
        const Vec2 from(270.0f, 480.0f);
        rt->Drag(from, from + Vec2(static_cast<float>(d.x), static_cast<float>(d.y)) * 100.0f, 4);
        rt->RunUntil([this] { return Field().isTouchActive || Field().LevelCompleteStarted(); }, 120);
        rt->Step(2);
    }
    bool GuideOnScreen() const { return Visible("guideCaption") && Visible("guideFinger"); }
    std::optional<std::int32_t> Best(int level) const { return SettingsKeys::ReadBestSwipes(*settings, level); }
};

TEST_F(FirstLevel, TheGuideShowsUntilTheFirstSwipeAndNeverAfterAFinishedLevel) {
    StartGame();
    EXPECT_FALSE(Ui().GuideShown()) << "the tap-to-play sign comes first";
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_TRUE(Ui().GuideShown());
    EXPECT_TRUE(GuideOnScreen());

    // The finger drags from the tile beside the gap toward the gap, and starts over.
    const RectTransform& finger = RectTransform::Of(Ui().guideFinger->gameObject);
    rt->RunFor(0.2f);
    const Vec2 landed = finger.anchoredPosition;
    rt->RunFor(0.8f);
    const Vec2 dragged = finger.anchoredPosition;
    EXPECT_LT(dragged.x, landed.x - 50.0f) << "the tile right of the gap slides left into it";
    rt->RunFor(0.7f);
    EXPECT_NEAR(finger.anchoredPosition.x, landed.x, 30.0f) << "back on the tile for the next round";

    SwipeAndSettle(Index2::left);
    EXPECT_FALSE(Ui().GuideShown());
    EXPECT_FALSE(GuideOnScreen());
    SwipeAndSettle(Index2::right);
    EXPECT_FALSE(Ui().GuideShown()) << "a board back at its start keeps the guide away";

    // Played again from the start, before any level is finished: the guide comes back.
    ASSERT_TRUE(Tap("reloadButton"));
    rt->Step(2);
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_TRUE(GuideOnScreen());

    SwipeAndSettle(Index2::right);
    ASSERT_TRUE(Field().LevelCompleteStarted());
    EXPECT_EQ(Stored(SettingsKeys::GuideDone), 1);

    // Level 1 again, in this run and after a restart (even with the progress put back): the
    // guide stays away.
    ASSERT_TRUE(WaitForLevelComplete());
    GameController::Reload();
    rt->Step(2);
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Ui().GuideShown());
    Store(SettingsKeys::CurrentLevel, 1);
    Store(SettingsKeys::LastLevel, 1);
    Relaunch();
    ASSERT_EQ(LoadedLevel(), 1);
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Ui().GuideShown());
    EXPECT_FALSE(GuideOnScreen());
}

TEST_F(FirstLevel, OnlyLevelOneOfAFreshPlayerHasTheGuide) {
    Store(SettingsKeys::LastLevel, 2);
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Ui().GuideShown()) << "progress past level 1 means a level was finished";

    Store(SettingsKeys::LastLevel, 1);
    Store(SettingsKeys::CurrentLevel, 2);
    StartGame();
    ASSERT_EQ(LoadedLevel(), 2);
    ASSERT_TRUE(Tap("menuPanel"));
    EXPECT_FALSE(Ui().GuideShown());
}

int writes = 0;

// The progress, the level to play next, the best count and the guide's end belong together:
// a kill between two writes would keep some without the others.
TEST_F(FirstLevel, AFinishIsOneWriteOfEverythingItStores) {
    StartGame();
    ASSERT_TRUE(Tap("menuPanel"));
    writes = 0;
    platform::SetAfterWriteHook([](const std::filesystem::path&) { ++writes; });
    SwipeAndSettle(Index2::right);
    platform::SetAfterWriteHook(nullptr);
    ASSERT_TRUE(Field().LevelCompleteStarted());
    EXPECT_EQ(writes, 1);
    const std::string text = TempFolder::Read(data.path / Preferences::FileName);
    for (const char* stored : {R"("settings_last level": "2")", R"("settings_current level": "2")",
                               R"("settings_best-swipes-1": "1")", R"("settings_guide-done": "1")"})
        EXPECT_NE(text.find(stored), std::string::npos) << stored << " in " << text;
}

TEST_F(FirstLevel, TheBestCountIsTheFewestSwipesOfAnyFinishAndSurvivesARestart) {
    StartGame();
    EXPECT_EQ(Best(1), std::nullopt);
    ASSERT_TRUE(Tap("menuPanel"));
    // Three swipes: away, back, and in.
    SwipeAndSettle(Index2::left);
    SwipeAndSettle(Index2::right);
    SwipeAndSettle(Index2::right);
    ASSERT_TRUE(Field().LevelCompleteStarted());
    EXPECT_EQ(Best(1), 3);

    // A better finish replaces it; a worse one does not.
    for (const int swipes : {1, 3}) {
        SCOPED_TRACE(swipes);
        Store(SettingsKeys::CurrentLevel, 1);
        Relaunch();
        ASSERT_EQ(LoadedLevel(), 1);
        ASSERT_TRUE(Tap("menuPanel"));
        if (swipes == 3) {
            SwipeAndSettle(Index2::left);
            SwipeAndSettle(Index2::right);
        }
        SwipeAndSettle(Index2::right);
        ASSERT_TRUE(Field().LevelCompleteStarted());
        EXPECT_EQ(Best(1), 1);
    }
    Relaunch();
    EXPECT_EQ(Best(1), 1);
    const std::string text = TempFolder::Read(data.path / Preferences::FileName);
    EXPECT_NE(text.find(R"("settings_best-swipes-1": "1")"), std::string::npos) << text;
    EXPECT_EQ(Best(2), std::nullopt);
    EXPECT_EQ(settings->Entries().size(), 8u) << "records stay out of the settings table";
}

TEST_F(FirstLevel, StoredBestsThatAreNotPositiveWholeNumbersAreIgnored) {
    for (const char* text : {"0", "-4", "2.5", "abc", "", "99999999999"}) {
        SCOPED_TRACE(text);
        services->Preferences().SetString("settings_best-swipes-1", text);
        EXPECT_EQ(Best(1), std::nullopt);
        // The next finish stores a count of its own over the bad one.
        SettingsKeys::RecordSwipes(*settings, 1, 4);
        EXPECT_EQ(Best(1), 4);
    }
    services->Preferences().SetString("settings_best-swipes-1", " +7 ");
    EXPECT_EQ(Best(1), 7);
}

}  // namespace
}  // namespace railslide::testing
