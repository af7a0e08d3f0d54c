/*
 * Builds the interface sprites and reads their pixels, mostly the alpha channel, since the shape
 * lives in alpha and the colour is left white for tinting. It checks that each shape leaves some
 * of its image clear, that the rounded rectangle can be cut into nine slices, and that the empty
 * star covers less than the full one.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/art/Sprites.h"

namespace railslide::content {
namespace {

// Rows follow one another with four bytes a texel, alpha last: in an image 10 wide, (2, 1) reads
// byte (10 + 2) * 4 + 3 = 51.
int Alpha(const platform::ImageData& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)) * 4 + 3];
}

// Adds up alpha instead of counting texels, so a half-covered edge texel counts about half.
long Coverage(const platform::ImageData& image) {
    long sum = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i];
    return sum;
}

TEST(Sprites, EverySpriteHasShapeAndRoomAroundIt) {
    ASSERT_FALSE(Sprites::Names().empty());
    for (std::string_view name : Sprites::Names()) {
        SCOPED_TRACE(std::string(name));
        const std::optional<platform::ImageData> image = Sprites::Build(name);
        ASSERT_TRUE(image.has_value());
        ASSERT_GT(image->width, 0);
        ASSERT_GT(image->height, 0);
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
        int opaque = 0, clear = 0;
        for (std::size_t i = 3; i < image->rgba.size(); i += 4) {
            opaque += image->rgba[i] == 255;
            clear += image->rgba[i] == 0;
        }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(clear, 0) << "the shape must not fill its whole image";
        EXPECT_EQ(image->rgba[0], 255) << "white, so that colour tints it";
    }
    EXPECT_FALSE(Sprites::Build("Square").has_value());
}

TEST(Sprites, RoundedRectSlicesIntoRoundCornersAndAFullMiddle) {
    const platform::ImageData rect = *Sprites::Build("RoundedRect");
    ASSERT_GT(rect.border, 0);
    // Two borders must leave at least one texel between them, or there is no middle to stretch.
    ASSERT_LT(rect.border * 2, rect.width);
    EXPECT_EQ(Alpha(rect, 0, 0), 0);
    EXPECT_EQ(Alpha(rect, rect.width - 1, rect.height - 1), 0);
    // Texels outside the corners repeat when the slices stretch, so they must be solid.
    EXPECT_EQ(Alpha(rect, rect.width / 2, rect.height / 2), 255);
    // One texel in from the edge, so the outermost row and column are not held to full alpha.
    EXPECT_EQ(Alpha(rect, rect.width / 2, 1), 255);
    EXPECT_EQ(Alpha(rect, 1, rect.height / 2), 255);
}

TEST(Sprites, EmptyStarIsLighterThanAFullOne) {
    EXPECT_LT(Coverage(*Sprites::Build("StarEmpty")), Coverage(*Sprites::Build("Star")) * 3 / 4);
}

}  // namespace
}  // namespace railslide::content
