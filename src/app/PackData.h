#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace railslide::app {

// A pack played with --levels keeps its progress apart from the player's own: its own
// preferences in "packs/NAME" under the data folder, NAME being the pack's name made safe as
// a folder name.
inline constexpr const char* PacksFolder = "packs";

// The pack's name as its designer sees it: the folder's name for a pack folder or for its
// "database.json", else the file's name without its extension (a single level file, or a
// database under another name).
std::string PackName(const std::filesystem::path& levels);

// `name` as one folder name that stays where it is put: letters, digits, '-', '_' and '.'
// are kept, every run of anything else becomes one '-', no dot or '-' starts or
// ends it, at most MaxPackFolderName characters; "pack" when nothing is left.
inline constexpr std::size_t MaxPackFolderName = 64;
std::string PackFolderName(std::string_view name);

// Where the pack named by `levels` keeps its preferences: dataDir/packs/NAME.
std::filesystem::path PackDataDir(const std::filesystem::path& dataDir, const std::filesystem::path& levels);

// A pack's first run starts from the player's own choices, not from the defaults: sound,
// vibration and the skins are copied from the player's prefs.json in `dataDir` (read, never
// written) into new preferences in `packDir`. Progress starts afresh. Nothing happens when
// the pack has preferences already, or when the player's file is missing, too large or not
// one the game wrote; only text values are taken, and the game's reader checks them again.
void StartPackPreferences(const std::filesystem::path& dataDir, const std::filesystem::path& packDir);

}  // namespace railslide::app
