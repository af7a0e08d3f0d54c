/*
 * Turns a TrueType file into an atlas of signed distance fields, and offers that as a command that
 * writes the atlas or compares it with one on disk. BakeFont checks the table directory before
 * stb_truetype parses the font, then packs the glyphs into one bitmap and last collects the
 * kerning. Kerning pairs name glyphs by their place in atlas.glyphs, so that list must be finished
 * first and keep its order. RunFontTool encodes the atlas once, and both commands work from those
 * bytes.
 */
#include "font/FontBaker.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/storage/BoundedFile.h"

#include "platform/storage/AtomicFile.h"

namespace railslide::tools {

namespace {

using platform::gl::Font;

// Glyphs are baked at this height and scaled when drawn; the distance field spreads over
// `Spread` texels on each side of the outline.
constexpr int BakeHeight = 40;
constexpr int Spread = 5;
// The field's value on the outline itself. BakeFont lets it change by 128 / 5 = 25.6 per texel, so
// it reaches 0 five texels outside and 255 just under five texels inside.
constexpr unsigned char OnEdge = 128;
constexpr int BitmapWidth = 1024;
constexpr int GlyphGap = 1;

// Both ends belong to the range, so a lone character has the same value twice.
struct Range {
    std::uint32_t first, last;
};

// The ranges ascend and do not overlap, so atlas.glyphs comes out sorted by codepoint with no
// repeats.
constexpr Range Ranges[] = {
    {0x20, 0x7E}, {0xA0, 0x17F}, {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
    {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2122, 0x2122}, {0x2605, 0x2606},
};

// Past the largest TrueType font anyone bakes an interface from.
constexpr std::uintmax_t LargestInput = std::uintmax_t{64} << 20;

// The font and the atlas being checked both come through here, so both fall under LargestInput.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadBoundedFile(path, LargestInput, bytes).Ok()) return std::nullopt;
    return bytes;
}

// Reads a number stored high byte first, as TrueType has it: 00 01 00 00 gives 65536. The caller
// must know that four bytes from `at` are inside the data. Each byte that is shifted is widened
// first, since a high byte shifted by 24 could overflow a signed int.
std::uint32_t Big32(const std::vector<std::uint8_t>& data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

// The reader takes the file's word for where its tables are and reads there whatever the
// file's length. The table directory at `offset` must lie inside the data and every table it
// lists too, so that a file cut short is refused rather than read past its end.
bool TablesInside(const std::vector<std::uint8_t>& data, std::size_t offset) {
    constexpr std::size_t Header = 12, Record = 16;
    // The first test must come first, because the unsigned subtraction would wrap for an offset
    // past the end.
    if (offset > data.size() || data.size() - offset < Header) return false;
    const std::size_t tables = static_cast<std::size_t>(data[offset + 4]) << 8 | data[offset + 5];
    // Counts how many whole records fit after the header. With offset 0 and 300 bytes that is (300
    // - 12) / 16 = 18, so a directory claiming 19 tables is refused before its records are read.
    if (tables == 0 || (data.size() - offset - Header) / Record < tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = offset + Header + i * Record;
        const std::uint64_t start = Big32(data, record + 8);
        const std::uint64_t length = Big32(data, record + 12);
        // Table positions count from the start of the file, not from `offset`, which matters in a
        // collection. The 64-bit sum cannot wrap for two 32-bit values, and a table ending exactly
        // at the end of the data passes.
        if (start + length > data.size()) return false;
    }
    return true;
}

constexpr std::string_view Usage =
    "usage: railslide-font bake TTF OUT [--force]  bake the interface font's glyph atlas from TTF into OUT\n"
    "       railslide-font check TTF ATLAS         exit 0 when ATLAS is what baking TTF gives, 1 otherwise\n"
    "An existing OUT is replaced only with --force.\n"
    "example: railslide-font bake fonts/DejaVuSans-Bold.ttf assets/fonts/DejaVuSans-Bold.atlas --force\n";

}  // namespace

std::optional<Font::Atlas> BakeFont(const std::string& ttfPath, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Font::Atlas> {
        if (error) *error = "Font " + ttfPath + ": " + why;
        return std::nullopt;
    };
    const auto data = ReadAll(ttfPath);
    if (!data) return fail("cannot be read");
    // stb_truetype keeps a pointer to the font's bytes and not a copy, so `data` must stay alive
    // and unchanged until the kerning loop has made its last call with `info`.
    stbtt_fontinfo info{};
    // A single font's header is 12 bytes; a collection names its first font's place at byte 12.
    const bool collection = data->size() >= 4 && std::equal(data->begin(), data->begin() + 4, "ttcf");
    // The length is tested first because the library call is given no size to stop at.
    const int offset = data->size() < (collection ? 16u : 12u) ? -1 : stbtt_GetFontOffsetForIndex(data->data(), 0);
    if (offset < 0) return fail("is not a TrueType font");
    if (!TablesInside(*data, static_cast<std::size_t>(offset))) return fail("is cut short: its tables run past its end");
    if (!stbtt_InitFont(&info, data->data(), offset)) return fail("is not a TrueType font");
    // Converts font units to texels so that the span from ascent to descent becomes BakeHeight.
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(BakeHeight));

    Font::Atlas atlas;
    atlas.bakeHeight = BakeHeight;
    atlas.bitmapWidth = BitmapWidth;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent = static_cast<float>(ascent) * scale;
    atlas.descent = static_cast<float>(descent) * scale;
    atlas.lineGap = static_cast<float>(gap) * scale;

    // Shelf packing, rows of the tallest glyph in each.
    std::vector<int> fontGlyphs;
    std::vector<std::uint8_t>& bitmap = atlas.bitmap;
    int x = 0, y = 0, rowHeight = 0;
    for (const Range& range : Ranges) {
        for (std::uint32_t cp = range.first; cp <= range.last; ++cp) {
            const int fontGlyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
            // Glyph 0 means that the font lacks the character, which is then left out of the
            // atlas. The space is kept even so.
            if (fontGlyph == 0 && cp != ' ') continue;
            Font::Glyph glyph;
            glyph.codepoint = cp;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, fontGlyph, &advance, &bearing);
            glyph.advance = static_cast<float>(advance) * scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, fontGlyph, Spread, OnEdge,
                                                   static_cast<float>(OnEdge) / Spread, &w, &h, &xoff, &yoff);
            // A glyph with no outline, such as a space, gives no field. It takes no room in the
            // bitmap but is still listed for its advance.
            if (sdf) {
                // Starts a new shelf when the glyph would cross the right edge. At x = 1000 a
                // glyph 30 wide would end at 1030, so it goes to x = 0, and if the shelf at y = 0
                // was 42 high, the new one begins at y = 43.
                if (x + w > BitmapWidth) {
                    x = 0;
                    y += rowHeight + GlyphGap;
                    rowHeight = 0;
                }
                // The bitmap grows by whole rows, which keeps the height division after the loop
                // exact. New texels are 0, the value far outside an outline. Growing may move the
                // storage, so the copy takes its address afterwards.
                if (bitmap.size() < static_cast<std::size_t>((y + h) * BitmapWidth))
                    bitmap.resize(static_cast<std::size_t>((y + h) * BitmapWidth), 0);
                for (int row = 0; row < h; ++row)
                    std::copy_n(sdf + row * w, w, &bitmap[static_cast<std::size_t>((y + row) * BitmapWidth + x)]);
                stbtt_FreeSDF(sdf, nullptr);
                glyph.size = {w, h};
                glyph.texel = {x, y};
                glyph.offset = {xoff, yoff};
                x += w + GlyphGap;
                rowHeight = std::max(rowHeight, h);
            }
            atlas.glyphs.push_back(glyph);
            // Added in step with atlas.glyphs, so one index finds both a glyph's atlas entry and
            // its number in the font.
            fontGlyphs.push_back(fontGlyph);
        }
    }
    // Other missing characters are passed over, but a caller that gets an atlas can count on this
    // one.
    if (std::none_of(atlas.glyphs.begin(), atlas.glyphs.end(), [](const Font::Glyph& g) { return g.codepoint == '?'; }))
        return fail("has no question mark");
    atlas.bitmapHeight = static_cast<int>(bitmap.size() / BitmapWidth);

    // Tries each ordered pair, since "AV" and "VA" may kern differently, and stores only those
    // that move the pen. Ranges holds 334 characters, so there are at most 111,556 lookups and an
    // index fits in 16 bits.
    for (std::size_t left = 0; left < fontGlyphs.size(); ++left) {
        for (std::size_t right = 0; right < fontGlyphs.size(); ++right) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, fontGlyphs[left], fontGlyphs[right]);
            if (kern != 0)
                atlas.kerning.push_back({static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(right),
                                         static_cast<float>(kern) * scale});
        }
    }
    return atlas;
}

int RunFontTool(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    // The option counts only as the fourth argument of `bake`. It is then removed so that the test
    // for three arguments holds for both commands, while `check` with --force still gets the usage
    // text.
    const bool force = !args.empty() && args[0] == "bake" && args.size() == 4 && args[3] == "--force";
    if (force) args.pop_back();
    if (args.size() != 3 || (args[0] != "bake" && args[0] != "check")) {
        std::cerr << Usage;
        return 2;
    }
    std::error_code ec;
    // Looks before the bake, so a refusal costs no work. symlink_status does not follow links, so
    // a link to nowhere also counts as existing, and with `ec` a failed lookup does not throw.
    if (args[0] == "bake" && !force && std::filesystem::exists(std::filesystem::symlink_status(args[2], ec))) {
        std::cerr << "railslide-font: " << args[2] << ": already exists; add --force to replace it\n";
        return 2;
    }
    std::string error;
    const auto atlas = BakeFont(args[1], &error);
    if (!atlas) {
        std::cerr << "railslide-font: " << error << "\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes = Font::Encode(*atlas);
    if (args[0] == "check") {
        const auto existing = ReadAll(args[2]);
        // An atlas that cannot be read gets the same answer as one that differs, status 1. Status
        // 2 is for wrong usage, a font that cannot be baked or an output that is refused or fails
        // to be written.
        if (existing && *existing == bytes) return 0;
        std::cerr << "railslide-font: " << args[2] << " is not what baking " << args[1]
                  << " gives; bake it again with: railslide-font bake " << args[1] << " " << args[2]
                  << " --force\n";
        return 1;
    }
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!platform::WriteFileAtomically(args[2], contents, &error)) {
        std::cerr << "railslide-font: " << error << "\n";
        return 2;
    }
    std::cout << args[2] << ": " << atlas->glyphs.size() << " glyphs, " << atlas->kerning.size() << " kerning pairs, "
              << atlas->bitmapWidth << "x" << atlas->bitmapHeight << " texels, " << bytes.size() << " bytes\n";
    return 0;
}

}  // namespace railslide::tools
