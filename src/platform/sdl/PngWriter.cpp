/*
 * Encodes a picture to PNG in memory, writes the bytes to a temporary file beside the target and
 * renames that into place, so a failed write leaves an earlier file at the target as it was.
 * Failures return false, with the reason in `error` when one was passed.
 */
#include "platform/sdl/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <stb/stb_image_write.h>

namespace railslide::platform::sdl {

namespace {

// stb hands over the encoded bytes in pieces; each is appended to the vector behind `context`.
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
    // Rows are packed without gaps, four bytes a pixel: a width of 540 gives a stride of 2160.
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba, width * 4)) return fail("encoding failed");

    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot create " + temporary.string());
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Flushing brings a late error, such as a full disk, into the stream's state before the
        // test below.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return fail("write failed");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return fail(ec.message());
    }
    return true;
}

}  // namespace railslide::platform::sdl
