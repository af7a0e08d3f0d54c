/*
 * Finishes levels until the rating prompt appears, answers it in different ways and checks the
 * stored counters, the star colours and the log. The count of finished levels lives both in the
 * settings and in RatingManager, and the tests compare the two. An answer changes what follows:
 * cancelling raises the threshold from five levels to ten, and submitting a rating ends the
 * prompts. Some tests open the prompt directly through PrepareRatingPrompt to skip the counting.
 */
#include "FlowFixture.h"
#include "platform/ui/Image.h"

using namespace railslide;
using namespace railslide::testing;
using namespace railslide::platform;

namespace {

// Byte values divided by 255: 235 gives about 0.92 and 4 about 0.016.
constexpr Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

struct Rating : FlowFixture {
    bool PromptOpen() const { return Visible("ratingPrompt"); }
    // Counts from 0 while the buttons' names count from 1, so "star 3" is index 2.
    Color StarColour(int i) const {
        return RatingManager::Instance->starButtons[static_cast<std::size_t>(i)]->GetComponent<Image>()->colour;
    }
};

TEST_F(Rating, PromptComesAfterFiveThenEveryTenUntilRated) {
    AddSolvedLevels(3);
    StartGame();
    FinishLevels(3);
    EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 3);

    // The count goes on where the last run left it.
    Relaunch();
    EXPECT_EQ(RatingManager::Instance->gameOverCount, 3);
    FinishLevel();
    EXPECT_FALSE(PromptOpen());
    FinishLevel();
    EXPECT_TRUE(PromptOpen()) << "the fifth finished level";
    // The count is cleared when the prompt comes up, not when it is answered, so the next ten are
    // counted from this level on.
    EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 0);
    EXPECT_EQ(RatingManager::Instance->gameOverCount, 0);

    ASSERT_TRUE(WaitForLevelComplete());
    const int level = LoadedLevel();
    ASSERT_TRUE(Tap("nextLevelButton"));
    EXPECT_EQ(LoadedLevel(), level) << "the prompt takes the taps while it is up";
    ASSERT_TRUE(Tap("cancelButton"));
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(Stored(SettingsKeys::FirstCheck), 1);
    EXPECT_EQ(Stored(SettingsKeys::RatingDone), 0);

    // Nine stay below the new threshold of ten. With the old one of five the prompt would have
    // come back during this run.
    FinishLevels(9);
    EXPECT_FALSE(PromptOpen());
    FinishLevel();
    EXPECT_TRUE(PromptOpen()) << "ten more after an answer";

    ASSERT_TRUE(Tap("star 3"));
    // Empties the log so that the address found below can only come from the submit.
    log.Clear();
    ASSERT_TRUE(Tap("submitButton"));
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(Stored(SettingsKeys::RatingDone), 1);
    EXPECT_EQ(Stored(SettingsKeys::FirstCheck), 1);
    EXPECT_TRUE(log.Contains("Open URL: market://details?id=com.railslide.game"));

    FinishLevels(10);
    EXPECT_FALSE(PromptOpen()) << "a rated game never asks again";
    // Ten more levels leave the count at 0: once rated, the game does not even count.
    EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 0);
}

TEST_F(Rating, StoredCountsOutOfRangeStillBringThePrompt) {
    AddSolvedLevels(2);
    // The largest and the smallest int. The smallest is written as a subtraction because
    // 2147483648 does not fit an int. One more finished level would overflow the largest, so it
    // has to count as past the threshold; the smallest is taken as 0 and becomes 1.
    for (const int stored : {2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        Store(SettingsKeys::GameOverCount, stored);
        Store(SettingsKeys::RatingDone, 0);
        Relaunch();
        FinishLevel();
        if (stored > 0) {
            EXPECT_TRUE(PromptOpen()) << "a full count is past the threshold";
            EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 0);
            ASSERT_TRUE(Tap("cancelButton"));
        } else {
            EXPECT_FALSE(PromptOpen());
            EXPECT_EQ(Stored(SettingsKeys::GameOverCount), 1) << "a negative count starts from nothing";
        }
    }
}

TEST_F(Rating, StarsColourUpToTheTappedOneAndSubmitNeedsOne) {
    AddSolvedLevels(1);
    StartGame();
    RatingManager::Instance->PrepareRatingPrompt();
    ASSERT_TRUE(PromptOpen());

    log.Clear();
    ASSERT_TRUE(Tap("submitButton"));
    EXPECT_TRUE(PromptOpen()) << "no star chosen yet";
    EXPECT_EQ(Stored(SettingsKeys::RatingDone), 0);
    EXPECT_EQ(Stored(SettingsKeys::FirstCheck), 0);
    EXPECT_FALSE(log.Contains("Open URL: market://details?id=com.railslide.game"));

    // The order matters: going from 3 down to 1 shows that stars 2 and 3 turn white again, and 5
    // then fills the whole row.
    const std::pair<const char*, int> taps[] = {{"star 3", 3}, {"star 1", 1}, {"star 5", 5}};
    for (const auto& [star, rating] : taps) {
        log.Clear();
        ASSERT_TRUE(Tap(star));
        EXPECT_TRUE(log.Contains("Rating : " + std::to_string(rating))) << star;
        // For a rating of 3, indexes 0 to 2 are yellow and 3 and 4 white.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(StarColour(i), i < rating ? Yellow : White) << star << " " << i;
    }

    // Reopened, the stars keep their colours until tapped, but the choice starts afresh.
    ASSERT_TRUE(Tap("cancelButton"));
    RatingManager::Instance->PrepareRatingPrompt();
    EXPECT_EQ(StarColour(4), Yellow);
    EXPECT_EQ(RatingManager::Instance->CurrentRating(), 0);
    ASSERT_TRUE(Tap("submitButton"));
    EXPECT_TRUE(PromptOpen());
}

TEST_F(Rating, OneManagerLivesAcrossSceneLoads) {
    AddSolvedLevels(1);
    StartGame();
    RatingManager* first = RatingManager::Instance.Get();
    // A value that a newly made manager would not have, so the check below also catches a
    // replacement at the same address.
    first->gameOverCount = 4;
    for (const char* scene : {"Menu", "Game", "Menu", "Game"}) {
        rt->scenes.Load(scene);
        rt->Step(2);
    }
    EXPECT_EQ(RatingManager::Instance.Get(), first);
    EXPECT_EQ(first->gameOverCount, 4);
    int managers = 0;
    for (int i = 0; i < rt->scenes.ObjectCount(); ++i) {
        const GameObject& object = rt->scenes.ObjectAt(i);
        // An object already on its way out is left out, so only a duplicate that stays makes the
        // test fail.
        if (object.GetComponent<RatingManager>() && !object.IsDestroying()) ++managers;
    }
    EXPECT_EQ(managers, 1);
}

}  // namespace
