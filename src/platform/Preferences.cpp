#include "platform/Preferences.h"

#include <cstdlib>
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#endif
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Notices.h"

namespace railslide::platform {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path dataDir) : file(std::move(dataDir) / FileName) { Load(); }

namespace {

// Where HOME is not set (a service, a bare `env -i`), the account's own home as the system
// keeps it; empty when the account has none.
fs::path AccountHome() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir) {
        return account->pw_dir;
    }
#endif
    return {};
}

}  // namespace

fs::path Preferences::DefaultDataDir() {
    // The XDG rules ask for a relative path to be ignored: it would move with the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "railslide";
    const char* home = std::getenv("HOME");
    // Never the working folder: progress kept there would be lost with the next folder.
    const fs::path base = home && fs::path(home).is_absolute() ? fs::path(home) : AccountHome();
    if (!base.is_absolute()) return {};
    return base / ".local" / "share" / "railslide";
}

void Preferences::Load() {
    std::error_code ec;
    if (!file.empty()) {
        if (const int removed = RemoveStaleTemporaryFiles(file)) {
            Log::Info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                      " of an interrupted save of " + file.string());
        }
    }
    if (!fs::exists(file, ec)) {
        if (ec) Log::Warning(file.string() + " cannot be looked at (" + ec.message() + "); started from the defaults");
        return;
    }

    std::string problem;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    const std::uintmax_t size = fs::file_size(file, ec);
    // The size is tested before the text is read, so an oversized file is never loaded into
    // memory. If the size cannot be had, the read below decides.
    if (!ec && size > MaxFileBytes) {
        problem = "is larger than " + std::to_string(MaxFileBytes >> 10) + " KiB";
    } else if (!in || !(text << in.rdbuf())) {
        problem = "cannot be read";
    } else {
        nlohmann::json doc;
        try {
            // With exceptions turned off, a syntax error comes back as a discarded value; the
            // catch turns anything still thrown into the same result.
            doc = nlohmann::json::parse(text.str(), nullptr, false);
        } catch (const nlohmann::json::exception&) {
            doc = nlohmann::json(nlohmann::json::value_t::discarded);
        }
        if (doc.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!doc.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (const auto& [name, value] : doc.items()) {
                if (!value.is_string()) {
                    problem = "holds a value that is not text under " + nlohmann::json(name).dump();
                    break;
                }
                values[name] = value.get<std::string>();
            }
        }
    }
    if (problem.empty()) return;

    // Loading is all or nothing: {"a":"1","b":2} has already stored a when b is refused, and a is
    // dropped as well.
    values.clear();
    KeepAside(problem);
}

void Preferences::KeepAside(const std::string& problem) {
    std::error_code ec;
    const auto copy = [this](int n) {
        fs::path name = file;
        name += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
        return name;
    };
    // The newest damaged file is always the plain ".bad" one; older ones move up a number,
    // and the oldest of KeptDamagedCopies goes so the folder cannot fill with them.
    std::string dropped;
    if (fs::exists(copy(KeptDamagedCopies - 1), ec)) {
        if (fs::remove(copy(KeptDamagedCopies - 1), ec)) {
            dropped = "; dropped the oldest kept copy, " + copy(KeptDamagedCopies - 1).filename().string();
        }
    }
    // Highest number first, so each rename moves into a name just vacated. With three copies kept,
    // .bad.2 is removed, .bad.1 becomes .bad.2, then .bad becomes .bad.1.
    for (int n = KeptDamagedCopies - 2; n >= 0; --n) {
        if (fs::exists(copy(n), ec)) fs::rename(copy(n), copy(n + 1), ec);
    }
    const fs::path aside = copy(0);
    if (fs::exists(aside, ec)) {
        // It could not move up: the next write would replace the only copy, so keep none.
        Log::Warning(file.string() + " " + problem + "; could not keep it, as " + aside.string() +
                     " is in the way, and started from the defaults");
        return;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        // The next write would replace the only copy; say so rather than claim it was kept.
        Log::Warning(file.string() + " " + problem + "; could not keep it as " + aside.string() + " (" +
                     ec.message() + ") and started from the defaults");
        return;
    }
    Log::Warning(file.string() + " " + problem + "; kept it as " + aside.string() + " and started from the defaults" +
                 dropped);
}

void Preferences::ReportUnsaved(std::string_view cause) {
    Notices::Instance().ShowOnce(UnsavedTopic, "Progress cannot be saved: " + std::string(cause), UnsavedNoticeSeconds);
}

bool Preferences::Save() {
    // With no file name the values live in memory only, and that counts as success.
    if (file.empty()) return true;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, value] : values) doc[name] = value;
    std::string error;
    std::string cause;
    // An error from creating the folder matters only if no directory is there afterwards.
    if (ec && !fs::is_directory(file.parent_path())) {
        error = file.parent_path().string() + ": cannot make the data folder (" + ec.message() + ")";
        cause = ec.message();
    }
    // After a folder failure the write is skipped, which keeps the error and cause set above.
    if (!error.empty() || !WriteFileAtomically(file, doc.dump(2) + "\n", &error, &cause)) {
        Log::Error(error);
        // Standard error is nowhere a player looks. Once is enough: play goes on, and every
        // later change tries again.
        ReportUnsaved(cause);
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
    // Setting the value already held returns early and writes nothing.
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
    // The result is not passed on; a failure has been logged and reported by Save, and the key
    // stays erased in memory.
    Save();
}

}  // namespace railslide::platform
