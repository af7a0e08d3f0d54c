#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/TextAnchor.h"

namespace railslide::platform::gl {

// The interface font as signed-distance glyphs, so one small bitmap stays sharp at every size
// the interface asks for. The glyphs are baked from a TrueType font ahead of time (the
// railslide-font tool) into a compact atlas file that loads without any font rendering.
// Covers Latin text; other characters show as "?". Positions are pixels with y up.
class Font {
public:
    // One glyph box on screen and its place in Bitmap(), in texels with the first row on top.
    struct Quad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 texelTopLeft;
        glm::vec2 texelBottomRight;
    };

    // A glyph of the atlas, in pixels at the bake height: `offset` from the pen on the
    // baseline to the box's top left (y down), `size` and `texel` its box in the bitmap
    // (size 0 for a glyph that only moves the pen, such as the space).
    struct Glyph {
        std::uint32_t codepoint = 0;
        float advance = 0.0f;
        glm::ivec2 offset{0};
        glm::ivec2 size{0};
        glm::ivec2 texel{0};
    };
    // Pen adjustment between two glyphs (indices into `glyphs`), in pixels at the bake height.
    struct KerningPair {
        std::uint16_t left = 0;
        std::uint16_t right = 0;
        float amount = 0.0f;
    };
    // Everything an atlas file holds. Glyph codepoints are unique; kerning pairs are sorted by
    // left, then right, each pair once.
    struct Atlas {
        int bakeHeight = 0;
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineGap = 0.0f;
        int bitmapWidth = 0;
        int bitmapHeight = 0;
        std::vector<Glyph> glyphs;
        std::vector<KerningPair> kerning;
        // One byte per texel, rows from the top: 128 on a glyph's outline, more inside.
        std::vector<std::uint8_t> bitmap;
    };

    // Reads an atlas file; refuses (null, and `error` naming the file and the problem) any
    // file that is not a whole, consistent atlas.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    // The same from bytes in memory; `name` is the file named in an error.
    static std::unique_ptr<Font> FromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                           std::string* error);
    // The atlas as the file format has it; FromBytes reads it back.
    static std::vector<std::uint8_t> Encode(const Atlas& atlas);
    ~Font();

    const std::vector<std::uint8_t>& Bitmap() const { return atlas.bitmap; }
    int BitmapWidth() const { return atlas.bitmapWidth; }
    int BitmapHeight() const { return atlas.bitmapHeight; }

    // Width of the widest line and height of the whole block, for text of this pixel height.
    glm::vec2 Measure(std::string_view utf8, float pixelHeight) const;
    // Replaces `quads` with the glyphs of the text placed at `position` by `anchor`; lines
    // break at '\n'. Reuses the vector's storage.
    void Layout(std::string_view utf8, glm::vec2 position, float pixelHeight, TextAnchor anchor,
                std::vector<Quad>& quads) const;

private:
    Font();
    std::size_t Find(std::uint32_t codepoint) const;
    float LineWidth(std::string_view line, float scale) const;
    float Kerning(std::size_t left, std::size_t right) const;
    float BlockHeight(std::string_view utf8, float scale) const;

    Atlas atlas;
    // The glyph of each of the first codepoints, -1 where the atlas has none: 32 bits, as a
    // glyph's index runs up to 65534.
    std::vector<std::int32_t> glyphIndex;
    std::vector<std::pair<std::uint32_t, std::size_t>> extraCodepoints;
    // (left << 16 | right) of each kerning pair, in the pairs' order, for a binary search.
    std::vector<std::uint32_t> kerningKeys;
    std::size_t fallback = 0;
};

}  // namespace railslide::platform::gl
