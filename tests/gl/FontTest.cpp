/*
 * Checks the font atlas reader from two sides. The fixture loads the shipped atlas from its file
 * once and tests it by relations, such as twice the height giving twice the width. The other tests
 * encode a tiny handmade atlas whose numbers are known, read it back exactly, and spoil its bytes
 * to see each refusal. Loading gives a null font and an error text on failure; a loaded font then
 * measures text and lays it out as quads that point into its bitmap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <glm/vec4.hpp>

#include "platform/gl/Font.h"

namespace railslide::platform::gl {
namespace {

class FontTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite, and the tests only read from it. The raw pointer owns the
    // font after release(), so the teardown has to delete it.
    static void SetUpTestSuite() {
        std::string error;
        font = Font::Load(RAILSLIDE_ASSETS_DIR "/fonts/DejaVuSans-Bold.atlas", &error).release();
        ASSERT_NE(font, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }

    // Starts inside out, so the first quad replaces all four values. x and y hold the lowest
    // corner, z and w the highest; without quads the box stays inside out.
    static glm::vec4 Box(const std::vector<Font::Quad>& quads) {
        glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
        for (const Font::Quad& q : quads) {
            box.x = std::min(box.x, q.min.x);
            box.y = std::min(box.y, q.min.y);
            box.z = std::max(box.z, q.max.x);
            box.w = std::max(box.w, q.max.y);
        }
        return box;
    }

    static Font* font;
};

Font* FontTest::font = nullptr;

TEST_F(FontTest, MissingFileNamesItself) {
    std::string error;
    EXPECT_EQ(Font::Load("/nowhere/font.atlas", &error), nullptr);
    EXPECT_NE(error.find("/nowhere/font.atlas"), std::string::npos);
}

TEST_F(FontTest, ADeviceIsRefusedUnread) {
    std::string error;
    // This device never runs out of bytes, so the refusal has to come from the kind of file,
    // before any reading.
    EXPECT_EQ(Font::Load("/dev/zero", &error), nullptr);
    EXPECT_EQ(error, "Font /dev/zero: is a character device, not a regular file");
}

// A small atlas of two glyphs: "?" and "A", with one kerning pair.
Font::Atlas TinyAtlas() {
    Font::Atlas atlas;
    // Measuring at height 40 therefore scales by 1, and the tests can expect the advances below
    // unchanged.
    atlas.bakeHeight = 40;
    atlas.ascent = 30.0f;
    atlas.descent = -8.0f;
    atlas.lineGap = 2.0f;
    atlas.bitmapWidth = 4;
    atlas.bitmapHeight = 3;
    // The two boxes are 2 by 3 texels and start at columns 0 and 2, so together they just fill the
    // 4 by 3 bitmap.
    atlas.glyphs = {{'?', 20.0f, {1, -20}, {2, 3}, {0, 0}}, {'A', 24.0f, {0, -22}, {2, 3}, {2, 0}}};
    // Names glyphs by index: "A" at 1 followed by "?" at 0 moves 1.5 closer.
    atlas.kerning = {{1, 0, -1.5f}};
    // Values that wrap when stored as differences from the row above.
    atlas.bitmap = {250, 3, 128, 0, 2, 255, 127, 1, 0, 128, 129, 255};
    return atlas;
}

TEST(FontAtlasTest, EncodedAtlasReadsBackWhole) {
    const Font::Atlas atlas = TinyAtlas();
    std::string error;
    const auto font = Font::FromBytes(Font::Encode(atlas), "tiny.atlas", &error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->Bitmap(), atlas.bitmap);
    EXPECT_EQ(font->BitmapWidth(), 4);
    EXPECT_EQ(font->BitmapHeight(), 3);
    // Advances at the bake height, and the kerning pair between "A" and "?".
    EXPECT_FLOAT_EQ(font->Measure("A", 40.0f).x, 24.0f);
    // The pair applies in this order only: 24 - 1.5 + 20 is 42.5, while "?A" below is plainly 20 +
    // 24.
    EXPECT_FLOAT_EQ(font->Measure("A?", 40.0f).x, 24.0f - 1.5f + 20.0f);
    EXPECT_FLOAT_EQ(font->Measure("?A", 40.0f).x, 44.0f);
    // One line is ascent less descent, 30 + 8; the line gap does not count.
    EXPECT_FLOAT_EQ(font->Measure("A", 40.0f).y, 38.0f);
}

TEST(FontAtlasTest, BrokenAtlasesAreRefusedWithTheProblem) {
    // Byte offsets of the format: header, then 20 bytes a glyph, 8 a kerning pair.
    constexpr std::size_t Version = 4, Width = 20, KerningCount = 26, Glyphs = 30, Kerning = Glyphs + 2 * 20;
    // The format stores the low byte first, so 2 is written as 02 00.
    auto put16 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto putFloat = [](std::vector<std::uint8_t>& b, std::size_t at, float v) { std::memcpy(&b[at], &v, 4); };
    using Bytes = std::vector<std::uint8_t>;
    // Inside a glyph's 20 bytes the character is at 0, the advance at 4, the box height at 14 and
    // the bitmap column at 16. Setting the second glyph's column to 3 makes its 2 texels end at 5,
    // past the width of 4.
    const struct {
        const char* what;
        std::function<void(Bytes&)> spoil;
        // A piece of the expected error text. Messages count glyphs and pairs from 1.
        const char* problem;
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "is not a font atlas"},
        {"a TrueType file", [](Bytes& b) { b[0] = 0; b[1] = 1; }, "is not a font atlas"},
        {"a later version", [&](Bytes& b) { put16(b, Version, 2); }, "version 2"},
        {"cut short", [](Bytes& b) { b.pop_back(); }, "cut short"},
        {"one byte more", [](Bytes& b) { b.push_back(0); }, "1 bytes after"},
        {"no bitmap", [&](Bytes& b) { put16(b, Width, 0); }, "bitmap of 0x3"},
        {"a glyph past the bitmap's edge", [&](Bytes& b) { put16(b, Glyphs + 20 + 16, 3); }, "glyph 2 lies outside"},
        {"a glyph box with no height", [&](Bytes& b) { put16(b, Glyphs + 14, 0); }, "glyph 1 has a box with no area"},
        {"an advance that is not a number", [&](Bytes& b) { putFloat(b, Glyphs + 4, std::nanf("")); },
         "glyph 1 has an advance"},
        {"no such character", [&](Bytes& b) { b[Glyphs + 3] = 0x7F; }, "glyph 1 is no character"},
        {"a repeated character", [&](Bytes& b) { b[Glyphs + 20] = '?'; }, "twice"},
        {"no question mark", [&](Bytes& b) { b[Glyphs] = 'B'; }, "no question mark"},
        {"kerning a glyph it lacks", [&](Bytes& b) { put16(b, Kerning, 2); }, "names a glyph"},
        // 2^29 pairs more than it has: 8 bytes each, 4 GiB more, which a 32-bit size would lose.
        {"a kerning count past 4 GiB of pairs", [&](Bytes& b) { put32(b, KerningCount, 0x20000001u); }, "cut short"},
    };
    const Bytes good = Font::Encode(TinyAtlas());
    for (const auto& c : cases) {
        // Each case spoils a fresh copy, so the error can only come from that one change.
        Bytes bytes = good;
        c.spoil(bytes);
        std::string error;
        EXPECT_EQ(Font::FromBytes(bytes, "ui.atlas", &error), nullptr) << c.what;
        EXPECT_NE(error.find("ui.atlas"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
    }

    Font::Atlas unordered = TinyAtlas();
    // The pair (0, 1) sorts before (1, 0), so the second is the one refused. The encoder writes
    // pairs in the order given, which lets this reach the reader.
    unordered.kerning = {{1, 0, -1.5f}, {0, 1, 1.0f}};
    std::string error;
    EXPECT_EQ(Font::FromBytes(Font::Encode(unordered), "ui.atlas", &error), nullptr);
    EXPECT_NE(error.find("kerning pair 2 is out of order"), std::string::npos) << error;
}

TEST(FontAtlasTest, AGlyphPastTheFirst32768IsFound) {
    // Glyphs that only move the pen, at codepoints from 0x400, put the "?" at index 40000.
    Font::Atlas atlas = TinyAtlas();
    const Font::Glyph question = atlas.glyphs[0];
    atlas.glyphs.clear();
    // The old pair names glyphs by index, and those indexes now mean other glyphs.
    atlas.kerning.clear();
    // The last character is 0x400 + 39999, or 0xA03F. Boxes with neither width nor height are
    // allowed, unlike the one above that lacks only its height.
    for (std::uint32_t i = 0; i < 40000; ++i) atlas.glyphs.push_back({0x400 + i, 1.0f, {0, 0}, {0, 0}, {0, 0}});
    atlas.glyphs.push_back(question);
    std::string error;
    const auto font = Font::FromBytes(Font::Encode(atlas), "wide.atlas", &error);
    ASSERT_NE(font, nullptr) << error;
    // Index 40000 does not fit a signed 16-bit number, so a lookup that kept it in one would miss
    // this glyph.
    EXPECT_FLOAT_EQ(font->Measure("?", 40.0f).x, 20.0f);
    // A character it lacks shows as that "?".
    EXPECT_FLOAT_EQ(font->Measure("~", 40.0f).x, 20.0f);
}

TEST_F(FontTest, MeasureScalesWithHeightAndLines) {
    const glm::vec2 small = font->Measure("Level 12", 20.0f);
    const glm::vec2 large = font->Measure("Level 12", 40.0f);
    // Rules out a width of zero, which would pass the doubling check below.
    EXPECT_GT(small.x, 40.0f);
    EXPECT_NEAR(large.x, small.x * 2.0f, 0.01f);
    EXPECT_NEAR(large.y, small.y * 2.0f, 0.01f);
    const glm::vec2 twoLines = font->Measure("Level 12\nNext", 20.0f);
    EXPECT_FLOAT_EQ(twoLines.x, small.x) << "the widest line";
    EXPECT_GT(twoLines.y, small.y * 1.8f);
    EXPECT_GT(font->Measure("WW", 20.0f).x, font->Measure("ii", 20.0f).x);
    EXPECT_EQ(font->Measure("", 20.0f).x, 0.0f);
}

TEST_F(FontTest, AnchorsPlaceTheBlockAroundThePoint) {
    std::vector<Font::Quad> quads;
    const glm::vec2 at(500.0f, 300.0f);
    const float height = 50.0f;
    const float width = font->Measure("Stars", height).x;

    font->Layout("Stars", at, height, TextAnchor::MiddleCenter, quads);
    ASSERT_EQ(quads.size(), 5u);
    glm::vec4 box = Box(quads);
    // The quads enclose the glyph boxes and not the full advances, so their middle may lie a
    // little off the anchor.
    EXPECT_NEAR((box.x + box.z) * 0.5f, at.x, width * 0.08f);
    EXPECT_NEAR((box.y + box.w) * 0.5f, at.y, height * 0.2f);

    // The same vector is passed again and Box takes in all it holds, so a layout has to replace
    // the earlier quads.
    font->Layout("Stars", at, height, TextAnchor::UpperLeft, quads);
    box = Box(quads);
    EXPECT_NEAR(box.x, at.x, 6.0f);
    EXPECT_LE(box.w, at.y + 6.0f) << "upper anchors hang the text below the point";
    // y grows upwards: the top of the text must lie between 275 and 306, just under the anchor at
    // 300.
    EXPECT_GT(box.w, at.y - height * 0.5f);

    font->Layout("Stars", at, height, TextAnchor::LowerRight, quads);
    box = Box(quads);
    EXPECT_NEAR(box.z, at.x, 6.0f);
    EXPECT_GE(box.y, at.y - 6.0f);
}

TEST_F(FontTest, SpacesTakeRoomButNoQuadAndStrangersShowAsQuestionMarks) {
    std::vector<Font::Quad> spaced, tight;
    font->Layout("a b", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, spaced);
    font->Layout("ab", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, tight);
    ASSERT_EQ(spaced.size(), 2u);
    // The space adds no quad, so "b" is at index 1 in both lists, and the difference is the room
    // the space took.
    EXPECT_GT(spaced[1].min.x - tight[1].min.x, 5.0f);

    std::vector<Font::Quad> unknown, question;
    // Three bytes that encode one character, so a single quad is expected and not three.
    font->Layout("\xE4\xB8\xAD", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, unknown);
    font->Layout("?", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, question);
    ASSERT_EQ(unknown.size(), 1u);
    // Equal texel corners mean the same picture in the bitmap is drawn.
    EXPECT_EQ(unknown[0].texelTopLeft, question[0].texelTopLeft);

    std::vector<Font::Quad> accented;
    font->Layout("\xC3\xA9", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, accented);
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_NE(accented[0].texelTopLeft, question[0].texelTopLeft) << "e acute is in the font";
}

TEST_F(FontTest, GlyphTexelsLieInsideTheBitmap) {
    std::vector<Font::Quad> quads;
    font->Layout("The quick brown fox, 0123456789!", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, quads);
    for (const Font::Quad& q : quads) {
        EXPECT_GE(q.texelTopLeft.x, 0.0f);
        EXPECT_GE(q.texelTopLeft.y, 0.0f);
        // The right and bottom edges are exclusive, so they may equal the bitmap's size.
        EXPECT_LE(q.texelBottomRight.x, static_cast<float>(font->BitmapWidth()));
        EXPECT_LE(q.texelBottomRight.y, static_cast<float>(font->BitmapHeight()));
        EXPECT_LT(q.min.x, q.max.x);
        EXPECT_LT(q.min.y, q.max.y);
    }
}

}  // namespace
}  // namespace railslide::platform::gl
