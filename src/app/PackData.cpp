/*
 * Gives a pack played apart from the shipped levels its own preferences folder, and fills it the
 * first time from the player's choices. PackDataDir joins the naming steps: PackName finds a name
 * for the path, and PackFolderName makes it fit for a folder. StartPackPreferences reports no
 * failure; when it cannot read the player's file, it returns without copying.
 */
#include "app/PackData.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "platform/storage/BoundedFile.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "player/SkinCatalogue.h"

namespace railslide::app {

namespace fs = std::filesystem;

std::string PackName(const fs::path& levels) {
    std::error_code ec;
    fs::path path = fs::absolute(levels, ec);
    if (ec) path = levels;
    path = path.lexically_normal();
    if (path.filename().empty()) path = path.parent_path();  // a folder written with a trailing '/'
    // Asked before the extension is cut, so a folder "my.pack" keeps its whole name while a file
    // "my.pack" becomes "my".
    if (fs::is_directory(path, ec)) return path.filename().string();
    if (path.filename() == LevelsDatabase::DatabaseFileName) return path.parent_path().filename().string();
    return path.stem().string();
}

std::string PackFolderName(std::string_view name) {
    std::string folder;
    bool replaced = false;
    for (const char c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        if (kept) {
            // The '-' for a run waits until a kept character follows: "My  Pack!" becomes
            // "My-Pack", with nothing for the '!'.
            if (replaced && !folder.empty()) folder += '-';
            replaced = false;
            if ((c == '.' || c == '-') && folder.empty()) continue;
            folder += c;
        } else {
            replaced = true;
        }
        if (folder.size() >= MaxPackFolderName) break;
    }
    // One kept character can add two, the waiting '-' and itself, taking 63 to 65. The cut may
    // then leave a '-' at the end, so the trimming has to come after it.
    if (folder.size() > MaxPackFolderName) folder.resize(MaxPackFolderName);
    while (!folder.empty() && (folder.back() == '.' || folder.back() == '-')) folder.pop_back();
    return folder.empty() ? "pack" : folder;
}

fs::path PackDataDir(const fs::path& dataDir, const fs::path& levels) {
    return dataDir / PacksFolder / PackFolderName(PackName(levels));
}

void StartPackPreferences(const fs::path& dataDir, const fs::path& packDir) {
    using platform::Preferences;
    std::error_code ec;
    // An error while looking also ends here, so preferences that may exist are left alone.
    if (fs::exists(packDir / Preferences::FileName, ec) || ec) return;
    const fs::path own = dataDir / Preferences::FileName;
    std::string text;
    if (!platform::ReadBoundedFile(own, Preferences::MaxFileBytes, text).Ok()) return;
    // With false as the last argument, bad JSON gives a discarded value instead of an exception,
    // and the object test below turns it away.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object()) return;

    const std::string settings(platform::SettingsStore::Prefix);
    const std::string shared[] = {settings + SettingsKeys::Volume, settings + SettingsKeys::Vibration,
                                  std::string(SkinCatalogue::CharacterPreference),
                                  std::string(SkinCatalogue::EnvironmentPreference)};
    std::vector<std::pair<std::string, std::string>> copied;
    for (const std::string& key : shared) {
        const auto it = stored.find(key);
        if (it != stored.end() && it->is_string()) copied.emplace_back(key, it->get<std::string>());
    }
    if (copied.empty()) return;
    Preferences pack(packDir);
    for (const auto& [key, value] : copied) pack.SetString(key, value);
}

}  // namespace railslide::app
