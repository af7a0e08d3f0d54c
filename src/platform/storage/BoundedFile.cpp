/*
 * Reads a whole regular file into a string or a byte vector, with one template doing the work for
 * both. The path is opened first, then the open descriptor is checked for kind and size, and only
 * then are bytes read. The limit is enforced twice, on the reported size and on the bytes that
 * actually arrive. The output is emptied at the start and stays empty on a refusal.
 */
#include "platform/storage/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace railslide::platform {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISCHR(mode)) return "is a character device";
    if (S_ISBLK(mode)) return "is a block device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is a special file";
}

BoundedRead Refused(std::string problem) { return {BoundedRead::Outcome::Refused, std::move(problem)}; }

template <typename Bytes>
BoundedRead ReadInto(const std::filesystem::path& file, std::uintmax_t maxBytes, Bytes& out) {
    out.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting
    // for one; no terminal becomes ours by being opened.
    int fd;
    do {
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return {BoundedRead::Outcome::Missing, "does not exist"};
        return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    // Closes the descriptor on each return below; the return value is built first, so its errno
    // text is not disturbed.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info{};
    // Asks the descriptor, not the path, so the answer holds for the file being read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return Refused(KindOf(info.st_mode) + ", not a regular file");
    const std::string tooLarge = "is larger than " + SizeText(maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Refused(tooLarge);

    // The size is a hint only: the file may grow or shrink while it is read.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (got > maxBytes) break;
            // One byte past the limit is enough to prove the file too large: with a limit of
            // 1048576 the buffer stops at 1048577. Each growth adds room, so read is not asked for
            // zero bytes, which would look like the end of the file.
            out.resize(std::min<std::uintmax_t>(maxBytes + 1, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            out.clear();
            return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        out.clear();
        return Refused(tooLarge);
    }
    out.resize(got);
    return {BoundedRead::Outcome::Read, {}};
}

}  // namespace

BoundedRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& out) {
    return ReadInto(file, maxBytes, out);
}

BoundedRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                            std::vector<std::uint8_t>& out) {
    return ReadInto(file, maxBytes, out);
}

std::string SizeText(std::uintmax_t bytes) {
    // A unit is used only when it divides evenly, so the text is exact: 2048 gives "2 KiB", 1536
    // gives "1536 bytes" and 1572864 gives "1536 KiB".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace railslide::platform
