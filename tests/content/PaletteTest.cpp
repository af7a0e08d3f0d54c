/*
 * Checks the contrast ratio function against known values, then uses it to hold the game's colours
 * to minimum ratios. A new colour pair in ButtonCaptions is covered without a change here.
 */
#include <gtest/gtest.h>

#include "content/Palette.h"
#include "content/art/Meshes.h"

namespace railslide::content {
namespace {

TEST(Palette, ContrastRatiosFollowTheStandardFormula) {
    struct Case {
        Color a;
        Color b;
        float ratio;
    };
    // Black with white gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio, and equal colours
    // give 1, the smallest.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 21.0f},
        {{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, 1.0f},
        // The green the buttons had, with white: measured at 2.17 elsewhere.
        {{0.30f, 0.78f, 0.42f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 2.17f},
        // Order does not matter, nor does alpha.
        {{1.0f, 1.0f, 1.0f, 0.2f}, {0.30f, 0.78f, 0.42f, 1.0f}, 2.17f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f);
}

TEST(Palette, EveryButtonCaptionReadsAgainstItsFace) {
    for (const ButtonColours& pair : ButtonCaptions) {
        EXPECT_GE(ContrastRatio(pair.face, pair.caption), 3.0f) << pair.where;
    }
}

TEST(Palette, AGoldBarStandsOutOfTheCreamTileInGreyscale) {
    // The ratio depends on luminance alone, so a pair that passes differs in brightness and not
    // just in hue.
    EXPECT_GE(ContrastRatio(GoldBarTop, PathColor), 1.5f);
    EXPECT_GE(ContrastRatio(GoldBarTray, PathColor), 3.0f) << "the tray's rim outlines the stack";
}

}  // namespace
}  // namespace railslide::content
