#include "app/WindowPlace.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace railslide::app {

namespace fs = std::filesystem;

namespace {

// Far beyond any desktop of screens side by side, near enough to catch a garbled number.
constexpr int MaxCoordinate = 100000;

bool ReadInt(const nlohmann::json& doc, const char* field, int lo, int hi, int& out) {
    const auto it = doc.find(field);
    if (it == doc.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    if (value < lo || value > hi) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<WindowPlace> WindowPlace::Load(const fs::path& dataDir) {
    const fs::path file = dataDir / FileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        platform::Log::Warning(file.string() + " cannot be read; the window opens at its default place");
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    WindowPlace place;
    const bool ok = doc.is_object() && ReadInt(doc, "x", -MaxCoordinate, MaxCoordinate, place.x) &&
                    ReadInt(doc, "y", -MaxCoordinate, MaxCoordinate, place.y) &&
                    ReadInt(doc, "width", MinWindowSide, MaxWindowSide, place.width) &&
                    ReadInt(doc, "height", MinWindowSide, MaxWindowSide, place.height) && doc.contains("maximized") &&
                    doc["maximized"].is_boolean();
    if (!ok) {
        platform::Log::Warning(file.string() +
                               " is not a window place (x, y, width and height in pixels, maximized true or false); "
                               "the window opens at its default place");
        return std::nullopt;
    }
    place.maximized = doc["maximized"].get<bool>();
    return place;
}

bool WindowPlace::Save(const fs::path& dataDir) const {
    const nlohmann::json doc = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"maximized", maximized}};
    std::string error;
    if (!platform::WriteFileAtomically(dataDir / FileName, doc.dump(2) + "\n", &error)) {
        platform::Log::Warning(error);
        return false;
    }
    return true;
}

}  // namespace railslide::app
