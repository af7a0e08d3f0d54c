/*
 * Replaces a file by way of a uniquely named sibling: the new bytes are written and synced there,
 * a rename puts them in place, and the folder is synced last. The sibling's name carries the
 * writer's process id, which lets a later cleanup tell the leftovers of a dead process from a
 * write still under way. Once the sibling exists, a failure up to and including the rename goes
 * through one path that removes it and reports.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Numbers.h"

namespace railslide::platform {

namespace {

// Takes the code as an argument because cleanup may change errno before the message is built. The
// constant false lets a caller report and return in one statement.
bool Fail(const std::filesystem::path& file, std::string_view what, int code, std::string* error, std::string* cause) {
    if (error) *error = file.string() + ": " + std::string(what) + " (" + std::strerror(code) + ")";
    if (cause) *cause = std::strerror(code);
    return false;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
        // other 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. Some file systems refuse
// to sync a folder; the data itself is already safe by then, so that is not a failure.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string TemporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + ".tmp."; }

}  // namespace

namespace {

AfterWriteHook afterWrite = nullptr;

}  // namespace

void SetAfterWriteHook(AfterWriteHook hook) { afterWrite = hook; }

int RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const auto dot = rest.find('.');
        if (dot == std::string_view::npos) continue;
        const std::optional<std::uint64_t> pid = ParseWhole(rest.substr(0, dot));
        // For a file named "save", ".save.tmp.123.4" leaves "123.4", so the process id is 123.
        // Zero and values past INT32_MAX are refused before the cast, as kill reads zero and
        // negative ids as process groups.
        if (!pid || !ParseWhole(rest.substr(dot + 1)) || *pid == 0 || *pid > INT32_MAX) continue;
        const auto owner = static_cast<pid_t>(*pid);
        // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but
        // belongs to another user.
        const bool alive = owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM;
        std::error_code removeError;
        if (!alive && it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error,
                         std::string* cause) {
    static std::atomic<unsigned> counter{0};

    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp;
    int fd = -1;
    // A name of our own per attempt, created exclusively, so two writers never share one.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / (TemporaryPrefix(file) + std::to_string(::getpid()) + "." +
                         std::to_string(counter.fetch_add(1)));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(file, "cannot create a temporary file", errno, error, cause);

    auto abandon = [&](std::string_view what) {
        // Saved first, since close and unlink may overwrite errno.
        const int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(file, what, code, error, cause);
    };

    struct stat existing{};
    // The umask filters the mode given to open but not fchmod, so the old bits carry over exactly.
    if (::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(fd, existing.st_mode & 07777) != 0) {
        return abandon("cannot keep the file's permissions");
    }
    if (!WriteAll(fd, contents)) return abandon("cannot write");
    // Must precede the rename, or a crash could leave the real name on data that never reached the
    // disk.
    if (::fsync(fd) != 0) return abandon("cannot flush to disk");
    const int closed = ::close(fd);
    // Cleared even when close failed, so that abandon does not close a descriptor number that may
    // already be in use again.
    fd = -1;
    if (closed != 0) return abandon("cannot write");
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("cannot replace the file");
    SyncFolder(folder);
    if (afterWrite) afterWrite(file);
    return true;
}

}  // namespace railslide::platform
