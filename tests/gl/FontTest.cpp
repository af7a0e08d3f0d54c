#include <gtest/gtest.h>

#include <algorithm>

#include <glm/vec4.hpp>

#include "platform/gl/Font.h"

namespace railslide::platform::gl {
namespace {

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font = Font::Load(RAILSLIDE_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf", &error).release();
        ASSERT_NE(font, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }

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
    EXPECT_EQ(Font::Load("/nowhere/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nowhere/font.ttf"), std::string::npos);
}

TEST_F(FontTest, MeasureScalesWithHeightAndLines) {
    const glm::vec2 small = font->Measure("Level 12", 20.0f);
    const glm::vec2 large = font->Measure("Level 12", 40.0f);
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
    EXPECT_NEAR((box.x + box.z) * 0.5f, at.x, width * 0.08f);
    EXPECT_NEAR((box.y + box.w) * 0.5f, at.y, height * 0.2f);

    font->Layout("Stars", at, height, TextAnchor::UpperLeft, quads);
    box = Box(quads);
    EXPECT_NEAR(box.x, at.x, 6.0f);
    EXPECT_LE(box.w, at.y + 6.0f) << "upper anchors hang the text below the point";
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
    EXPECT_GT(spaced[1].min.x - tight[1].min.x, 5.0f);

    std::vector<Font::Quad> unknown, question;
    font->Layout("\xE4\xB8\xAD", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, unknown);
    font->Layout("?", {0.0f, 0.0f}, 30.0f, TextAnchor::LowerLeft, question);
    ASSERT_EQ(unknown.size(), 1u);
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
        EXPECT_LE(q.texelBottomRight.x, static_cast<float>(font->BitmapWidth()));
        EXPECT_LE(q.texelBottomRight.y, static_cast<float>(font->BitmapHeight()));
        EXPECT_LT(q.min.x, q.max.x);
        EXPECT_LT(q.min.y, q.max.y);
    }
}

}  // namespace
}  // namespace railslide::platform::gl
