/*
 * Encodes RGBA pixels to PNG in memory, stb handing its output to a callback that gathers it in a
 * vector, then passes the whole to the atomic file writer, so a failed encoding leaves the file
 * untouched.
 */
#include "platform/gl/PngWriter.h"

#include <string_view>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/storage/AtomicFile.h"

namespace railslide::platform::gl {

namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::uint8_t* rgba,
                      std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "Screenshot " + path + ": " + why;
        return false;
    };
    if (width <= 0 || height <= 0 || rgba == nullptr) return fail("no picture to write");
    std::vector<unsigned char> png;
    // Rows lie back to back, so the stride is width * 4 bytes: 2560 for 640 pixels.
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba, width * 4)) return fail("encoding failed");

    std::string why;
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!WriteFileAtomically(path, bytes, &why)) return fail(why);
    return true;
}

}  // namespace railslide::platform::gl
