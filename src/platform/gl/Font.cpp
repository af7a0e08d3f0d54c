#include "platform/gl/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace railslide::platform::gl {

namespace {

// Glyphs are baked at this height and scaled; the distance field spreads over `Spread` texels.
constexpr float BakeHeight = 40.0f;
constexpr int Spread = 5;
constexpr unsigned char OnEdge = 128;
constexpr int BitmapWidthTexels = 1024;
constexpr int GlyphGap = 1;

struct Range {
    std::uint32_t first, last;
};

constexpr Range Ranges[] = {
    {0x20, 0x7E}, {0xA0, 0x17F}, {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
    {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2122, 0x2122}, {0x2605, 0x2606},
};

// Decodes one character and advances `i`; broken sequences read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    std::uint32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace

struct Font::Glyph {
    int fontGlyph = 0;
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
    glm::ivec2 size{0};
    glm::ivec2 texel{0};
};

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

Font::Font() = default;
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        if (error) *error = "Font " + path + ": " + why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::unique_ptr<Font> font(new Font());
    font->face = std::make_unique<Face>();
    Face& face = *font->face;
    face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(face.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) return fail("is not a TrueType font");
    face.scale = stbtt_ScaleForPixelHeight(&face.info, BakeHeight);
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &a, &d, &gap);
    font->ascent = static_cast<float>(a) * face.scale;
    font->descent = static_cast<float>(d) * face.scale;
    font->lineGap = static_cast<float>(gap) * face.scale;

    // Shelf packing, rows of the tallest glyph in each.
    std::vector<std::uint8_t>& bitmap = font->bitmap;
    int x = 0, y = 0, rowHeight = 0;
    const std::uint32_t indexed = 0x180;
    font->glyphIndex.assign(indexed, -1);
    for (const Range& range : Ranges) {
        for (std::uint32_t cp = range.first; cp <= range.last; ++cp) {
            const int fontGlyph = stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp));
            if (fontGlyph == 0 && cp != ' ') continue;
            Glyph glyph;
            glyph.fontGlyph = fontGlyph;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&face.info, fontGlyph, &advance, &bearing);
            glyph.advance = static_cast<float>(advance) * face.scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, fontGlyph, Spread, OnEdge,
                                                   static_cast<float>(OnEdge) / Spread, &w, &h, &xoff, &yoff);
            if (sdf) {
                if (x + w > BitmapWidthTexels) {
                    x = 0;
                    y += rowHeight + GlyphGap;
                    rowHeight = 0;
                }
                if (bitmap.size() < static_cast<std::size_t>((y + h) * BitmapWidthTexels))
                    bitmap.resize(static_cast<std::size_t>((y + h) * BitmapWidthTexels), 0);
                for (int row = 0; row < h; ++row)
                    std::copy_n(sdf + row * w, w, &bitmap[static_cast<std::size_t>((y + row) * BitmapWidthTexels + x)]);
                stbtt_FreeSDF(sdf, nullptr);
                glyph.size = {w, h};
                glyph.texel = {x, y};
                glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
                x += w + GlyphGap;
                rowHeight = std::max(rowHeight, h);
            }
            if (cp < indexed) font->glyphIndex[cp] = static_cast<std::int16_t>(font->glyphs.size());
            font->glyphs.push_back(glyph);
            if (cp >= indexed) font->extraCodepoints.push_back({cp, font->glyphs.size() - 1});
        }
    }
    if (font->glyphIndex['?'] < 0) return fail("has no question mark");
    font->fallback = static_cast<std::size_t>(font->glyphIndex['?']);
    font->bitmapWidth = BitmapWidthTexels;
    font->bitmapHeight = static_cast<int>(bitmap.size() / BitmapWidthTexels);
    return font;
}

const Font::Glyph& Font::Find(std::uint32_t codepoint) const {
    if (codepoint < glyphIndex.size()) {
        const std::int16_t i = glyphIndex[codepoint];
        return glyphs[i >= 0 ? static_cast<std::size_t>(i) : fallback];
    }
    for (const auto& [cp, index] : extraCodepoints)
        if (cp == codepoint) return glyphs[index];
    return glyphs[fallback];
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face->info, left.fontGlyph, right.fontGlyph)) * face->scale;
}

float Font::LineWidth(std::string_view line, float scale) const {
    float width = 0.0f;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < line.size();) {
        const Glyph& glyph = Find(NextCodepoint(line, i));
        if (previous) width += Kerning(*previous, glyph);
        width += glyph.advance;
        previous = &glyph;
    }
    return width * scale;
}

float Font::BlockHeight(std::string_view utf8, float scale) const {
    const auto breaks = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n'));
    return (breaks * (ascent - descent + lineGap) + ascent - descent) * scale;
}

glm::vec2 Font::Measure(std::string_view utf8, float pixelHeight) const {
    const float scale = pixelHeight / BakeHeight;
    float widest = 0.0f;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        widest = std::max(widest, LineWidth(utf8.substr(start, end == std::string_view::npos ? end : end - start), scale));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {widest, BlockHeight(utf8, scale)};
}

void Font::Layout(std::string_view utf8, glm::vec2 position, float pixelHeight, TextAnchor anchor,
                  std::vector<Quad>& quads) const {
    quads.clear();
    const float scale = pixelHeight / BakeHeight;
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float height = BlockHeight(utf8, scale);
    const float top = row == 0 ? position.y : row == 1 ? position.y + height * 0.5f : position.y + height;
    float baseline = std::round(top - ascent * scale);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        const float width = LineWidth(line, scale);
        float pen = std::round(column == 0 ? position.x : column == 1 ? position.x - width * 0.5f : position.x - width);
        const Glyph* previous = nullptr;
        for (std::size_t i = 0; i < line.size();) {
            const Glyph& glyph = Find(NextCodepoint(line, i));
            if (previous) pen += Kerning(*previous, glyph) * scale;
            if (glyph.size.x > 0) {
                Quad q;
                q.min = {pen + glyph.offset.x * scale, baseline - (glyph.offset.y + static_cast<float>(glyph.size.y)) * scale};
                q.max = {q.min.x + static_cast<float>(glyph.size.x) * scale, baseline - glyph.offset.y * scale};
                q.texelTopLeft = glm::vec2(glyph.texel);
                q.texelBottomRight = glm::vec2(glyph.texel + glyph.size);
                quads.push_back(q);
            }
            pen += glyph.advance * scale;
            previous = &glyph;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        baseline -= std::round((ascent - descent + lineGap) * scale);
    }
}

}  // namespace railslide::platform::gl
