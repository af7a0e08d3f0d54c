/*
 * Writes and reads baked font atlases, and measures and lays out UTF-8 text with them. Loading
 * checks the metrics, glyph boxes, kerning pairs and character table before a font is handed out,
 * and the text methods rely on that and index without further tests. Text is split at line breaks,
 * decoded into codepoints, turned into glyph indexes with a question mark for characters the atlas
 * lacks, and advanced glyph by glyph with kerning. Measuring and layout share the same width and
 * height helpers, so anchoring agrees with the measured size. Screen y grows upward here.
 */
#include "platform/gl/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/storage/BoundedFile.h"

namespace railslide::platform::gl {

namespace {

// The atlas file, all numbers little-endian:
//   "RSFA", u16 version, u16 bake height, f32 ascent, descent and line gap,
//   u16 bitmap width and height, u16 glyph count, u32 kerning pair count,
//   per glyph: u32 codepoint, f32 advance, i16 offset x and y, u16 width, height, texel x, y,
//   per kerning pair: u16 left and right glyph, f32 amount,
//   then the bitmap, one byte per texel, rows from the top, each texel stored as its
//   difference (modulo 256) from the texel above it: the distance fields change smoothly, so
//   a compressing server or archive packs the differences into about three quarters of what
//   the plain texels take.
constexpr char Magic[4] = {'R', 'S', 'F', 'A'};
constexpr std::uint16_t Version = 1;
// These are sums of the encoded field widths, 30, 20 and 8 bytes, since sizeof a struct could
// include padding. They must change together with the writing and reading code, because the exact
// file size is computed from them.
constexpr std::size_t HeaderBytes = 4 + 2 + 2 + 3 * 4 + 2 + 2 + 2 + 4;
constexpr std::size_t GlyphBytes = 4 + 4 + 2 * 2 + 4 * 2;
constexpr std::size_t KerningBytes = 2 + 2 + 4;
constexpr int LargestBitmap = 4096;
constexpr float LargestMetric = 10000.0f;
// Past the largest bitmap and every glyph with room to spare: a file read stops here.
constexpr std::size_t LargestFile = std::size_t{32} << 20;
constexpr std::uint32_t LastCodepoint = 0x10FFFF;
// Codepoints below this are found through a table, the rest by a search.
constexpr std::uint32_t Indexed = 0x180;

// Decodes one character and advances `i`; broken sequences read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // The number of continuation bytes the lead byte announces; -1 marks a stray continuation byte
    // (0x80 to 0xBF) in lead position.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, the mask 0x1F
    // leaves 3, and adding the six low bits of A9 gives 0xE9.
    std::uint32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so the next call starts with it: E2
        // followed by 'A' reads as U+FFFD and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out(out) {}
    void U16(std::uint16_t v) { Bytes(v, 2); }
    void I16(std::int16_t v) { Bytes(static_cast<std::uint16_t>(v), 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Bytes(bits, 4);
    }

private:
    void Bytes(std::uint32_t v, int count) {
        // Shifting puts the lowest byte first whatever the machine's own byte order: a 16-bit
        // 0x1234 is written as 34 12.
        for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out;
};

// Reads from a span whose length the caller has checked.
class Reader {
public:
    explicit Reader(const std::uint8_t* at) : at(at) {}
    std::uint16_t U16() { return static_cast<std::uint16_t>(Bytes(2)); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() { return Bytes(4); }
    float F32() {
        const std::uint32_t bits = Bytes(4);
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    // Moves the position on by `count` bytes, so the calls must follow the exact field order that
    // Encode writes.
    std::uint32_t Bytes(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(*at++) << (8 * i);
        return v;
    }
    const std::uint8_t* at;
};

// Keeps NaN, infinities and huge values out of the sums that measuring and layout build from these
// numbers.
bool Sane(float v) { return std::isfinite(v) && std::abs(v) <= LargestMetric; }

}  // namespace

Font::Font() = default;
Font::~Font() = default;

// The counterpart of FromBytes, field for field. Sizes, offsets and the glyph count are narrowed
// to 16 bits without a check, so the atlas must already fit them, and its kerning pairs must be
// sorted by left and then right glyph, or FromBytes will refuse the result.
std::vector<std::uint8_t> Font::Encode(const Atlas& atlas) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HeaderBytes + atlas.glyphs.size() * GlyphBytes + atlas.kerning.size() * KerningBytes +
                  atlas.bitmap.size());
    Writer w(bytes);
    for (const char c : Magic) bytes.push_back(static_cast<std::uint8_t>(c));
    w.U16(Version);
    w.U16(static_cast<std::uint16_t>(atlas.bakeHeight));
    w.F32(atlas.ascent);
    w.F32(atlas.descent);
    w.F32(atlas.lineGap);
    w.U16(static_cast<std::uint16_t>(atlas.bitmapWidth));
    w.U16(static_cast<std::uint16_t>(atlas.bitmapHeight));
    w.U16(static_cast<std::uint16_t>(atlas.glyphs.size()));
    w.U32(static_cast<std::uint32_t>(atlas.kerning.size()));
    for (const Glyph& g : atlas.glyphs) {
        w.U32(g.codepoint);
        w.F32(g.advance);
        w.I16(static_cast<std::int16_t>(g.offset.x));
        w.I16(static_cast<std::int16_t>(g.offset.y));
        w.U16(static_cast<std::uint16_t>(g.size.x));
        w.U16(static_cast<std::uint16_t>(g.size.y));
        w.U16(static_cast<std::uint16_t>(g.texel.x));
        w.U16(static_cast<std::uint16_t>(g.texel.y));
    }
    for (const KerningPair& k : atlas.kerning) {
        w.U16(k.left);
        w.U16(k.right);
        w.F32(k.amount);
    }
    const auto width = static_cast<std::size_t>(atlas.bitmapWidth);
    // Differences are taken from the untouched source bitmap, and the first row, with nothing
    // above it, is stored plain. A texel of 3 below one of 250 is stored as 9, which is -247
    // modulo 256.
    for (std::size_t i = 0; i < atlas.bitmap.size(); ++i)
        bytes.push_back(static_cast<std::uint8_t>(atlas.bitmap[i] - (i >= width ? atlas.bitmap[i - width] : 0)));
    return bytes;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    // No further than the largest atlas, so that a huge file, or a device that never ends, is
    // refused rather than read into memory whole.
    std::vector<std::uint8_t> bytes;
    const BoundedRead read = ReadBoundedFile(path, LargestFile, bytes);
    if (!read.Ok()) {
        if (error) {
            *error = "Font " + path + ": " +
                     (read.Missing() ? std::string("cannot be read")
                      : read.problem.starts_with("is larger") ? read.problem + ", more than any atlas takes"
                                                              : read.problem);
        }
        return nullptr;
    }
    return FromBytes(bytes, path, error);
}

// Checks run in the order the reader needs: the header's length before any field, the version
// before the fields that depend on it, and the total size before the tables. Each failure returns
// null, dropping the half-built font, and sets the message only if `error` is given.
std::unique_ptr<Font> Font::FromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                      std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        if (error) *error = "Font " + name + ": " + why;
        return nullptr;
    };
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return fail("is not a font atlas (bake one with railslide-font)");
    Reader r(bytes.data() + sizeof Magic);
    if (const std::uint16_t version = r.U16(); version != Version)
        return fail("is an atlas of version " + std::to_string(version) + "; this game reads version " +
                    std::to_string(Version));
    std::unique_ptr<Font> font(new Font());
    Atlas& atlas = font->atlas;
    atlas.bakeHeight = r.U16();
    atlas.ascent = r.F32();
    atlas.descent = r.F32();
    atlas.lineGap = r.F32();
    atlas.bitmapWidth = r.U16();
    atlas.bitmapHeight = r.U16();
    const std::size_t glyphCount = r.U16();
    const std::size_t kerningCount = r.U32();
    // Measure and Layout divide by the bake height to get their scale.
    if (atlas.bakeHeight <= 0) return fail("has a bake height of 0");
    if (!Sane(atlas.ascent) || !Sane(atlas.descent) || !Sane(atlas.lineGap))
        return fail("has line metrics out of range");
    if (atlas.bitmapWidth <= 0 || atlas.bitmapHeight <= 0 || atlas.bitmapWidth > LargestBitmap ||
        atlas.bitmapHeight > LargestBitmap)
        return fail("has a bitmap of " + std::to_string(atlas.bitmapWidth) + "x" + std::to_string(atlas.bitmapHeight) +
                    " texels; 1 to " + std::to_string(LargestBitmap) + " each way are allowed");
    const std::size_t bitmapBytes = static_cast<std::size_t>(atlas.bitmapWidth) * static_cast<std::size_t>(atlas.bitmapHeight);
    // In 64 bits: a kerning count near the top of its 32 would wrap a 32-bit size round to a
    // small one that the file's length then seems to match.
    const std::uint64_t expected = std::uint64_t{HeaderBytes} + std::uint64_t{glyphCount} * GlyphBytes +
                                   std::uint64_t{kerningCount} * KerningBytes + std::uint64_t{bitmapBytes};
    const std::uint64_t size = bytes.size();
    if (size < expected) return fail("is cut short: " + std::to_string(size) + " bytes of " + std::to_string(expected));
    if (size > expected) return fail("has " + std::to_string(size - expected) + " bytes after its bitmap");

    // The size matches exactly from here on, so both counts are backed by bytes really present: a
    // false count cannot cause a huge allocation, and the reader, which tests no bounds itself,
    // stays inside the data.
    atlas.glyphs.resize(glyphCount);
    for (std::size_t i = 0; i < glyphCount; ++i) {
        Glyph& g = atlas.glyphs[i];
        g.codepoint = r.U32();
        g.advance = r.F32();
        g.offset.x = r.I16();
        g.offset.y = r.I16();
        g.size.x = r.U16();
        g.size.y = r.U16();
        g.texel.x = r.U16();
        g.texel.y = r.U16();
        const std::string which = "glyph " + std::to_string(i + 1);
        if (g.codepoint > LastCodepoint) return fail(which + " is no character");
        if (!Sane(g.advance)) return fail(which + " has an advance out of range");
        // Both sides zero is a valid blank glyph, such as a space. Layout tests only the width
        // before it emits a quad, which is enough because of this rule.
        if ((g.size.x == 0) != (g.size.y == 0)) return fail(which + " has a box with no area");
        if (g.texel.x + g.size.x > atlas.bitmapWidth || g.texel.y + g.size.y > atlas.bitmapHeight)
            return fail(which + " lies outside the bitmap");
    }
    atlas.kerning.resize(kerningCount);
    font->kerningKeys.resize(kerningCount);
    for (std::size_t i = 0; i < kerningCount; ++i) {
        KerningPair& k = atlas.kerning[i];
        k.left = r.U16();
        k.right = r.U16();
        k.amount = r.F32();
        const std::string which = "kerning pair " + std::to_string(i + 1);
        if (k.left >= glyphCount || k.right >= glyphCount) return fail(which + " names a glyph it does not have");
        if (!Sane(k.amount)) return fail(which + " is out of range");
        // The left glyph fills the high 16 bits, so keys sort by left and then right glyph: the
        // pair 2, 5 becomes 131077. Strictly rising keys rule out repeats and let Kerning search
        // by halves.
        font->kerningKeys[i] = static_cast<std::uint32_t>(k.left) << 16 | k.right;
        if (i > 0 && font->kerningKeys[i] <= font->kerningKeys[i - 1])
            return fail(which + " is out of order or repeated");
    }
    // The bitmap is the last part, so with the size matched, counting back from the end lands just
    // where the kerning table stops.
    const auto bitmapStart = bytes.end() - static_cast<std::ptrdiff_t>(bitmapBytes);
    atlas.bitmap.assign(bitmapStart, bytes.end());
    const auto width = static_cast<std::size_t>(atlas.bitmapWidth);
    // Undone in place from the top down, because each texel needs the restored one above it: a
    // stored 9 below 250 gives 259, which wraps back to 3.
    for (std::size_t i = width; i < atlas.bitmap.size(); ++i)
        atlas.bitmap[i] = static_cast<std::uint8_t>(atlas.bitmap[i] + atlas.bitmap[i - width]);

    font->glyphIndex.assign(Indexed, -1);
    for (std::size_t i = 0; i < glyphCount; ++i) {
        const std::uint32_t cp = atlas.glyphs[i].codepoint;
        if (cp < Indexed) {
            if (font->glyphIndex[cp] >= 0) return fail("has character " + std::to_string(cp) + " twice");
            font->glyphIndex[cp] = static_cast<std::int32_t>(i);
        } else {
            font->extraCodepoints.push_back({cp, i});
        }
    }
    // Sorting serves twice: Find can search by halves, and repeated characters end up side by side
    // for the check that follows.
    std::sort(font->extraCodepoints.begin(), font->extraCodepoints.end());
    for (std::size_t i = 1; i < font->extraCodepoints.size(); ++i)
        if (font->extraCodepoints[i].first == font->extraCodepoints[i - 1].first)
            return fail("has character " + std::to_string(font->extraCodepoints[i].first) + " twice");
    // Find returns this glyph without testing it, so an atlas that lacks it must be refused here.
    if (font->glyphIndex['?'] < 0) return fail("has no question mark");
    font->fallback = static_cast<std::size_t>(font->glyphIndex['?']);
    return font;
}

std::size_t Font::Find(std::uint32_t codepoint) const {
    if (codepoint < Indexed) {
        const std::int32_t i = glyphIndex[codepoint];
        return i >= 0 ? static_cast<std::size_t>(i) : fallback;
    }
    // Paired with index 0, the key sorts no later than the real entry for that codepoint, so the
    // search cannot step past it.
    const auto it = std::lower_bound(extraCodepoints.begin(), extraCodepoints.end(),
                                     std::pair<std::uint32_t, std::size_t>{codepoint, 0});
    return it != extraCodepoints.end() && it->first == codepoint ? it->second : fallback;
}

// Takes glyph indexes, not codepoints, and their order matters. The glyph count is stored in 16
// bits, so the two halves of the key cannot overlap. A pair that is not listed has no kerning.
float Font::Kerning(std::size_t left, std::size_t right) const {
    const std::uint32_t key = static_cast<std::uint32_t>(left) << 16 | static_cast<std::uint32_t>(right);
    const auto it = std::lower_bound(kerningKeys.begin(), kerningKeys.end(), key);
    if (it == kerningKeys.end() || *it != key) return 0.0f;
    // The keys run parallel to the atlas's pairs, so a position in one is valid in the other.
    return atlas.kerning[static_cast<std::size_t>(it - kerningKeys.begin())].amount;
}

// Adds up in bake units and scales once at the end: advances of 20 and 18 with a kerning of -2
// make 36, or 18 at scale 0.5. The line must hold no line break, which would be looked up as a
// character.
float Font::LineWidth(std::string_view line, float scale) const {
    float width = 0.0f;
    std::size_t previous = 0;
    // A flag is needed because 0 in `previous` is itself a valid glyph index.
    bool first = true;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t glyph = Find(NextCodepoint(line, i));
        if (!first) width += Kerning(previous, glyph);
        width += atlas.glyphs[glyph].advance;
        previous = glyph;
        first = false;
    }
    return width * scale;
}

// Descent is subtracted, so it is expected to be negative below the baseline. With ascent 40,
// descent -10 and gap 5, two lines take 55 + 50 = 105 units; empty text still takes one line, 50.
float Font::BlockHeight(std::string_view utf8, float scale) const {
    const auto breaks = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n'));
    return (breaks * (atlas.ascent - atlas.descent + atlas.lineGap) + atlas.ascent - atlas.descent) * scale;
}

glm::vec2 Font::Measure(std::string_view utf8, float pixelHeight) const {
    const float scale = pixelHeight / static_cast<float>(atlas.bakeHeight);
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
    const float scale = pixelHeight / static_cast<float>(atlas.bakeHeight);
    // The anchor's values must run row by row, left to right from the top: 5 gives column 2 and
    // row 1, the right edge at middle height.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float height = BlockHeight(utf8, scale);
    const float top = row == 0 ? position.y : row == 1 ? position.y + height * 0.5f : position.y + height;
    // The baseline is rounded to a whole pixel, and so is each line's start. Glyphs within a line
    // keep their fractional positions, so rounding errors do not add up along it.
    float baseline = std::round(top - atlas.ascent * scale);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        const float width = LineWidth(line, scale);
        float pen = std::round(column == 0 ? position.x : column == 1 ? position.x - width * 0.5f : position.x - width);
        std::size_t previous = 0;
        bool first = true;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t index = Find(NextCodepoint(line, i));
            const Glyph& glyph = atlas.glyphs[index];
            if (!first) pen += Kerning(previous, index) * scale;
            // A blank glyph gives no quad but still moves the pen, so there can be fewer quads
            // than characters.
            if (glyph.size.x > 0) {
                const glm::vec2 offset(glyph.offset);
                const glm::vec2 size(glyph.size);
                Quad q;
                // The glyph's y offset runs downward from the baseline to its top edge, hence the
                // subtraction. With baseline 100, scale 0.5, offset -30 and height 32, the quad
                // spans y from 99 to 115.
                q.min = {pen + offset.x * scale, baseline - (offset.y + size.y) * scale};
                q.max = {q.min.x + size.x * scale, baseline - offset.y * scale};
                q.texelTopLeft = glm::vec2(glyph.texel);
                q.texelBottomRight = glm::vec2(glyph.texel + glyph.size);
                quads.push_back(q);
            }
            pen += glyph.advance * scale;
            previous = index;
            first = false;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        // The step is rounded as well, so later baselines stay on whole pixels and lines are
        // evenly spaced: a step of 27.4 becomes 27 each time.
        baseline -= std::round((atlas.ascent - atlas.descent + atlas.lineGap) * scale);
    }
}

}  // namespace railslide::platform::gl
