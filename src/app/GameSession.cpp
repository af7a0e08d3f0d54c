#include "app/GameSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/PackData.h"
#include "flow/LevelShare.h"
#include "flow/SettingsKeys.h"
#include "flow/SpecialLevels.h"
#include "grid/LevelCode.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/AssetLocator.h"
#include "platform/storage/Preferences.h"

namespace railslide::app {

namespace fs = std::filesystem;

namespace {

// The player's own game: the shipped levels, whichever way they are named.
bool IsShippedPack(const fs::path& levels, const fs::path& shipped) {
    std::error_code ec;
    const fs::path database = fs::is_directory(levels, ec) ? levels / LevelsDatabase::DatabaseFileName : levels;
    return fs::equivalent(database, shipped, ec);
}

// A folder the game cannot write costs the player their progress, not the game: it is said
// on screen and in the log, and play goes on from memory.
void PrepareDataFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        const std::string cause = ec ? ec.message() : "it is not a folder";
        platform::Log::Error("cannot use " + folder.string() + " as the data folder: " + cause);
        platform::Preferences::ReportUnsaved(cause);
    } else if (::access(folder.c_str(), W_OK) != 0) {
        const std::string cause = std::strerror(errno);
        platform::Log::Error("cannot write in the data folder " + folder.string() + ": " + cause);
        platform::Preferences::ReportUnsaved(cause);
    }
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Create(const Options& options, bool headless, std::string& error,
                                                 DatabaseLoadResult* shippedLevels) {
    const fs::path shipped = platform::AssetLocator::Path("levels/database.json");
    const bool linked = !options.open.empty();
    const bool ownGame = !linked && (options.levels.empty() || IsShippedPack(options.levels, shipped));
    // A level from a link is a pack of its own, named by its code.
    fs::path levelsPath = options.levels.empty() ? shipped : fs::path(options.levels);
    DatabaseLoadResult loaded;
    if (linked) {
        LevelCodeResult read = LevelCode::Read(options.open);
        if (!read) {
            error = read.error;
            return nullptr;
        }
        levelsPath = "level-" + read.code;
        loaded.database = LevelsDatabase::OfOneLevel(std::move(*read.level));
    } else {
        loaded = !ownGame       ? LevelsDatabase::Open(levelsPath)
                 : shippedLevels ? std::move(*shippedLevels)
                                 : LevelsDatabase::Load(shipped);
    }
    if (!loaded) {
        error = loaded.error;
        return nullptr;
    }
    const int count = loaded.database->LevelsAmount();
    if (options.level > count) {
        error = "--level " + std::to_string(options.level) + " is past the last level of " + levelsPath.string() +
                ", which has " + std::to_string(count) + (count == 1 ? " level" : " levels");
        return nullptr;
    }

    const fs::path dataDir = options.dataDir.empty() ? platform::Preferences::DefaultDataDir() : fs::path(options.dataDir);
    if (dataDir.empty()) {
        error = "there is no home folder to keep the progress in (HOME is not set and the account has none); "
                "--data-dir DIR keeps it there";
        return nullptr;
    }
    // A designer's pack, or a level played on its own, keeps its progress, and whatever else
    // its runs change, in its own preferences, which start from the player's sound and skins;
    // the player's own are never written, and the cloud (the player's progress) is not signed
    // in to.
    const fs::path progressDir = ownGame ? dataDir : PackDataDir(dataDir, levelsPath);
    LevelShare::SetPackSharesLinks(!ownGame);
    PrepareDataFolder(progressDir);
    if (!ownGame) StartPackPreferences(dataDir, progressDir);

    content::GameServices::Setup setup;
    setup.dataDir = progressDir;
    std::vector<std::string> problems;
    setup.serviceSettings = platform::ServiceSettings::Load(platform::AssetLocator::Path("config/services.json"), problems);
    for (const std::string& problem : problems) platform::Log::Warning(problem);
    if (!ownGame) {
        setup.serviceSettings.socialPlatform = "none";
        platform::Log::Info("The progress of the pack " + PackName(levelsPath) + " is kept in " +
                            (progressDir / platform::Preferences::FileName).string() + ", apart from your own");
    }
    setup.seed = options.seedGiven ? options.seed
                 : headless        ? 0
                                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::unique_ptr<GameSession> session(new GameSession(dataDir, progressDir, std::move(loaded.database), std::move(setup)));
    if (options.level > 0) session->Settings().SetInt(SettingsKeys::CurrentLevel, options.level);
    if (!options.date.empty()) SpecialLevels::SetToday(CalendarDate::Parse(options.date));
    return session;
}

GameSession::GameSession(fs::path dir, fs::path progress, std::unique_ptr<LevelsDatabase> database,
                         content::GameServices::Setup setup)
    : dataDir(std::move(dir)),
      progressDir(std::move(progress)),
      levels(std::move(database)),
      services((setup.levels = levels.get(), std::move(setup))) {}

GameSession::~GameSession() = default;

}  // namespace railslide::app
