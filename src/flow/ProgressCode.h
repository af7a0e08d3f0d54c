#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace railslide {

class SkinCatalogue;

namespace platform {
class SettingsStore;
}  // namespace platform

// The player's progress as a short text to take to another device or browser: letters and
// digits only (no I, L, O or U, so nothing reads as another), checksummed, case and spaces
// and hyphens ignored when it is read back. It carries the levels reached, the best counts,
// the chosen skins, and the daily and endless levels' records; it is merged in by the same
// rules as another copy's save, so a code never takes progress away. The current streak
// travels as the days finished on their own day, which make it.
struct ProgressRecord {
    // A daily level's swipes: of the first finish on the day itself, and the best; 0 for none.
    struct Day {
        std::int32_t first = 0;
        std::int32_t best = 0;
        bool operator==(const Day&) const = default;
    };

    std::int32_t lastLevel = 1;
    std::int32_t currentLevel = 1;
    std::map<std::int32_t, std::int32_t> bestSwipes;  // level number: fewest swipes
    std::string character;                            // skin ids; empty: none chosen
    std::string environment;
    std::map<std::int64_t, Day> daily;  // by day number (days since 1970-01-01)
    std::int32_t longestStreak = 0;
    std::int32_t endlessReached = 1;
    std::map<std::int32_t, std::int32_t> endlessBest;  // endless level number: fewest swipes

    bool operator==(const ProgressRecord&) const = default;
};

namespace ProgressCode {

// Far past any code of a full game; a longer text is not one.
inline constexpr std::size_t MaxLength = 8192;
// The largest level number and count a code may carry.
inline constexpr std::int32_t MaxNumber = 1000000;

std::string Encode(const ProgressRecord& record);
// The record, or nothing and one line saying why: not a code of this game, damaged, or
// holding numbers no game has.
std::optional<ProgressRecord> Decode(std::string_view text, std::string& error);

// What the store (and the catalogue's choices) hold now.
ProgressRecord Take(const platform::SettingsStore& store);

struct Imported {
    bool addedAnything = false;
    std::string summary;  // one line: what the code added, or that it added nothing
};
// Merges `record` into the store and writes once; the catalogue, when given, takes the skins.
Imported Merge(platform::SettingsStore& store, const ProgressRecord& record, SkinCatalogue* skins);

}  // namespace ProgressCode

}  // namespace railslide
