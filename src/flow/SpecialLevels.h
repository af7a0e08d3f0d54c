#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "grid/CalendarDate.h"
#include "grid/MadeLevel.h"

namespace railslide {

namespace platform {
class SettingsStore;
}

enum class PlayMode { Pack, Daily, Endless };

struct Streak {
    int current = 0;
    int longest = 0;
};

// The levels made from a date or a number rather than read from the pack: which one is in
// play, and their progress, kept apart from the pack's under records of their own.
//   "daily-first-YYYY-MM-DD"  the swipes of the first finish on the day itself (lowest wins)
//   "daily-best-YYYY-MM-DD"   the day's best, late finishes included (lowest wins)
//   "daily-longest"           the longest streak seen (highest wins)
//   "endless-reached"         the endless level to play (highest wins)
//   "endless-best-N"          level EN's best (lowest wins)
// A day with a first finish counts for the streak, so a merge of two copies' days can only
// lengthen it.
class SpecialLevels {
public:
    static constexpr int DailyPageDays = 7;

    static constexpr const char* DailyFirstPrefix = "daily-first-";
    static constexpr const char* DailyBestPrefix = "daily-best-";
    static constexpr const char* DailyLongest = "daily-longest";
    static constexpr const char* EndlessReachedKey = "endless-reached";
    static constexpr const char* EndlessBestPrefix = "endless-best-";

    static void SetRules(platform::SettingsStore& store);

    // The date the game believes: the one set (--date, the page's ?date=), else the local one.
    static CalendarDate Today();
    static void SetToday(std::optional<CalendarDate> date);

    static PlayMode Mode() { return mode; }
    static const CalendarDate& DailyDate() { return dailyDate; }
    static int EndlessNumber() { return endlessNumber; }

    // Makes the level and puts it in play for the game scene; false, with a log line, when
    // none could be made.
    static bool StartDaily(const CalendarDate& date);
    static bool StartEndless(int number);
    static void StartPack();

    // The same off the frame, for a level past the shipped ones, which takes seconds to make:
    // Ready when the level is in play already (a shipped record), Making while it is made.
    // Starting one stops the one before.
    enum class Making { Ready, Busy, Failed };
    static Making BeginDaily(const CalendarDate& date);
    static Making BeginEndless(int number);
    // Once a frame while Busy: Ready once the level is in play.
    static Making PollMaking();
    static void StopMaking();
    static bool MakingBusy();
    static PlayMode MakingMode() { return makingMode; }
    static const CalendarDate& MakingDate() { return makingDate; }
    static int MakingNumber() { return makingNumber; }

    static const Level* CurrentLevel();
    static std::optional<int> Fewest();
    // "DAILY 2027-01-04", "ENDLESS E3".
    static std::string Caption();

    // The road of the level in play is complete with `swipes`: its records, inside the
    // caller's batch. An endless finish moves the level reached on.
    static void RecordFinish(platform::SettingsStore& store, int swipes);
    // Puts the endless level after the one in play in play; false when there is none, or while
    // it is still being made (BeginEndless has then started it).
    static bool StartNextEndless();

    static Streak ReadStreak(const platform::SettingsStore& store, const CalendarDate& today);
    static std::optional<int> DailyFirst(const platform::SettingsStore& store, const CalendarDate& date);
    static std::optional<int> DailyBest(const platform::SettingsStore& store, const CalendarDate& date);
    static int EndlessReached(const platform::SettingsStore& store);
    static std::optional<int> EndlessBest(const platform::SettingsStore& store, int number);

    // After a daily finish: the date, the swipes, the fewest and the streak, never a move.
    static std::optional<std::string> ShareText(const platform::SettingsStore& store, const std::string& address);

private:
    static PlayMode mode;
    static CalendarDate dailyDate;
    static int endlessNumber;
    // The one before stays alive beside the one in play: the playfield may still hold it
    // while the next one loads, and each level has an address of its own.
    static std::unique_ptr<MadeLevel> made;
    static std::unique_ptr<MadeLevel> previous;
    static void Keep(MadeLevel level);
    static std::optional<CalendarDate> today;
    static PlayMode makingMode;
    static CalendarDate makingDate;
    static int makingNumber;
    static Making Begin(PlayMode mode, MakeTask task);
    static void PutInPlay(MadeLevel level);
};

}  // namespace railslide
