#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string_view>
#include <vector>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/Level.h"

namespace railslide {

// Columns print as their codes, bottom row first, in failure messages.
inline void PrintTo(const Level::IntArray& column, std::ostream* os) {
    *os << '{';
    for (std::size_t y = 0; y < column.ints.size(); ++y) *os << (y ? "," : "") << column.ints[y];
    *os << '}';
}

}  // namespace railslide

namespace railslide::testing {

// A level drawn as it looks on screen: the first row of the picture is the top row. One
// character per cell:
//   .  gap        o  plain tile   =  road        #  fixed tile
//   G  road+gold  M  road+mine    g  plain+gold  m  plain+mine   @  gap+mine
//   S  road at the entrance       F  road at the exit
// Both layouts start as the drawn one; without S and F, start and finish stay (0, 0) until
// CheckLevel.
inline Level LevelFromPicture(std::initializer_list<std::string_view> rows) {
    struct Glyph {
        char c;
        CellType type;
        ExtraProperty extra;
    };
    static constexpr Glyph glyphs[] = {
        {'.', CellType::Empty, ExtraProperty::Normal},   {'o', CellType::Movable, ExtraProperty::Normal},
        {'=', CellType::Rails, ExtraProperty::Normal},   {'#', CellType::Static, ExtraProperty::Normal},
        {'G', CellType::Rails, ExtraProperty::Gold},     {'M', CellType::Rails, ExtraProperty::Mine},
        {'g', CellType::Movable, ExtraProperty::Gold},   {'m', CellType::Movable, ExtraProperty::Mine},
        {'@', CellType::Empty, ExtraProperty::Mine},     {'S', CellType::Rails, ExtraProperty::Normal},
        {'F', CellType::Rails, ExtraProperty::Normal},
    };
    const std::vector<std::string_view> picture(rows);
    Level level;
    level.size = Index2(picture.empty() ? 0 : static_cast<int>(picture.front().size()), static_cast<int>(picture.size()));
    level.items.assign(level.size.x, Level::IntArray(std::vector<std::int32_t>(level.size.y)));
    level.extraProps = level.items;
    for (int row = 0; row < level.size.y; ++row) {
        const std::string_view line = picture[static_cast<std::size_t>(level.size.y - 1 - row)];
        EXPECT_EQ(static_cast<int>(line.size()), level.size.x) << "picture rows differ in length";
        for (int x = 0; x < level.size.x && x < static_cast<int>(line.size()); ++x) {
            const Glyph* glyph = nullptr;
            for (const Glyph& g : glyphs) {
                if (g.c == line[x]) glyph = &g;
            }
            EXPECT_NE(glyph, nullptr) << "unknown picture character '" << line[x] << "'";
            if (!glyph) continue;
            if (line[x] == 'S') level.start = Index2(x, row);
            if (line[x] == 'F') level.finish = Index2(x, row);
            level.items[x].ints[row] = static_cast<std::int32_t>(glyph->type);
            level.extraProps[x].ints[row] = static_cast<std::int32_t>(glyph->extra);
        }
    }
    level.itemsShuffled = level.items;
    return level;
}

}  // namespace railslide::testing
