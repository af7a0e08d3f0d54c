#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/Level.h"

namespace railslide {

// A level drawn as it looks on screen: the first row of the picture is the top row, one
// character per cell:
//   .  gap        o  plain tile   =  road        #  fixed tile
//   G  road+gold  M  road+mine    g  plain+gold  m  plain+mine   @  gap+mine
//   S  road at the entrance (bottom row)   F  road at the exit (top row)
// The level files store the same grid column by column from the bottom row up; pictures are
// how designers and the tests write and read levels.
struct PictureParseResult {
    std::optional<Level> level;
    std::string error;

    explicit operator bool() const { return level.has_value(); }
};

class LevelPicture {
public:
    // Both layouts start as the drawn one. S and F set start and finish; without them both
    // stay (0, 0) until CheckLevel finds the road's ends. Trailing spaces and carriage returns
    // are ignored, and so are blank lines before and after the picture. Refuses rows of
    // different lengths, unknown characters and sides beyond the rulebook's largest.
    static PictureParseResult Parse(std::string_view text);
    static PictureParseResult Parse(const std::vector<std::string_view>& rows);

    // The rows of `layout` (the level's items or itemsShuffled) top row first, with the level's
    // marks and, for a level that passed CheckLevel, S and F at its entrance and exit where the
    // cell there is bare road.
    static std::vector<std::string> Draw(const Level& level, const std::vector<Level::IntArray>& layout);
};

}  // namespace railslide
