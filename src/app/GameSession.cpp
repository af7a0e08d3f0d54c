#include "app/GameSession.h"

#include <chrono>
#include <system_error>

#include "platform/AssetLocator.h"
#include "platform/Preferences.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::app {

namespace fs = std::filesystem;

std::unique_ptr<GameSession> GameSession::Create(const Options& options, bool headless, std::string& error) {
    const fs::path dataDir = options.dataDir.empty() ? platform::Preferences::DefaultDataDir() : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        error = "cannot use " + dataDir.string() + " as the data folder: " + (ec ? ec.message() : "not a folder");
        return nullptr;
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
