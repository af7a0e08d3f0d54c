#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace railslide::platform {

// The player's persistent preferences: text values under string names, kept in one JSON file
// ("prefs.json") in the data folder. Every change rewrites the file atomically, so a crash
// leaves either the previous file or the new one; the temporary files of writes that a crash
// cut short are removed at the next start. A file that cannot be read is kept aside as
// "prefs.json.bad" rather than lost (an earlier one moves to "prefs.json.bad.1", ..., the
// newest KeptDamagedCopies are kept), and play goes on with no stored values.
class Preferences {
public:
    static constexpr const char* FileName = "prefs.json";
    static constexpr int KeptDamagedCopies = 10;
    // A handful of short values; a file far larger is not one the game wrote.
    static constexpr std::uintmax_t MaxFileBytes = 256u << 10;

    // Without a folder the preferences live in memory only (tests, tools).
    Preferences() = default;
    explicit Preferences(std::filesystem::path dataDir);

    std::optional<std::string> GetString(std::string_view name) const;
    // Returns false (and logs one line) when the file could not be written; the value is kept
    // in memory all the same, and the next successful write stores it. The first failure
    // also tells the player, in a notice.
    bool SetString(std::string_view name, std::string_view value);
    bool HasKey(std::string_view name) const;
    void DeleteKey(std::string_view name);

    const std::filesystem::path& File() const { return file; }

    // The player's data folder: $XDG_DATA_HOME/railslide, or ~/.local/share/railslide when that
    // variable is unset, empty or not an absolute path, with ~ the account's home where HOME is
    // unset; empty where there is no home at all.
    static std::filesystem::path DefaultDataDir();

    // Tells the player, once a run, that progress stays in memory only: "Progress cannot be
    // saved: " and the cause.
    static void ReportUnsaved(std::string_view cause);
    static constexpr const char* UnsavedTopic = "unsaved progress";
    static constexpr float UnsavedNoticeSeconds = 6.0f;

private:
    void Load();
    void KeepAside(const std::string& problem);
    bool Save();

    std::filesystem::path file;
    std::map<std::string, std::string, std::less<>> values;
};

}  // namespace railslide::platform
