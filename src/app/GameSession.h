#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "content/GameServices.h"
#include "grid/LevelsDatabase.h"

namespace railslide::app {

// What a run of the game owns beside its runtime: the player's data folder, the levels, and
// the services scope over them, installed for the session and taken back when it ends.
class GameSession {
public:
    // Refuses, with a one-line reason, a levels database that cannot be read or a data folder
    // that cannot be made. Without a seed a window run seeds from the clock and a headless one
    // from 0, so it repeats.
    static std::unique_ptr<GameSession> Create(const Options& options, bool headless, std::string& error);
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const std::filesystem::path& DataDir() const { return dataDir; }
    platform::SettingsStore& Settings() { return services.Settings(); }
    LevelsDatabase& Levels() { return *levels; }

private:
    GameSession(std::filesystem::path dataDir, std::unique_ptr<LevelsDatabase> levels, content::GameServices::Setup setup);

    std::filesystem::path dataDir;
    std::unique_ptr<LevelsDatabase> levels;
    content::GameServices services;
};

}  // namespace railslide::app
