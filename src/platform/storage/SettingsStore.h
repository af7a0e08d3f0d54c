#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/Preferences.h"

namespace railslide::platform {

// Typed settings over the text preferences: a fixed table of registered keys, each with a
// default whose type is the key's type. A key is stored under "settings_" + key as its text
// form: decimal integers, "True"/"False", floats in their shortest round-trip form.
//
// Reads come from memory; a write updates memory and then the preference file at once, or at
// the end of a Batch. A write takes in what another copy of the game stored meanwhile (see
// Preferences), so a value read after it may be the other copy's.
class SettingsStore {
public:
    using Value = std::variant<std::int32_t, float, bool>;

    static constexpr std::string_view Prefix = "settings_";

    explicit SettingsStore(Preferences& preferences) : preferences(&preferences) {}
    // Keeps its values in memory only: a run without player data (tests, tools).
    SettingsStore() : preferences(&memory) {}
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Registers a key and loads its stored value. A stored text that is empty or missing keeps
    // the default; one that does not convert to the key's type keeps it too, with a log line.
    // `rule` says how the key merges with another copy's value: progress only moves on.
    void Register(std::string key, Value defaultValue,
                  Preferences::MergeRule rule = Preferences::MergeRule::Newest);
    bool IsRegistered(std::string_view key) const { return Find(key) != nullptr; }

    std::int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, Value(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
    void SetBool(std::string_view key, bool value) { Set(key, Value(value)); }

    // Whole numbers kept one per item (a level's best count) under keys of their own, beside
    // the registered table and never listed in it: the same prefix, the same atomic writes.
    // A stored text that is not a whole number reads as nothing, with a log line.
    std::optional<std::int32_t> GetRecord(std::string_view key) const;
    void SetRecord(std::string_view key, std::int32_t value);
    // How the records whose keys start with `prefix` merge with another copy's.
    void SetRecordRule(std::string_view prefix, Preferences::MergeRule rule);

    // The writes made while one lives are one write of the file, when it ends.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store(store), batch(std::in_place, *store.preferences) {}
        ~Batch() {
            batch.reset();
            store.Reload();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store;
        std::optional<Preferences::Batch> batch;
    };

    // Takes in what another copy stored meanwhile and writes back what it lacks.
    Preferences::MergeResult Refresh();
    // Takes in values from elsewhere (a progress code) by the merge rules, in one write.
    Preferences::MergeResult MergeIn(const std::map<std::string, std::string, std::less<>>& incoming);
    Preferences& Stored() { return *preferences; }
    const Preferences& Stored() const { return *preferences; }

    // The text form of a value, as stored in the preferences.
    static std::string TextForm(const Value& value);

    struct Entry {
        std::string key;
        Value value;
        Value defaultValue;
    };
    const std::vector<Entry>& Entries() const { return entries; }

    // The store the running game uses: the one the services scope installed, else an empty
    // in-memory stand-in (every key unregistered).
    static SettingsStore& Instance();
    // Installs a store (not owned); null puts the stand-in back.
    static void SetInstance(SettingsStore* store);

private:
    const Entry* Find(std::string_view key) const;
    Entry* Find(std::string_view key);
    template <typename T>
    T Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    // Reads every registered key again after a write or a refresh may have merged in another
    // copy's values; a text that does not convert keeps the value in memory.
    void Reload();

    Preferences memory;
    Preferences* preferences;
    std::vector<Entry> entries;
};

}  // namespace railslide::platform
