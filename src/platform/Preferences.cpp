#include "platform/Preferences.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace railslide::platform {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path dataDir) : file(std::move(dataDir) / FileName) { Load(); }

fs::path Preferences::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "railslide";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "railslide";
}

void Preferences::Load() {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (ec) Log::Warning(file.string() + " cannot be looked at (" + ec.message() + "); started from the defaults");
        return;
    }

    std::string problem;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        problem = "cannot be read";
    } else {
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!doc.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (const auto& [name, value] : doc.items()) {
                if (!value.is_string()) {
                    problem = "holds a value that is not text under \"" + name + "\"";
                    break;
                }
                values[name] = value.get<std::string>();
            }
        }
    }
    if (problem.empty()) return;

    values.clear();
    fs::path aside = file;
    aside += ".bad";
    // A copy kept aside by an earlier start moves to the first free numbered name, so the
    // newest damaged file is always the plain ".bad" one and none is lost.
    std::string earlier;
    for (int n = 1; n < 1000 && fs::exists(aside, ec); ++n) {
        fs::path older = aside;
        older += "." + std::to_string(n);
        if (fs::exists(older, ec)) continue;
        fs::rename(aside, older, ec);
        if (!ec) earlier = "; the one kept before is now " + older.filename().string();
        break;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        // The next write would replace the only copy; say so rather than claim it was kept.
        Log::Warning(file.string() + " " + problem + "; could not keep it as " + aside.string() + " (" +
                     ec.message() + ") and started from the defaults");
        return;
    }
    Log::Warning(file.string() + " " + problem + "; kept it as " + aside.string() + " and started from the defaults" +
                 earlier);
}

bool Preferences::Save() {
    if (file.empty()) return true;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, value] : values) doc[name] = value;
    std::string error;
    if (!WriteFileAtomically(file, doc.dump(2) + "\n", &error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

std::optional<std::string> Preferences::GetString(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool Preferences::SetString(std::string_view name, std::string_view value) {
    auto it = values.find(name);
    if (it != values.end() && it->second == value) return true;
    if (it == values.end()) values.emplace(std::string(name), std::string(value));
    else it->second = std::string(value);
    return Save();
}

bool Preferences::HasKey(std::string_view name) const { return values.find(name) != values.end(); }

void Preferences::DeleteKey(std::string_view name) {
    const auto it = values.find(name);
    if (it == values.end()) return;
    values.erase(it);
    Save();
}

}  // namespace railslide::platform
