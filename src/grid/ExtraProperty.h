#pragma once

#include <cstdint>

namespace railslide {

// What a cell carries. The values are the codes of the level files. A cell with gold or a mine
// never moves, whatever its type. The cell component refers to this type under its own name.
enum class ExtraProperty : std::int32_t {
    Normal = 0,
    Gold = 1,  // the finished road must pass it
    Mine = 2,  // one end of the tunnel; a level has none or two
};

constexpr bool IsExtraPropertyCode(std::int64_t code) { return code >= 0 && code <= 2; }

}  // namespace railslide
