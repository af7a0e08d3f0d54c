#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "flow/SpecialLevels.h"
#include "platform/audio/AudioService.h"
#include "platform/storage/SettingsStore.h"

namespace railslide::SettingsKeys {

// The game's persisted keys. Each is stored under "settings_" followed by the key as written
// here, spaces and hyphens included; stored files depend on these exact texts.
inline constexpr const char* Volume = platform::AudioService::VolumeKey;
inline constexpr const char* Vibration = platform::AudioService::VibrationKey;
inline constexpr const char* CurrentLevel = "current level";
inline constexpr const char* LastLevel = "last level";
inline constexpr const char* RatingDone = "rating-done";
inline constexpr const char* FirstCheck = "first-check";
inline constexpr const char* GameOverCount = "gameover-count";
// 1 once any level has been finished: the first level's guide stays away from then on.
inline constexpr const char* GuideDone = "guide-done";

// A finished level's fewest swipes so far, one key a level: "best-swipes-" and the level
// number, outside the registered table.
inline constexpr const char* BestSwipesPrefix = "best-swipes-";
inline std::string BestSwipesKey(std::int32_t levelNumber) { return BestSwipesPrefix + std::to_string(levelNumber); }

// The stored best of a level, when it is a positive whole number; anything else (a
// hand-edited file) reads as a level not finished yet.
inline std::optional<std::int32_t> ReadBestSwipes(const platform::SettingsStore& store, std::int32_t levelNumber) {
    const std::optional<std::int32_t> stored = store.GetRecord(BestSwipesKey(levelNumber));
    if (!stored || *stored <= 0) return std::nullopt;
    return stored;
}

// Keeps `swipes` as the level's best when it beats the stored one or there is none; a
// finish without a swipe has no count to keep.
inline void RecordSwipes(platform::SettingsStore& store, std::int32_t levelNumber, std::int32_t swipes) {
    if (levelNumber <= 0 || swipes <= 0) return;
    const std::optional<std::int32_t> best = ReadBestSwipes(store, levelNumber);
    if (!best || swipes < *best) store.SetRecord(BestSwipesKey(levelNumber), swipes);
}

// "current level" and "last level" as the game reads them: level numbers count from 1, and a
// stored 0 or less (a hand-edited file) must not lock level 1 too.
inline std::int32_t ReadLevelNumber(const platform::SettingsStore& store, const char* key) {
    return std::max<std::int32_t>(1, store.GetInt(key));
}

// Registers the keys with their defaults, in this order, and loads their stored values.
// Progress and the things done once only move on when another copy of the game's values
// merge in; the rest takes the newest change.
inline void Register(platform::SettingsStore& store) {
    using Rule = platform::Preferences::MergeRule;
    store.Register(Volume, 1.0f);
    store.Register(Vibration, true);
    store.Register(CurrentLevel, 1);
    store.Register(LastLevel, 1, Rule::Highest);
    store.Register(RatingDone, 0, Rule::Highest);
    store.Register(FirstCheck, 0, Rule::Highest);
    store.Register(GameOverCount, 0);
    store.Register(GuideDone, 0, Rule::Highest);
    store.SetRecordRule(BestSwipesPrefix, Rule::Lowest);
    SpecialLevels::SetRules(store);
}

}  // namespace railslide::SettingsKeys
