/*
 * Bridges typed settings and the text preferences: Parse turns stored text into a Value and
 * TextForm turns it back. Register fills the entries table, which the typed getters read without
 * touching the preferences. Set writes through to them, and Reload then copies their texts back
 * into the table, since a write can merge in other values. Records bypass the table and go
 * straight to the preferences under the same prefix. Keys must be registered before they are read
 * or set.
 */
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/StandIn.h"

namespace railslide::platform {

namespace {

// Returns a reference to the pointer, so SetInstance can assign through it while Instance only
// reads it.
SettingsStore*& Installed() {
    static SettingsStore* store = nullptr;
    return store;
}

// The casts to unsigned char matter: std::isspace is undefined for a negative char, which a UTF-8
// byte can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Sizes are compared first because std::equal takes no end for `b` and would read past a shorter
// one.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Converts stored text to the type of `like`; nothing when it does not convert.
std::optional<SettingsStore::Value> Parse(std::string_view text, const SettingsStore::Value& like) {
    text = Trim(text);
    if (std::holds_alternative<bool>(like)) {
        if (EqualsIgnoreCase(text, "True")) return SettingsStore::Value(true);
        if (EqualsIgnoreCase(text, "False")) return SettingsStore::Value(false);
        return std::nullopt;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (std::holds_alternative<std::int32_t>(like)) {
        const bool negative = !text.empty() && text.front() == '-';
        if (negative) text.remove_prefix(1);
        const std::optional<std::uint64_t> magnitude = ParseWhole(text);
        // The negative range reaches one further: "-2147483648" has magnitude 2147483648 and is
        // accepted, while "2147483648" without the sign is rejected.
        const std::uint64_t most = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
        if (!magnitude || *magnitude > most) return std::nullopt;
        // Negated in 64 bits, because the magnitude 2147483648 does not fit an int32 before its
        // sign is applied.
        const std::int64_t v = negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
        return SettingsStore::Value(static_cast<std::int32_t>(v));
    }
    const std::optional<float> v = ParseFloat(text);
    if (!v) return std::nullopt;
    return SettingsStore::Value(*v);
}

const char* TypeName(const SettingsStore::Value& v) {
    if (std::holds_alternative<std::int32_t>(v)) return "integer";
    if (std::holds_alternative<float>(v)) return "float";
    return "boolean";
}

}  // namespace

// Parse must be able to read back whatever this writes, so the two change together.
std::string SettingsStore::TextForm(const Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const float* f = std::get_if<float>(&value)) return ShortestText(*f);
    return std::to_string(std::get<std::int32_t>(value));
}

const SettingsStore::Entry* SettingsStore::Find(std::string_view key) const {
    for (const Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

// Casting const away is sound here because this overload runs only on a non-const store. The
// pointer is valid only until the next Register, which may reallocate the table.
SettingsStore::Entry* SettingsStore::Find(std::string_view key) {
    return const_cast<Entry*>(std::as_const(*this).Find(key));
}

void SettingsStore::Register(std::string key, Value defaultValue, Preferences::MergeRule rule) {
    // A repeated key changes nothing: the first registration keeps its default, value and merge
    // rule.
    if (Find(key)) return;
    // `key` is moved from here, so the lines below use entry.key.
    Entry entry{std::move(key), defaultValue, defaultValue};
    const std::string name = std::string(Prefix) + entry.key;
    preferences->SetMergeRule(name, rule);
    if (const auto stored = preferences->GetString(name); stored && !stored->empty()) {
        if (const auto parsed = Parse(*stored, defaultValue)) {
            entry.value = *parsed;
        } else {
            Log::Warning("Setting \"" + entry.key + "\" holds \"" + *stored + "\", which is not " +
                         (std::holds_alternative<std::int32_t>(defaultValue) ? "an " : "a ") +
                         TypeName(defaultValue) + "; using its default");
        }
    }
    entries.push_back(std::move(entry));
}

// Falls back to T{} (0, 0.0 or false), not to the registered default, when the key is unknown or
// of another type. There is no conversion between types: reading an integer key as a float logs an
// error.
template <typename T>
T SettingsStore::Get(std::string_view key) const {
    const Entry* e = Find(key);
    if (!e) {
        Log::Error("Setting \"" + std::string(key) + "\" is not registered");
        return T{};
    }
    if (const T* v = std::get_if<T>(&e->value)) return *v;
    Log::Error("Setting \"" + std::string(key) + "\" is not of the type it was read as");
    return T{};
}

std::int32_t SettingsStore::GetInt(std::string_view key) const { return Get<std::int32_t>(key); }
float SettingsStore::GetFloat(std::string_view key) const { return Get<float>(key); }
bool SettingsStore::GetBool(std::string_view key) const { return Get<bool>(key); }

void SettingsStore::Set(std::string_view key, Value value) {
    Entry* e = Find(key);
    if (!e) {
        Log::Error("Setting \"" + std::string(key) + "\" is not registered");
        return;
    }
    // A variant's index is its type, so this keeps an entry's type fixed from registration on.
    if (e->value.index() != value.index()) {
        Log::Error("Setting \"" + std::string(key) + "\" is not of the type it was written as");
        return;
    }
    e->value = value;
    preferences->SetString(std::string(Prefix) + e->key, TextForm(value));
    // The write may have merged another copy's values, for this key or others, so the whole table
    // is read again.
    Reload();
}

void SettingsStore::Reload() {
    for (Entry& e : entries) {
        const auto stored = preferences->GetString(std::string(Prefix) + e.key);
        // Missing or empty text leaves the current value in place and does not return it to the
        // default. The default only tells Parse which type to produce.
        if (!stored || stored->empty()) continue;
        if (const auto parsed = Parse(*stored, e.defaultValue)) e.value = *parsed;
    }
}

Preferences::MergeResult SettingsStore::Refresh() {
    const Preferences::MergeResult result = preferences->Refresh(true);
    // Entries are re-read only when memory took something in; being merely ahead of the file
    // leaves them correct.
    if (result.changed) Reload();
    return result;
}

Preferences::MergeResult SettingsStore::MergeIn(const std::map<std::string, std::string, std::less<>>& incoming) {
    const Preferences::MergeResult result = preferences->MergeIn(incoming);
    if (result.changed) Reload();
    return result;
}

void SettingsStore::SetRecordRule(std::string_view prefix, Preferences::MergeRule rule) {
    // The rule is set on the full stored name, so a prefix "best_" becomes "settings_best_".
    preferences->SetMergeRuleForPrefix(std::string(Prefix) + std::string(prefix), rule);
}

std::optional<std::int32_t> SettingsStore::GetRecord(std::string_view key) const {
    const std::string name = std::string(Prefix) + std::string(key);
    const auto stored = preferences->GetString(name);
    if (!stored || stored->empty()) return std::nullopt;
    // The zero only selects integer parsing; its value is never used.
    const auto parsed = Parse(*stored, Value(std::int32_t{0}));
    if (!parsed) {
        Log::Warning("Setting \"" + std::string(key) + "\" holds \"" + *stored + "\", which is not an integer; ignoring it");
        return std::nullopt;
    }
    return std::get<std::int32_t>(*parsed);
}

// Needs no registration and updates no entry; GetRecord sees the value because it reads the
// preferences each time.
void SettingsStore::SetRecord(std::string_view key, std::int32_t value) {
    preferences->SetString(std::string(Prefix) + std::string(key), TextForm(Value(value)));
}

SettingsStore& SettingsStore::Instance() {
    return Installed() ? *Installed() : StandIn<SettingsStore>("The settings store");
}

// The pointer is kept as is, so the owner must install null or another store before destroying
// this one.
void SettingsStore::SetInstance(SettingsStore* store) { Installed() = store; }

}  // namespace railslide::platform
