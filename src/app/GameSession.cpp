#include "app/GameSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/AssetLocator.h"
#include "platform/Preferences.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::app {

namespace fs = std::filesystem;

std::unique_ptr<GameSession> GameSession::Create(const Options& options, bool headless, std::string& error) {
    const fs::path dataDir = options.dataDir.empty() ? platform::Preferences::DefaultDataDir() : fs::path(options.dataDir);
    // A folder the game cannot write costs the player their progress, not the game: it is
    // said on screen and in the log, and play goes on from memory.
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        const std::string cause = ec ? ec.message() : "it is not a folder";
        platform::Log::Error("cannot use " + dataDir.string() + " as the data folder: " + cause);
        platform::Preferences::ReportUnsaved(cause);
    } else if (::access(dataDir.c_str(), W_OK) != 0) {
        const std::string cause = std::strerror(errno);
        platform::Log::Error("cannot write in the data folder " + dataDir.string() + ": " + cause);
        platform::Preferences::ReportUnsaved(cause);
    }

    const fs::path database = options.levels.empty() ? platform::AssetLocator::Path("levels/database.json") : fs::path(options.levels);
    DatabaseLoadResult loaded = LevelsDatabase::Load(database);
    if (!loaded) {
        error = loaded.error;
        return nullptr;
    }

    content::GameServices::Setup setup;
    setup.dataDir = dataDir;
    setup.serviceSettings = platform::ServiceSettings::Load(platform::AssetLocator::Path("config/services.json"));
    setup.seed = options.seedGiven ? options.seed
                 : headless        ? 0
                                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::unique_ptr<GameSession>(new GameSession(dataDir, std::move(loaded.database), std::move(setup)));
}

GameSession::GameSession(fs::path dir, std::unique_ptr<LevelsDatabase> database, content::GameServices::Setup setup)
    : dataDir(std::move(dir)), levels(std::move(database)), services((setup.levels = levels.get(), std::move(setup))) {}

GameSession::~GameSession() = default;

}  // namespace railslide::app
