#pragma once

#include <cstdint>
#include <vector>

namespace railslide::platform {

// RGBA8, rows from the top. `border` is the inset in texels that a nine-slice keeps unscaled
// (0 for images that are only ever stretched whole).
struct ImageData {
    int width = 0;
    int height = 0;
    int border = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace railslide::platform
