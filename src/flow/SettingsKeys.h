#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/AudioService.h"
#include "platform/SettingsStore.h"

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

// "current level" and "last level" as the game reads them: level numbers count from 1, and a
// stored 0 or less (a hand-edited file) must not lock level 1 too.
inline std::int32_t ReadLevelNumber(const platform::SettingsStore& store, const char* key) {
    return std::max<std::int32_t>(1, store.GetInt(key));
}

// Registers the keys with their defaults, in this order, and loads their stored values.
inline void Register(platform::SettingsStore& store) {
    store.Register(Volume, 1.0f);
    store.Register(Vibration, true);
    store.Register(CurrentLevel, 1);
    store.Register(LastLevel, 1);
    store.Register(RatingDone, 0);
    store.Register(FirstCheck, 0);
    store.Register(GameOverCount, 0);
}

}  // namespace railslide::SettingsKeys
