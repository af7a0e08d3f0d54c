/*
 * Turns a file into a JSON document and then checks single values out of it, keeping one error
 * text as the state shared by all steps. A caller parses first, looks up a field, and hands the
 * value to the check for the type it expects. Once an error is set, field lookups and type checks
 * stop at once, so the message describes the first problem and not its consequences.
 */
#include "platform/storage/JsonReader.h"

#include "platform/core/Log.h"
#include "platform/storage/BoundedFile.h"

namespace railslide::platform {

bool JsonReader::ReadFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::string text;
    const BoundedRead read = ReadBoundedFile(file, MaxFileBytes, text);
    // A missing file gets the system's usual wording, while other refusals pass on the bounded
    // reader's own reason.
    if (!read.Ok()) return Fail(read.Missing() ? "cannot read the file (No such file or directory)" : read.problem);
    return Parse(text, out);
}

bool JsonReader::Parse(std::string_view text, nlohmann::json& out) {
    try {
        // The parser throws before the assignment takes place, so a failure leaves the caller's
        // document as it was.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a double (1e400) is the library's out_of_range.
        // The library's text quotes the bytes it last read; keep the line printable.
        std::string reason = e.what();
        // Drops the library's leading tag, such as "[json.exception.parse_error.101] ", and keeps
        // the readable part.
        if (const auto pos = reason.find("] "); pos != std::string::npos) reason.erase(0, pos + 2);
        for (char& c : reason) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        }
        return Fail("malformed JSON: " + reason);
    }
    return true;
}

const nlohmann::json* JsonReader::Field(const nlohmann::json& object, std::string_view key, std::string_view where) {
    if (!Ok()) return nullptr;
    // On a value that is not an object, find returns end, so that case is reported as a missing
    // field too. With the key "size", an empty `where` gives: missing field "size"; a `where` of
    // "level" gives: level has no field "size".
    const auto it = object.find(key);
    if (it == object.end()) {
        const std::string quoted = "field \"" + std::string(key) + "\"";
        Fail(where.empty() ? "missing " + quoted : std::string(where) + " has no " + quoted);
        return nullptr;
    }
    // Points into `object`, so it is valid only while that document lives and the element stays in
    // it.
    return &*it;
}

bool JsonReader::Object(const nlohmann::json& value, std::string_view name) {
    if (!Ok()) return false;
    if (value.is_object()) return true;
    return Fail(std::string(name) + " is " + Describe(value) + ", expected an object");
}

bool JsonReader::Array(const nlohmann::json& value, std::string_view name) {
    if (!Ok()) return false;
    if (value.is_array()) return true;
    return Fail(std::string(name) + " is " + Describe(value) + ", expected an array");
}

bool JsonReader::Bool(const nlohmann::json& value, std::string_view name, bool& out) {
    if (!Ok()) return false;
    if (!value.is_boolean()) return Fail(std::string(name) + " is " + Describe(value) + ", expected true or false");
    out = value.get<bool>();
    return true;
}

bool JsonReader::Int(const nlohmann::json& value, std::string_view name, std::int32_t& out) {
    if (!Ok()) return false;
    // True for signed and unsigned integers alike, but 3.0 is stored as a fraction and is refused.
    if (!value.is_number_integer()) return Fail(std::string(name) + " is " + Describe(value) + ", expected an integer");
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range test. 2147483647 fits and 2147483648 does not.
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                                 : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (!fits) return Fail(std::string(name) + " is " + value.dump() + ", beyond the 32-bit range");
    out = static_cast<std::int32_t>(value.get<std::int64_t>());
    return true;
}

bool JsonReader::String(const nlohmann::json& value, std::string_view name, std::string& out) {
    if (!Ok()) return false;
    if (!value.is_string()) return Fail(std::string(name) + " is " + Describe(value) + ", expected a string");
    // Reached only after the type check, as get throws on a value of another type; on failure
    // `out` keeps what it held.
    out = value.get<std::string>();
    return true;
}

// Later problems are dropped while an error is set, yet the result is still false, so callers can
// return it directly.
bool JsonReader::Fail(std::string_view problem) {
    // The name and the problem may quote the file's own text; the message stays one line.
    if (Ok()) error = Log::Printable(fileName + ": " + std::string(problem));
    return false;
}

std::string JsonReader::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a fractional number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        // Covers the library's binary and discarded kinds.
        default: return "not a JSON value";
    }
}

}  // namespace railslide::platform
