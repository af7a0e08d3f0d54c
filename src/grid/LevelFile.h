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
//
// The game's reader (Load, Parse) wants every field and a level the rulebook lets the game
// play; a level that fails CheckLevel but can be played is still a level. The authoring
// tools read drafts (LoadDraft, ParseDraft): what `check --write` fills in (isLevelCorrect,
// errorString, start, finish) may be missing, and nothing is asked of the level beyond its
// shapes and codes.
class LevelFile {
public:
    static LevelLoadResult Load(const std::filesystem::path& file);
    // `fileName` only names the source in the error.
    static LevelLoadResult Parse(std::string_view text, std::string_view fileName);

    static LevelLoadResult LoadDraft(const std::filesystem::path& file);
    static LevelLoadResult ParseDraft(std::string_view text, std::string_view fileName);

    static std::string ToJson(const Level& level);
    // Writes atomically. Refuses, leaving the file alone, a level that would not load back as
    // a draft.
    static bool Save(const Level& level, const std::filesystem::path& file, std::string* error);

    // Removes what saves of `file` cut short by a crash or a kill left beside it
    // (".NAME.tmp.PID.N"), with one log line; LoadDraft and Save do it first, so an authoring
    // folder does not collect them. The game's own reads leave an installed folder alone.
    static void SweepTemporaries(const std::filesystem::path& file);
};

}  // namespace railslide
