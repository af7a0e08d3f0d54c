#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/TextAnchor.h"

namespace railslide::platform::gl {

// A TrueType font baked once into signed-distance glyphs, so one small bitmap stays sharp at
// every size the interface asks for. Covers Latin text; other characters show as "?".
// Positions are pixels with y up.
class Font {
public:
    // One glyph box on screen and its place in Bitmap(), in texels with the first row on top.
    struct Quad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 texelTopLeft;
        glm::vec2 texelBottomRight;
    };

    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    ~Font();

    // One byte per texel: 128 on a glyph's outline, more inside, less outside.
    const std::vector<std::uint8_t>& Bitmap() const { return bitmap; }
    int BitmapWidth() const { return bitmapWidth; }
    int BitmapHeight() const { return bitmapHeight; }

    // Width of the widest line and height of the whole block, for text of this pixel height.
    glm::vec2 Measure(std::string_view utf8, float pixelHeight) const;
    // Replaces `quads` with the glyphs of the text placed at `position` by `anchor`; lines
    // break at '\n'. Reuses the vector's storage.
    void Layout(std::string_view utf8, glm::vec2 position, float pixelHeight, TextAnchor anchor,
                std::vector<Quad>& quads) const;

private:
    struct Glyph;
    struct Face;

    Font();
    const Glyph& Find(std::uint32_t codepoint) const;
    float LineWidth(std::string_view line, float scale) const;
    float Kerning(const Glyph& left, const Glyph& right) const;
    float BlockHeight(std::string_view utf8, float scale) const;

    std::unique_ptr<Face> face;
    std::vector<Glyph> glyphs;
    std::vector<std::int16_t> glyphIndex;
    std::vector<std::pair<std::uint32_t, std::size_t>> extraCodepoints;
    std::size_t fallback = 0;
    std::vector<std::uint8_t> bitmap;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
};

}  // namespace railslide::platform::gl
