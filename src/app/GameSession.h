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
    // Refuses, with a one-line reason, levels that cannot be read or a --level past their
    // end. Without a seed a window run seeds from the clock and a headless one from 0, so it
    // repeats. A pack other than the shipped one keeps its progress apart (see PackData.h).
    // With --level the level is stored as the current one, so the game scene opens on it.
    // `shipped`, when given, is the shipped levels already loaded (a page loads them in
    // steps); used only when the player's own game is played.
    static std::unique_ptr<GameSession> Create(const Options& options, bool headless, std::string& error,
                                               DatabaseLoadResult* shipped = nullptr);
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The player's data folder (the window's place is kept there for every pack).
    const std::filesystem::path& DataDir() const { return dataDir; }
    // Where the preferences of this run live: the data folder, or the pack's own folder in it.
    const std::filesystem::path& ProgressDir() const { return progressDir; }
    platform::SettingsStore& Settings() { return services.Settings(); }
    content::GameServices& Services() { return services; }
    LevelsDatabase& Levels() { return *levels; }

private:
    GameSession(std::filesystem::path dataDir, std::filesystem::path progressDir, std::unique_ptr<LevelsDatabase> levels,
                content::GameServices::Setup setup);

    std::filesystem::path dataDir;
    std::filesystem::path progressDir;
    std::unique_ptr<LevelsDatabase> levels;
    content::GameServices services;
};

}  // namespace railslide::app
