/*
 * Compares the float formatter with std::to_chars and checks that the parser reads its text back.
 * The parser is then given malformed, padded and out-of-range text, which it must refuse as a
 * whole.
 */
#include "platform/core/FloatText.h"

#include <charconv>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace railslide::platform {
namespace {

TEST(FloatTextTest, ShortestTextReadsBackAndMatchesTheStandardForm) {
    const float cases[] = {0.5f, 1.0f, 100.0f, 1e10f, 1.5e-7f, 0.1f, 3.14159265f, -2.75f, 123456789.0f,
                           1e-45f, 3.4028235e38f, 0.001f, 65536.0f, -0.0f, 0.0f};
    for (const float value : cases) {
        const std::string text = ShortestText(value);
        // This comparison treats -0.0 and 0.0 as equal, so a lost sign shows up only in the text
        // comparison below.
        EXPECT_EQ(ParseFloat(text), value) << text;
        char expected[64];
        const auto result = std::to_chars(expected, expected + sizeof expected, value);
        EXPECT_EQ(text, std::string(expected, result.ptr)) << value;
    }
    // The same on a spread of raw bit patterns, so rounding corners are met too.
    std::mt19937 bits(7);
    // The fixed seed gives the same 20000 patterns on every run, and a failure prints the raw
    // bits.
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t raw = bits();
        float value;
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value)) continue;
        char expected[64];
        const auto result = std::to_chars(expected, expected + sizeof expected, value);
        ASSERT_EQ(ShortestText(value), std::string(expected, result.ptr)) << raw;
    }
}

TEST(FloatTextTest, ParseFloatTakesOnlyAWholeFiniteNumber) {
    EXPECT_EQ(ParseFloat("0.25"), 0.25f);
    EXPECT_EQ(ParseFloat("-1e3"), -1000.0f);
    EXPECT_EQ(ParseFloat("2E+2"), 200.0f);
    // "1e99" is well formed but exceeds the largest float, about 3.4e38, so it is refused rather
    // than turned into infinity.
    for (const char* bad : {"", " 1", "1 ", "+1", "--1", "0x10", "inf", "nan", "1e99", "1.5f", "1,5", "e"}) {
        EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace railslide::platform
