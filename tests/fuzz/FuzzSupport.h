#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace railslide::fuzz {

// A finding: the input broke a promise the reader makes. libFuzzer keeps the input.
[[noreturn]] inline void Broken(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "broken promise: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Expect(bool condition, std::string_view what, std::string_view detail = {}) {
    if (!condition) Broken(what, detail);
}

// Every refusal is one line.
inline void ExpectOneLine(std::string_view message) {
    Expect(!message.empty() && message.find_first_of("\n\r") == std::string_view::npos, "a message is one line", message);
}

// Keeps the log quiet, and checks each line as it comes: readers write one line per problem.
inline void QuietLog() {
    static const bool installed = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view line) { ExpectOneLine(line); });
        return true;
    }();
    (void)installed;
}

// A folder of this process's own, made once, for readers that only take files.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "railslide-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Broken("cannot make a scratch folder");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace railslide::fuzz
