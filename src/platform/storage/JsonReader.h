#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace railslide::platform {

// Reads one untrusted JSON file field by field. The first problem found becomes the error,
// one line: the file's name, a colon and what is wrong. Every reader returns false once
// something failed, so callers can chain them and report at the end.
class JsonReader {
public:
    // Level and database files are a few kilobytes; anything far larger is not one of ours.
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;

    explicit JsonReader(std::string fileName) : fileName(std::move(fileName)) {}

    bool ReadFile(const std::filesystem::path& file, nlohmann::json& out);
    bool Parse(std::string_view text, nlohmann::json& out);

    // The value under `key` of `object`, or null (and a failure) when it is missing. `where`
    // names the object in the message; empty for the top level.
    const nlohmann::json* Field(const nlohmann::json& object, std::string_view key, std::string_view where = {});
    bool Object(const nlohmann::json& value, std::string_view name);
    bool Array(const nlohmann::json& value, std::string_view name);
    bool Bool(const nlohmann::json& value, std::string_view name, bool& out);
    bool Int(const nlohmann::json& value, std::string_view name, std::int32_t& out);
    bool String(const nlohmann::json& value, std::string_view name, std::string& out);

    bool Fail(std::string_view problem);
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

    // How a value reads in a message: "a string", "an array", "a fractional number" ...
    static std::string Describe(const nlohmann::json& value);

private:
    std::string fileName;
    std::string error;
};

}  // namespace railslide::platform
