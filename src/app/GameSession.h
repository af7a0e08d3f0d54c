#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "grid/LevelsDatabase.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"
#include "platform/SkinCatalogue.h"

namespace railslide::app {

// What a run of the game owns beside its runtime: the player's data folder and settings, the
// levels, and the services' settings. Everything the game reaches through static instances is
// installed here and taken back when the session ends.
class GameSession {
public:
    // Refuses, with a one-line reason, a levels database that cannot be read or a data folder
    // that cannot be made.
    static std::unique_ptr<GameSession> Create(const Options& options, std::string& error);
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const std::filesystem::path& DataDir() const { return dataDir; }
    platform::SettingsStore& Settings() { return settings; }
    LevelsDatabase& Levels() { return *levels; }

private:
    GameSession(std::filesystem::path dataDir, std::unique_ptr<LevelsDatabase> levels);

    std::filesystem::path dataDir;
    platform::Preferences preferences;
    platform::SettingsStore settings;
    platform::SkinCatalogue skins;
    std::unique_ptr<LevelsDatabase> levels;
};

}  // namespace railslide::app
