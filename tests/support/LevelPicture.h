#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string_view>
#include <vector>

#include "grid/Level.h"
#include "grid/LevelPicture.h"

namespace railslide {

// Columns print as their codes, bottom row first, in failure messages.
inline void PrintTo(const Level::IntArray& column, std::ostream* os) {
    *os << '{';
    for (std::size_t y = 0; y < column.ints.size(); ++y) *os << (y ? "," : "") << column.ints[y];
    *os << '}';
}

}  // namespace railslide

namespace railslide::testing {

// A level in the designers' picture format (grid/LevelPicture.h), one string per row, top
// row first. A picture the format refuses fails the test.
inline Level LevelFromPicture(std::initializer_list<std::string_view> rows) {
    PictureParseResult parsed = LevelPicture::Parse(std::vector<std::string_view>(rows));
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed ? std::move(*parsed.level) : Level();
}

}  // namespace railslide::testing
