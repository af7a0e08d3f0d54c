#pragma once

#include <cstdint>

namespace railslide {

// What a cell is. The values are the codes of the level files.
enum class CellType : std::int32_t {
    Empty = 0,    // the gap the other tiles slide into
    Movable = 1,  // plain ground that slides
    Rails = 2,    // ground with road; only these join into the road
    Static = 3,   // fixed decorated ground, never slides, never road
};

// The rail piece a road cell shows; picked when the level is shown, never stored.
enum class Rails : std::int32_t {
    None = 0,
    Cross3 = 1,
    Cross4 = 2,
    Straight = 3,
    Turn = 4,
};

constexpr bool IsCellTypeCode(std::int64_t code) { return code >= 0 && code <= 3; }

}  // namespace railslide
