#include "flow/SpecialLevels.h"

#include <gtest/gtest.h>

#include "flow/SettingsKeys.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempFolder.h"

namespace railslide {
namespace {

using platform::Preferences;
using platform::SettingsStore;

CalendarDate Date(const char* text) { return *CalendarDate::Parse(text); }

struct Copy {
    explicit Copy(const std::filesystem::path& dir) : preferences(dir), store(preferences) { SettingsKeys::Register(store); }
    Preferences preferences;
    SettingsStore store;
};

void FinishDaily(SettingsStore& store, const char* date, int swipes) {
    ASSERT_TRUE(SpecialLevels::StartDaily(Date(date)));
    SpecialLevels::RecordFinish(store, swipes);
}

class SpecialLevelsTest : public ::testing::Test {
protected:
    void TearDown() override {
        SpecialLevels::SetToday(std::nullopt);
        SpecialLevels::StartPack();
    }
    railslide::testing::TempFolder folder;
};

TEST_F(SpecialLevelsTest, TwoCopiesOnOneFolderMergeTheirDaysIntoOneStreak) {
    Copy first(folder.path);
    Copy second(folder.path);
    SpecialLevels::SetToday(Date("2027-01-04"));
    FinishDaily(first.store, "2027-01-04", 9);
    SpecialLevels::SetToday(Date("2027-01-05"));
    // The second copy never saw the fourth, yet its write takes it in: the run is two days.
    FinishDaily(second.store, "2027-01-05", 11);
    EXPECT_EQ(SpecialLevels::ReadStreak(second.store, Date("2027-01-05")).current, 2);
    EXPECT_EQ(SpecialLevels::ReadStreak(second.store, Date("2027-01-05")).longest, 2);

    // The first copy still holds a longest of 1; its next write must not bring the streak down.
    FinishDaily(first.store, "2027-01-05", 8);
    for (SettingsStore* store : {&first.store, &second.store}) {
        store->Refresh();
        const Streak streak = SpecialLevels::ReadStreak(*store, Date("2027-01-05"));
        EXPECT_EQ(streak.current, 2);
        EXPECT_EQ(streak.longest, 2);
        // The day's first finish stays the one the other copy made first; the best is the lower.
        EXPECT_EQ(SpecialLevels::DailyFirst(*store, Date("2027-01-05")), 11);
        EXPECT_EQ(SpecialLevels::DailyBest(*store, Date("2027-01-05")), 8);
    }
}

TEST_F(SpecialLevelsTest, ALateFinishIsKeptButCountsForNoStreak) {
    Copy copy(folder.path);
    SpecialLevels::SetToday(Date("2027-01-07"));
    FinishDaily(copy.store, "2027-01-05", 10);
    EXPECT_EQ(SpecialLevels::DailyBest(copy.store, Date("2027-01-05")), 10);
    EXPECT_FALSE(SpecialLevels::DailyFirst(copy.store, Date("2027-01-05")));
    EXPECT_EQ(SpecialLevels::ReadStreak(copy.store, Date("2027-01-07")).current, 0);
    EXPECT_FALSE(SpecialLevels::ShareText(copy.store, "").value_or("").empty());
    // Yesterday's finish keeps the run alive until today's level is played.
    SpecialLevels::SetToday(Date("2027-01-06"));
    FinishDaily(copy.store, "2027-01-06", 10);
    EXPECT_EQ(SpecialLevels::ReadStreak(copy.store, Date("2027-01-07")).current, 1);
    EXPECT_EQ(SpecialLevels::ReadStreak(copy.store, Date("2027-01-08")).current, 0);
}

TEST_F(SpecialLevelsTest, TheEndlessLevelReachedOnlyGoesUpAndItsBestOnlyDown) {
    Copy first(folder.path);
    Copy second(folder.path);
    for (int number = 1; number <= 4; ++number) {
        ASSERT_TRUE(SpecialLevels::StartEndless(number));
        SpecialLevels::RecordFinish(first.store, 7);
    }
    ASSERT_TRUE(SpecialLevels::StartEndless(1));
    SpecialLevels::RecordFinish(second.store, 5);
    SpecialLevels::RecordFinish(second.store, 9);
    first.store.Refresh();
    for (SettingsStore* store : {&first.store, &second.store}) {
        EXPECT_EQ(SpecialLevels::EndlessReached(*store), 5);
        EXPECT_EQ(SpecialLevels::EndlessBest(*store, 1), 5);
        EXPECT_EQ(SpecialLevels::EndlessBest(*store, 4), 7);
    }
    // None of it is the pack's progress.
    EXPECT_EQ(first.store.GetInt(SettingsKeys::LastLevel), 1);
    EXPECT_FALSE(SettingsKeys::ReadBestSwipes(first.store, 1));
}

}  // namespace
}  // namespace railslide
