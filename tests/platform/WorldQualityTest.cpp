/*
 * Feeds invented frame times to WorldQuality and checks how far it lowers the rendering quality.
 * Times are judged a window at a time: a slow window moves the step index up, and fast ones do not
 * bring it back. Force replaces the steps' choice with fixed values. No display or renderer is
 * involved, so each case is just a sequence of numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/WorldQuality.h"

using railslide::platform::WorldQuality;

namespace {

void Frames(WorldQuality& quality, int count, double ms) {
    for (int i = 0; i < count; ++i) quality.Frame(ms);
}

}  // namespace

TEST(WorldQuality, StepsCoarserOnlyWhileTheFramesComeTooSlowly) {
    WorldQuality quality;
    EXPECT_EQ(quality.Samples(), 4);
    EXPECT_FLOAT_EQ(quality.Scale(2.0f), 1.0f);
    // At ratio 3 the share is two thirds, which keeps the world at 2 pixels per unit, as at ratio
    // 2.
    EXPECT_FLOAT_EQ(quality.Scale(3.0f), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(quality.Scale(1.0f), 1.0f) << "never above the drawable's own size";
    EXPECT_FLOAT_EQ(quality.DrawableRatio(3.0f), 3.0f);
    EXPECT_FLOAT_EQ(quality.DrawableRatio(4.0f), 3.0f);
    EXPECT_FLOAT_EQ(quality.DrawableRatio(0.5f), 1.0f);

    // The 16.7 ms frames come first to set the pace; 18.0 is only about 8% longer and must not
    // count as slow.
    Frames(quality, 4, 16.7);
    Frames(quality, WorldQuality::Window * 3, 18.0);
    EXPECT_EQ(quality.StepIndex(), 0) << "keeping up with the display";
    // A few long frames in a window (a scene loading) are not a slow device.
    for (int i = 0; i < WorldQuality::Window; ++i) quality.Frame(i % 12 == 0 ? 200.0 : 16.7);
    // The mean of that window is about 32 ms, so a plain average would look almost as slow as the
    // 33.4 ms case below.
    EXPECT_EQ(quality.StepIndex(), 0);

    quality = WorldQuality{};
    quality.Frame(16.7);
    // With the frame before and the one after, this makes exactly one window, so the change must
    // come on its last frame and not earlier.
    Frames(quality, WorldQuality::Window - 2, 33.4);
    EXPECT_EQ(quality.StepIndex(), 0);
    EXPECT_TRUE(quality.Frame(33.4)) << "half the display's rate";
    EXPECT_EQ(quality.StepIndex(), 1);
    EXPECT_EQ(quality.Samples(), 2);
    EXPECT_FLOAT_EQ(quality.Scale(2.0f), 0.75f);
    Frames(quality, WorldQuality::Window * 10, 33.4);
    EXPECT_EQ(quality.StepIndex(), static_cast<int>(WorldQuality::Steps.size()) - 1) << "down to the last step";
    EXPECT_EQ(quality.Samples(), 0);
    EXPECT_FLOAT_EQ(quality.Scale(2.0f), 0.5f);
    EXPECT_FLOAT_EQ(quality.DrawableRatio(3.0f), 2.0f) << "the interface's third pixel goes last";
    EXPECT_FLOAT_EQ(quality.DrawableRatio(1.5f), 1.5f);
    Frames(quality, WorldQuality::Window * 2, 16.7);
    EXPECT_EQ(quality.StepIndex(), static_cast<int>(WorldQuality::Steps.size()) - 1) << "and never back up";

    // Far behind the display, a window skips a step.
    quality = WorldQuality{};
    quality.Frame(16.7);
    // 50 ms is about three times the pace, and one window is enough to go from step 0 to 2.
    Frames(quality, WorldQuality::Window - 1, 50.0);
    EXPECT_EQ(quality.StepIndex(), 2);
    EXPECT_EQ(quality.Samples(), 0);
}

TEST(WorldQuality, ASettingHoldsAndStallsOrNonsenseAreIgnored) {
    WorldQuality forced;
    forced.Force(0, 0.5f);
    Frames(forced, 16, 16.7);
    Frames(forced, WorldQuality::Window * 4, 50.0);
    EXPECT_EQ(forced.Samples(), 0);
    EXPECT_FLOAT_EQ(forced.Scale(3.0f), 0.5f);

    WorldQuality half;
    // A share of 0 sets no scale, so only the sample count is fixed.
    half.Force(2, 0.0f);
    EXPECT_EQ(half.Samples(), 2);
    EXPECT_FLOAT_EQ(half.Scale(2.0f), 1.0f) << "the scale is still the steps'";
    // The share is cut to 1. The result shows it is in force, since the steps alone would give 2/3
    // at this ratio.
    half.Force(-1, 7.0f);
    EXPECT_FLOAT_EQ(half.Scale(3.0f), 1.0f) << "a share above the whole is the whole";

    WorldQuality quality;
    // Each bad value fills a whole window, so a value that was counted would have its chance to
    // cause a step.
    for (double bad : {0.0, -5.0, 1000.0, std::nan(""), 1.0 / 0.0})
        for (int i = 0; i < WorldQuality::Window; ++i) EXPECT_FALSE(quality.Frame(bad));
    EXPECT_EQ(quality.StepIndex(), 0);
    EXPECT_FLOAT_EQ(quality.Scale(std::nanf("")), 1.0f);
}
