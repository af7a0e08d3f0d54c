#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace railslide::platform {

// Every file the game reads comes from outside and may be anything: a FIFO that never
// answers, a device that never ends, a file far larger than any the game writes. This reader
// takes regular files only, up to `maxBytes`, and never blocks on a special one: it opens
// without waiting for a writer and looks at what it opened before it reads.
struct BoundedRead {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Refused;
    // Why it was not read, without the file's name: "is a FIFO, not a regular file",
    // "is larger than 1 MiB", "cannot be read (Permission denied)". Empty once read.
    std::string problem;

    bool Ok() const { return outcome == Outcome::Read; }
    bool Missing() const { return outcome == Outcome::Missing; }
};

BoundedRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& out);
BoundedRead ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                            std::vector<std::uint8_t>& out);

// "256 KiB", "1 MiB", "700 bytes": a limit as a message says it.
std::string SizeText(std::uintmax_t bytes);

}  // namespace railslide::platform
