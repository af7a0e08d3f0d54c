#pragma once

#include <cstdint>
#include <string>

namespace railslide::platform::gl {

class PngWriter {
public:
    // Writes RGBA8 pixels (rows from the top) as a PNG file, atomically, so nobody ever reads
    // half a screenshot.
    static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba,
                      std::string* error = nullptr);
};

}  // namespace railslide::platform::gl
