#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "grid/Level.h"

namespace railslide {

// A level, or why there is none: one line naming the file and the problem.
struct LevelLoadResult {
    std::optional<Level> level;
    std::string error;

    explicit operator bool() const { return level.has_value(); }
};

// Level files: JSON holding the Level fields in declaration order under their own names, with
// `size`, `start` and `finish` as {"x", "y"} and each layout as one {"ints": [...]} per column.
// Files are untrusted: a file loads whole, with every shape and code checked, or not at all.
// A level that loads but fails CheckLevel is still a level.
class LevelFile {
public:
    static constexpr int MaxSize = 16;

    static LevelLoadResult Load(const std::filesystem::path& file);
    // `fileName` only names the source in the error.
    static LevelLoadResult Parse(std::string_view text, std::string_view fileName);

    static std::string ToJson(const Level& level);
    // Writes atomically. Refuses, leaving the file alone, a level that would not load back.
    static bool Save(const Level& level, const std::filesystem::path& file, std::string* error);
};

}  // namespace railslide
