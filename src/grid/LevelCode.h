#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "grid/Level.h"

namespace railslide {

// A level whole (size, solved layout, marks, start layout, entrance and exit) as a short text
// that travels in an address: letters, digits, - and _, ending in four letters of check, so a
// letter mistyped, lost or added is refused. The level is one number, each field taking only
// the values the fields before it leave possible, written in base 64: a 6 x 7 level takes
// about 30 letters. A link is the game's address followed by "#level=" and the code.
//
// Everything read is untrusted: a code or link is bounded in length, decoded without any
// fault on any text, and a level comes back only when the game can play it and a player can
// win it.
struct LevelCodeResult {
    std::optional<Level> level;
    // One line, when there is no level: what is wrong with the code or with its level.
    std::string error;
    // The code the level came from, as the game writes it.
    std::string code;

    explicit operator bool() const { return level.has_value(); }
};

class LevelCode {
public:
    // The longest code the largest level can need is far below this.
    static constexpr std::size_t MaxCodeLength = 256;
    // A link is an address around a code; a longer text is neither.
    static constexpr std::size_t MaxTextLength = 2048;
    // What a link puts before the code.
    static constexpr std::string_view LinkMark = "#level=";
    static constexpr std::string_view EditMark = "#edit=";
    // The desktop's own links: "railslide:CODE".
    static constexpr std::string_view Scheme = "railslide:";
    // The arrangements the check of a decoded level may search: enough to answer any level a
    // designer draws, bounded for a text from anywhere.
    static constexpr std::size_t SolveStates = 1'000'000;

    // The code of a level the game can play; nothing, with `error` saying why, for any other.
    static std::optional<std::string> Encode(const Level& level, std::string* error = nullptr);
    // `base` followed by "#level=" and the code (a '#' part of `base` is dropped).
    static std::string Link(std::string_view base, std::string_view code);

    // The code in a text: a bare code, a link with "#level=" or "#edit=", or "railslide:CODE";
    // spaces around it are dropped. Empty when the text holds none of these.
    static std::string_view Find(std::string_view text);
    // Reads the level of a code or link: its shape and check, then the rulebook, the
    // validator and the solver.
    static LevelCodeResult Read(std::string_view text);
    // Only the code's shape and check: a level the fields describe, playable or not.
    static LevelCodeResult Parse(std::string_view text);
    // `letters` followed by their check: a code's letters sealed as the game seals them.
    static std::string Sealed(std::string_view letters);
};

}  // namespace railslide
