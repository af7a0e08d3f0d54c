#include "platform/storage/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#endif
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/core/Numbers.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BoundedFile.h"

namespace railslide::platform {

namespace fs = std::filesystem;

namespace {

// Milliseconds of the wall clock, which every copy of the game on the machine shares; never
// the same twice in one process, so two changes made in one millisecond keep their order.
std::uint64_t Now() {
    static std::atomic<std::uint64_t> last{0};
    const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
               .count()));
    std::uint64_t previous = last.load();
    std::uint64_t next;
    do {
        next = std::max(ms, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::optional<std::uint64_t> magnitude = ParseWhole(text);
    if (!magnitude || *magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
}

// Whether `theirs` is more progress than `ours` under `rule`. A text that is not a whole
// number (a hand-edited file) never beats one that is.
bool Beats(Preferences::MergeRule rule, const std::string& theirs, const std::string& ours) {
    const auto a = WholeNumber(theirs);
    const auto b = WholeNumber(ours);
    if (rule == Preferences::MergeRule::Highest) {
        if (!a) return false;
        return !b || *a > *b;
    }
    // A best count of 0 or less is no count at all.
    if (!a || *a <= 0) return false;
    return !b || *b <= 0 || *a < *b;
}

// Only one copy of the game re-reads and writes the file at a time. The lock is the system's
// own, so a copy that dies lets go of it; one that hangs holding it is waited for a moment
// only, and the write goes ahead without it.
class FileLock {
public:
    explicit FileLock(const fs::path& file) {
#ifndef __EMSCRIPTEN__
        if (file.empty()) return;
        const fs::path name = file.parent_path() / ("." + file.filename().string() + ".lock");
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0) return;
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fd);
        fd = -1;
#else
        (void)file;
#endif
    }
    ~FileLock() {
        if (fd >= 0) ::close(fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd = -1;
};

}  // namespace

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

bool Preferences::ReadStored(Texts& storedValues, Stamps& storedStamps, std::string* problem) const {
    std::string text;
    const BoundedRead read = ReadBoundedFile(file, MaxFileBytes, text);
    if (!read.Ok()) {
        if (problem) *problem = read.problem;
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, false);
    } catch (const nlohmann::json::exception&) {
        doc = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    const auto fail = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (doc.is_discarded()) return fail("is not valid JSON");
    if (!doc.is_object()) return fail("is not a JSON object");
    for (const auto& [name, value] : doc.items()) {
        if (!value.is_string()) return fail("holds a value that is not text under " + nlohmann::json(name).dump());
        if (name == StampsName) continue;
        storedValues[name] = value.get<std::string>();
    }
    // Stamps are a help, not the progress: a damaged stamps text makes every change an old one.
    if (const auto it = doc.find(StampsName); it != doc.end()) {
        nlohmann::json list;
        try {
            list = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
        } catch (const nlohmann::json::exception&) {
            list = nullptr;
        }
        if (list.is_object()) {
            for (const auto& [name, stamp] : list.items())
                if (stamp.is_number_unsigned() && storedValues.count(name)) storedStamps[name] = stamp.get<std::uint64_t>();
        }
    }
    return true;
}

void Preferences::Load() {
    if (file.empty()) return;
    if (const int removed = RemoveStaleTemporaryFiles(file)) {
        Log::Info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                  " of an interrupted save of " + file.string());
    }
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            Log::Warning(file.string() + " cannot be looked at (" + ec.message() + "); started from the defaults");
        return;
    }
    std::string problem;
    Texts storedValues;
    Stamps storedStamps;
    if (ReadStored(storedValues, storedStamps, &problem)) {
        values = std::move(storedValues);
        stamps = std::move(storedStamps);
        base = values;
        return;
    }
    // A FIFO or a device holds no progress to keep aside; the next save puts a file in its place.
    const auto target = fs::status(file, ec);
    if (!ec && fs::exists(target) && !fs::is_regular_file(target)) {
        Log::Warning(file.string() + " " + problem + "; started from the defaults");
        return;
    }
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
    if (batchDepth > 0) {
        batchChanged = true;
        return true;
    }
    if (file.empty()) return true;
    FileLock lock(file);
    Texts storedValues;
    Stamps storedStamps;
    if (ReadStored(storedValues, storedStamps, nullptr)) Merge(storedValues, storedStamps, true);
    return Write();
}

bool Preferences::Write() {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    nlohmann::json doc = nlohmann::json::object();
    nlohmann::json stampList = nlohmann::json::object();
    for (const auto& [name, value] : values) {
        doc[name] = value;
        if (const auto it = stamps.find(name); it != stamps.end()) stampList[name] = it->second;
    }
    if (!stampList.empty()) doc[StampsName] = stampList.dump();
    std::string error;
    std::string cause;
    if (ec && !fs::is_directory(file.parent_path())) {
        error = file.parent_path().string() + ": cannot make the data folder (" + ec.message() + ")";
        cause = ec.message();
    }
    if (!error.empty() || !WriteFileAtomically(file, doc.dump(2) + "\n", &error, &cause)) {
        Log::Error(error);
        // Standard error is nowhere a player looks. Once is enough: play goes on, and every
        // later change tries again.
        ReportUnsaved(cause);
        return false;
    }
    base = values;
    return true;
}

std::uint64_t Preferences::StampOf(const Stamps& from, std::string_view name) const {
    const auto it = from.find(name);
    return it == from.end() ? 0 : it->second;
}

void Preferences::Touch(std::string_view name) {
    if (const auto gone = deleted.find(name); gone != deleted.end()) deleted.erase(gone);
    // A progress rule compares the values themselves; only the newest change needs a time.
    if (RuleOf(name) != MergeRule::Newest) return;
    const std::uint64_t now = Now();
    if (auto it = stamps.find(name); it != stamps.end()) it->second = now;
    else stamps.emplace(std::string(name), now);
}

// Against `base`, the file as this copy last saw it: a value the other side left as it was
// stays this side's, so this copy may still change its own values any way (a development
// button lowering the progress). A value the other side changed follows its rule: progress
// only moves on, anything else takes the later stamp. The other side's change may be a stale
// copy written over a newer file (a browser tab that had not yet heard of another's save);
// its old stamps and lower progress lose, as they should. Incoming values of a progress code
// count as changed.
Preferences::MergeResult Preferences::Merge(const Texts& otherValues, const Stamps& otherStamps, bool fromFile) {
    MergeResult result;
    for (const auto& [name, theirs] : otherValues) {
        const std::uint64_t theirStamp = StampOf(otherStamps, name);
        const auto before = base.find(name);
        const bool theyChanged = !fromFile || before == base.end() || before->second != theirs;
        const auto mine = values.find(name);
        if (mine == values.end()) {
            if (deleted.count(name) && !theyChanged) {
                result.ahead = true;
                continue;
            }
            values.emplace(name, theirs);
            if (theirStamp) stamps[name] = theirStamp;
            if (const auto gone = deleted.find(name); gone != deleted.end()) deleted.erase(gone);
            result.changed = true;
            continue;
        }
        const std::uint64_t myStamp = StampOf(stamps, name);
        if (mine->second == theirs) {
            if (theirStamp > myStamp) stamps[name] = theirStamp;
            else if (myStamp > theirStamp) result.ahead = true;
            continue;
        }
        bool take;
        if (!theyChanged) {
            take = false;
        } else {
            const MergeRule rule = RuleOf(name);
            // Equal stamps with different texts: the other side changed it without a stamp (an
            // older copy of the game), as this side stamps every change of its own.
            take = rule == MergeRule::Newest ? theirStamp >= myStamp : Beats(rule, theirs, mine->second);
        }
        if (take) {
            mine->second = theirs;
            if (const std::uint64_t stamp = std::max(theirStamp, myStamp)) stamps[name] = stamp;
            result.changed = true;
        } else {
            result.ahead = true;
        }
    }
    for (const auto& [name, value] : values) {
        if (otherValues.find(name) == otherValues.end()) result.ahead = true;
    }
    if (fromFile) base = otherValues;
    return result;
}

Preferences::MergeResult Preferences::Refresh(bool writeWhenAhead) {
    if (file.empty()) return {};
    FileLock lock(file);
    Texts storedValues;
    Stamps storedStamps;
    MergeResult result{false, !values.empty()};
    if (ReadStored(storedValues, storedStamps, nullptr)) result = Merge(storedValues, storedStamps, true);
    if (result.ahead && writeWhenAhead && batchDepth == 0) Write();
    return result;
}

Preferences::MergeResult Preferences::MergeIn(const Texts& incoming) {
    Stamps incomingStamps;
    for (const auto& [name, value] : incoming) incomingStamps[name] = Now();
    const MergeResult result = Merge(incoming, incomingStamps, false);
    if (result.changed) Save();
    return result;
}

void Preferences::SetMergeRule(std::string name, MergeRule rule) { rules[std::move(name)] = rule; }

void Preferences::SetMergeRuleForPrefix(std::string prefix, MergeRule rule) { prefixRules[std::move(prefix)] = rule; }

Preferences::MergeRule Preferences::RuleOf(std::string_view name) const {
    if (const auto it = rules.find(name); it != rules.end()) return it->second;
    std::size_t longest = 0;
    MergeRule rule = MergeRule::Newest;
    for (const auto& [prefix, prefixRule] : prefixRules) {
        if (prefix.size() >= longest && name.starts_with(prefix)) {
            longest = prefix.size();
            rule = prefixRule;
        }
    }
    return rule;
}

Preferences::Batch::Batch(Preferences& preferences) : preferences(preferences) { ++preferences.batchDepth; }

Preferences::Batch::~Batch() {
    if (--preferences.batchDepth > 0 || !preferences.batchChanged) return;
    preferences.batchChanged = false;
    preferences.Save();
}

std::optional<std::string> Preferences::GetString(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool Preferences::SetString(std::string_view name, std::string_view value) {
    if (name == StampsName) return false;
    auto it = values.find(name);
    if (it != values.end() && it->second == value) return true;
    if (it == values.end()) values.emplace(std::string(name), std::string(value));
    else it->second = std::string(value);
    Touch(name);
    return Save();
}

bool Preferences::HasKey(std::string_view name) const { return values.find(name) != values.end(); }

void Preferences::DeleteKey(std::string_view name) {
    const auto it = values.find(name);
    if (it == values.end()) return;
    values.erase(it);
    stamps.erase(std::string(name));
    deleted.insert(std::string(name));
    Save();
}

}  // namespace railslide::platform
