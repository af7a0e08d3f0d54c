/*
 * Reads and writes the window's place as a small JSON object. Load accepts the file whole or not
 * at all: each number passes a range check, and a single bad field drops the place. Its result
 * keeps a missing file, which is silent, apart from a refused one, which carries a message.
 */
#include "app/WindowPlace.h"

#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BoundedFile.h"

namespace railslide::app {

namespace fs = std::filesystem;

namespace {

// Far beyond any desktop of screens side by side, near enough to catch a garbled number.
constexpr int MaxCoordinate = 100000;

bool ReadInt(const nlohmann::json& doc, const char* field, int lo, int hi, int& out) {
    const auto it = doc.find(field);
    if (it == doc.end() || !it->is_number_integer()) return false;
    // Read wide and checked before narrowing: 4294967297 is refused here, where a cast to int
    // first could turn it into 1.
    const auto value = it->get<long long>();
    if (value < lo || value > hi) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

WindowPlaceLoadResult WindowPlace::Load(const fs::path& dataDir) {
    const fs::path file = dataDir / FileName;
    // A window place is five numbers; an empty file reads as empty text, refused below.
    constexpr std::uintmax_t LargestFile = 64u << 10;
    std::string text;
    const platform::BoundedRead read = platform::ReadBoundedFile(file, LargestFile, text);
    if (read.Missing()) return {};
    if (!read.Ok()) return {std::nullopt, file.string() + ": " + read.problem};
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    WindowPlace place;
    // The order matters: the document is const, so "maximized" may be indexed only once contains
    // has found it.
    const bool ok = doc.is_object() && ReadInt(doc, "x", -MaxCoordinate, MaxCoordinate, place.x) &&
                    ReadInt(doc, "y", -MaxCoordinate, MaxCoordinate, place.y) &&
                    ReadInt(doc, "width", MinWindowSide, MaxWindowSide, place.width) &&
                    ReadInt(doc, "height", MinWindowSide, MaxWindowSide, place.height) && doc.contains("maximized") &&
                    doc["maximized"].is_boolean();
    if (!ok) {
        return {std::nullopt,
                file.string() + ": not a window place (x, y, width and height in pixels, maximized true or false)"};
    }
    place.maximized = doc["maximized"].get<bool>();
    return {place, {}};
}

// Writes the values unchecked, so the caller clamps the sides first; otherwise the next Load could
// refuse the file.
bool WindowPlace::Save(const fs::path& dataDir, std::string* error) const {
    const nlohmann::json doc = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"maximized", maximized}};
    return platform::WriteFileAtomically(dataDir / FileName, doc.dump(2) + "\n", error);
}

}  // namespace railslide::app
