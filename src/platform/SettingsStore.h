#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Preferences.h"

namespace railslide::platform {

// Typed settings over the text preferences: a fixed table of registered keys, each with a
// default whose type is the key's type. A key is stored under "settings_" + key as its text
// form: decimal integers, "True"/"False", floats in their shortest round-trip form.
//
// Reads come from memory; a write updates memory and then the preference file at once.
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
    void Register(std::string key, Value defaultValue);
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

    Preferences memory;
    Preferences* preferences;
    std::vector<Entry> entries;
};

}  // namespace railslide::platform
