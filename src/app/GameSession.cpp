#include "app/GameSession.h"

#include <chrono>
#include <system_error>

#include "content/Skins.h"
#include "flow/SettingsKeys.h"
#include "platform/AssetLocator.h"
#include "platform/Random.h"
#include "platform/services/ServiceSettings.h"

namespace railslide::app {

namespace fs = std::filesystem;

std::unique_ptr<GameSession> GameSession::Create(const Options& options, std::string& error) {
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

    platform::Random::Seed(options.seedGiven
                               ? options.seed
                               : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    platform::ServiceSettings::Instance() = platform::ServiceSettings::Load(platform::AssetLocator::Path("config/services.json"));
    return std::unique_ptr<GameSession>(new GameSession(dataDir, std::move(loaded.database)));
}

GameSession::GameSession(fs::path dir, std::unique_ptr<LevelsDatabase> database)
    : dataDir(std::move(dir)), preferences(dataDir), settings(preferences), skins(&preferences), levels(std::move(database)) {
    SettingsKeys::Register(settings);
    platform::SettingsStore::instance = &settings;
    content::AddDefaultSkins(skins);
    platform::SkinCatalogue::SetInstance(&skins);
}

GameSession::~GameSession() {
    if (platform::SettingsStore::instance == &settings) platform::SettingsStore::instance = nullptr;
    if (LevelsDatabase::instance == levels.get()) LevelsDatabase::instance = nullptr;
    platform::SkinCatalogue::SetInstance(nullptr);
}

}  // namespace railslide::app
