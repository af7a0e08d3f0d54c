/*
 * Copies the frame's pixels into the renderer's own buffer as RGBA, top row first, and can pass
 * that buffer on to be written as a PNG.
 */
#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/gl/PngWriter.h"
#include "platform/gl/RendererParts.h"

// Reading the frame back: its pixels for tests and screenshots.

namespace railslide::platform::gl {

// The reference stays tied to the renderer's buffer, which the next call overwrites.
const std::vector<std::uint8_t>& Renderer::ReadPixels() {
    Flush();
    const std::size_t rowBytes = static_cast<std::size_t>(screenSize.x) * 4;
    pixels.resize(rowBytes * static_cast<std::size_t>(screenSize.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenSize.x, screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first. With 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = screenSize.y - 1; top < bottom; ++top, --bottom) {
        auto a = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top));
        auto b = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(bottom));
        std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(rowBytes), b);
    }
    return pixels;
}

bool Renderer::SaveScreenshotPng(const std::string& path, std::string* error) {
    const std::vector<std::uint8_t>& rgba = ReadPixels();
    return PngWriter::Write(path, screenSize.x, screenSize.y, rgba.data(), error);
}

}  // namespace railslide::platform::gl
