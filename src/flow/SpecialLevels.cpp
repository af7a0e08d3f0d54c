/*
 * Puts levels made from a date or a number in play and keeps their records in the settings store.
 * A start either makes its level at once or hands a task to the shared LevelMaking, which
 * PollMaking then asks for the result. Both ways end in PutInPlay, which turns the making fields
 * into the fields in play, so the level in play stays as it was while another is being made.
 * RecordFinish, Caption and ShareText take their level from those static fields, not from an
 * argument.
 */
#include "flow/SpecialLevels.h"

#include <algorithm>
#include <ctime>

#include "flow/LevelMaking.h"
#include "grid/DailyLevel.h"
#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace railslide {

using platform::Preferences;
using platform::SettingsStore;

PlayMode SpecialLevels::mode = PlayMode::Pack;
CalendarDate SpecialLevels::dailyDate;
int SpecialLevels::endlessNumber = 0;
std::unique_ptr<MadeLevel> SpecialLevels::made;
std::unique_ptr<MadeLevel> SpecialLevels::previous;
std::optional<CalendarDate> SpecialLevels::today;
PlayMode SpecialLevels::makingMode = PlayMode::Pack;
CalendarDate SpecialLevels::makingDate;
int SpecialLevels::makingNumber = 0;

namespace {

// Built on first use and shared by every start, poll and stop, so there is one making at a time.
LevelMaking& Maker() {
    static LevelMaking maker;
    return maker;
}

std::string DayKey(const char* prefix, const CalendarDate& date) { return prefix + date.ToString(); }

// A stored zero or negative reads as no record, so callers need only tell a count from nothing.
std::optional<int> Positive(const SettingsStore& store, const std::string& key) {
    const std::optional<std::int32_t> stored = store.GetRecord(key);
    if (!stored || *stored <= 0) return std::nullopt;
    return *stored;
}

// With 12 stored, 9 replaces it and 15 changes nothing. Comparing through Positive lets a real
// count replace a stored 0, which would otherwise win for good.
void KeepLowest(SettingsStore& store, const std::string& key, int swipes) {
    const std::optional<int> stored = Positive(store, key);
    if (!stored || swipes < *stored) store.SetRecord(key, swipes);
}

}  // namespace

void SpecialLevels::SetRules(SettingsStore& store) {
    store.SetRecordRule(DailyFirstPrefix, Preferences::MergeRule::Lowest);
    store.SetRecordRule(DailyBestPrefix, Preferences::MergeRule::Lowest);
    store.SetRecordRule(DailyLongest, Preferences::MergeRule::Highest);
    store.SetRecordRule(EndlessReachedKey, Preferences::MergeRule::Highest);
    store.SetRecordRule(EndlessBestPrefix, Preferences::MergeRule::Lowest);
}

CalendarDate SpecialLevels::Today() {
    if (today) return *today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 become January 2027.
    if (!localtime_r(&now, &local)) return CalendarDate{};
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SpecialLevels::SetToday(std::optional<CalendarDate> date) { today = date; }

// The order matters: the level in play moves to previous before the new one takes its place, and
// the one before that is freed. A pointer from CurrentLevel therefore outlives one further level,
// not two.
void SpecialLevels::Keep(MadeLevel level) {
    previous = std::move(made);
    made = std::make_unique<MadeLevel>(std::move(level));
}

bool SpecialLevels::StartDaily(const CalendarDate& date) {
    std::optional<MadeLevel> level = DailyLevel::Make(date);
    if (!level) {
        platform::Log::Error("There is no daily level for " + date.ToString());
        return false;
    }
    // Reached only with a level in hand, so a failed start disturbs neither the level in play nor
    // one still being made.
    StopMaking();
    makingMode = PlayMode::Daily;
    makingDate = date;
    PutInPlay(std::move(*level));
    return true;
}

bool SpecialLevels::StartEndless(int number) {
    std::optional<MadeLevel> level = EndlessLevel::Make(number);
    if (!level) {
        platform::Log::Error("There is no endless level E" + std::to_string(number));
        return false;
    }
    StopMaking();
    makingMode = PlayMode::Endless;
    makingNumber = number;
    PutInPlay(std::move(*level));
    return true;
}

SpecialLevels::Making SpecialLevels::BeginDaily(const CalendarDate& date) {
    makingDate = date;
    makingNumber = 0;
    return Begin(PlayMode::Daily, DailyLevel::Begin(date));
}

SpecialLevels::Making SpecialLevels::BeginEndless(int number) {
    makingDate = CalendarDate{};
    makingNumber = number;
    return Begin(PlayMode::Endless, EndlessLevel::Begin(number));
}

// The callers set the date and number first, since the log lines here and PutInPlay later read
// them.
SpecialLevels::Making SpecialLevels::Begin(PlayMode kind, MakeTask task) {
    makingMode = kind;
    if (kind == PlayMode::Daily) {
        // Only a level made while the game waits is worth the line; a shipped one is instant.
        if (!task.Done()) platform::Log::Info("Making the daily level of " + makingDate.ToString());
    } else if (!task.Done()) {
        platform::Log::Info("Making endless level E" + std::to_string(makingNumber));
    }
    Maker().Start(std::move(task), platform::Runtime::Current().answersWait);
    // Polling straight away lets a finished task go into play within this same call.
    return PollMaking();
}

SpecialLevels::Making SpecialLevels::PollMaking() {
    std::optional<MadeLevel> level;
    // No result yet means Busy while the maker works and Failed when it has nothing under way. A
    // result without a level, handled below, is a making that ended with none.
    if (!Maker().Poll(level)) return Maker().Busy() ? Making::Busy : Making::Failed;
    if (!level) {
        platform::Log::Error(makingMode == PlayMode::Daily ? "There is no daily level for " + makingDate.ToString()
                                                          : "There is no endless level E" + std::to_string(makingNumber));
        return Making::Failed;
    }
    PutInPlay(std::move(*level));
    return Making::Ready;
}

void SpecialLevels::PutInPlay(MadeLevel level) {
    Keep(std::move(level));
    mode = makingMode;
    dailyDate = makingMode == PlayMode::Daily ? makingDate : CalendarDate{};
    endlessNumber = makingMode == PlayMode::Endless ? makingNumber : 0;
}

void SpecialLevels::StopMaking() { Maker().Stop(); }

bool SpecialLevels::MakingBusy() { return Maker().Busy(); }

// The made level is kept; the mode alone makes CurrentLevel and Fewest answer with nothing.
void SpecialLevels::StartPack() {
    mode = PlayMode::Pack;
    endlessNumber = 0;
}

const Level* SpecialLevels::CurrentLevel() { return mode != PlayMode::Pack && made ? &made->level : nullptr; }

std::optional<int> SpecialLevels::Fewest() {
    if (mode == PlayMode::Pack || !made) return std::nullopt;
    return made->fewest;
}

std::string SpecialLevels::Caption() {
    if (mode == PlayMode::Daily) return "DAILY " + dailyDate.ToString();
    if (mode == PlayMode::Endless) return "ENDLESS E" + std::to_string(endlessNumber);
    return {};
}

void SpecialLevels::RecordFinish(SettingsStore& store, int swipes) {
    if (swipes <= 0) return;
    if (mode == PlayMode::Daily) {
        KeepLowest(store, DayKey(DailyBestPrefix, dailyDate), swipes);
        const CalendarDate now = Today();
        // A day played late is kept, but only a finish on the day itself counts for the streak.
        if (dailyDate == now && !DailyFirst(store, dailyDate)) {
            store.SetRecord(DayKey(DailyFirstPrefix, dailyDate), swipes);
            // The first finish has to be stored before this read, or today would be left out: with
            // the two days before it stored, the streak is 3 and replaces a longest of 2.
            const Streak streak = ReadStreak(store, now);
            if (streak.current > Positive(store, DailyLongest).value_or(0)) store.SetRecord(DailyLongest, streak.current);
        }
    } else if (mode == PlayMode::Endless) {
        KeepLowest(store, EndlessBestPrefix + std::to_string(endlessNumber), swipes);
        // Finishing E5 with 5 reached stores 6, while replaying E2 leaves it alone because 5 is
        // not below 3. The last level has no next one to store.
        if (endlessNumber < EndlessLevel::MostNumber && EndlessReached(store) < endlessNumber + 1) {
            store.SetRecord(EndlessReachedKey, endlessNumber + 1);
        }
    }
}

bool SpecialLevels::StartNextEndless() {
    return mode == PlayMode::Endless && BeginEndless(std::min(endlessNumber + 1, EndlessLevel::MostNumber)) == Making::Ready;
}

// Walks back a day at a time until one has no first finish. With finishes on the 3rd, 4th and 5th,
// asking on the 6th gives 3, and asking on the 7th gives 0 if the 6th was missed. The cap bounds
// the walk.
Streak SpecialLevels::ReadStreak(const SettingsStore& store, const CalendarDate& date) {
    Streak streak;
    // Today's level not played yet does not break the run up to yesterday.
    CalendarDate day = DailyFirst(store, date) ? date : date.AddDays(-1);
    while (DailyFirst(store, day) && streak.current < 100'000) {
        ++streak.current;
        day = day.AddDays(-1);
    }
    // The stored longest may lag behind the days themselves, so the current run is the least it
    // can be.
    streak.longest = std::max(streak.current, Positive(store, DailyLongest).value_or(0));
    return streak;
}

std::optional<int> SpecialLevels::DailyFirst(const SettingsStore& store, const CalendarDate& date) {
    return Positive(store, DayKey(DailyFirstPrefix, date));
}

std::optional<int> SpecialLevels::DailyBest(const SettingsStore& store, const CalendarDate& date) {
    return Positive(store, DayKey(DailyBestPrefix, date));
}

// No record reads as level 1, and a stored number past the last level is brought down to it.
int SpecialLevels::EndlessReached(const SettingsStore& store) {
    return std::clamp(Positive(store, EndlessReachedKey).value_or(1), 1, EndlessLevel::MostNumber);
}

std::optional<int> SpecialLevels::EndlessBest(const SettingsStore& store, int number) {
    return Positive(store, EndlessBestPrefix + std::to_string(number));
}

std::optional<std::string> SpecialLevels::ShareText(const SettingsStore& store, const std::string& address) {
    if (mode != PlayMode::Daily || !made) return std::nullopt;
    // The first finish on the day goes before a better replay: 14 then 9 shares 14. A day finished
    // only late shares its best.
    const std::optional<int> swipes = DailyFirst(store, dailyDate) ? DailyFirst(store, dailyDate) : DailyBest(store, dailyDate);
    if (!swipes) return std::nullopt;
    const Streak streak = ReadStreak(store, Today());
    std::string text = "Railslide daily " + dailyDate.ToString() + ": " + std::to_string(*swipes) +
                       (*swipes == 1 ? " swipe" : " swipes") + " (fewest " + std::to_string(made->fewest) + "), streak " +
                       std::to_string(streak.current);
    if (!address.empty()) text += " " + address;
    return text;
}

}  // namespace railslide
