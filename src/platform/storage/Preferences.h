#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace railslide::platform {

// The player's persistent preferences: text values under string names, kept in one JSON file
// ("prefs.json") in the data folder. Every change rewrites the file atomically, so a crash
// leaves either the previous file or the new one; the temporary files of writes that a crash
// cut short are removed at the next start. A file that cannot be read is kept aside as
// "prefs.json.bad" rather than lost (an earlier one moves to "prefs.json.bad.1", ..., the
// newest KeptDamagedCopies are kept), and play goes on with no stored values.
//
// Another copy of the game (a second run on the same folder, another browser tab) may have
// written the file since this one read it. So every write first re-reads the file, under a
// short lock, and merges: a value under a progress rule only moves toward more progress
// (MergeRule::Highest, MergeRule::Lowest), any other takes the newest change. Each change
// carries a stamp for that, kept in the file under "stamps" (a text, like every value, so an
// older reader still reads the file).
class Preferences {
public:
    static constexpr const char* FileName = "prefs.json";
    static constexpr const char* StampsName = "stamps";
    static constexpr int KeptDamagedCopies = 10;
    // A handful of short values; a file far larger is not one the game wrote.
    static constexpr std::uintmax_t MaxFileBytes = 256u << 10;

    enum class MergeRule {
        Newest,   // the latest change wins
        Highest,  // the larger whole number wins: progress reached
        Lowest,   // the smaller positive whole number wins: a best count
    };

    // Without a folder the preferences live in memory only (tests, tools).
    Preferences() = default;
    explicit Preferences(std::filesystem::path dataDir);

    std::optional<std::string> GetString(std::string_view name) const;
    // Returns false (and logs one line) when the file could not be written; the value is kept
    // in memory all the same, and the next successful write stores it. The first failure
    // also tells the player, in a notice. Within a Batch the write waits for the batch's end.
    bool SetString(std::string_view name, std::string_view value);
    bool HasKey(std::string_view name) const;
    void DeleteKey(std::string_view name);

    // How a name merges with another copy's value: by its exact name, else by the longest
    // prefix given, else MergeRule::Newest.
    void SetMergeRule(std::string name, MergeRule rule);
    void SetMergeRuleForPrefix(std::string prefix, MergeRule rule);
    MergeRule RuleOf(std::string_view name) const;

    // Changes that belong together are one write: the file is written once, when the
    // outermost batch ends, and only when something changed.
    class Batch {
    public:
        explicit Batch(Preferences& preferences);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& preferences;
    };

    struct MergeResult {
        bool changed = false;  // memory took something from the other side
        bool ahead = false;    // memory holds something the other side lacks
    };
    // Takes in what another copy stored in the file meanwhile, by the merge rules. A file that
    // is missing or cannot be read brings nothing. With `writeWhenAhead`, memory that holds
    // something the file lacks is written back, so every copy ends up with everything.
    MergeResult Refresh(bool writeWhenAhead = false);
    // Takes in values from elsewhere (a progress code) as changes made now, by the merge
    // rules, and writes once when anything changed.
    MergeResult MergeIn(const std::map<std::string, std::string, std::less<>>& incoming);
    // Everything stored, by name (the stamps apart).
    const std::map<std::string, std::string, std::less<>>& Values() const { return values; }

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
    using Texts = std::map<std::string, std::string, std::less<>>;
    using Stamps = std::map<std::string, std::uint64_t, std::less<>>;

    void Load();
    void KeepAside(const std::string& problem);
    bool Save();
    bool Write();
    // Reads the file as another copy left it; false (and `problem`) when it is not one.
    bool ReadStored(Texts& storedValues, Stamps& storedStamps, std::string* problem) const;
    MergeResult Merge(const Texts& otherValues, const Stamps& otherStamps, bool fromFile);
    std::uint64_t StampOf(const Stamps& from, std::string_view name) const;
    void Touch(std::string_view name);

    std::filesystem::path file;
    Texts values;
    Stamps stamps;
    // The file as this copy last read or wrote it.
    Texts base;
    // Names deleted here: a copy that still holds one unchanged does not bring it back.
    std::set<std::string, std::less<>> deleted;
    std::map<std::string, MergeRule, std::less<>> rules;
    std::map<std::string, MergeRule, std::less<>> prefixRules;
    int batchDepth = 0;
    bool batchChanged = false;
};

}  // namespace railslide::platform
