/*
 * Runs ParseWhole over a table of texts, each paired with the number it must give or with nullopt
 * when the text must be refused.
 */
#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace railslide::platform {
namespace {

TEST(Numbers, ParseWholeTakesPlainDecimalDigitsOnly) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> value;
    };
    // Overflow is judged by value and not by length: 18446744073709551615 is 2^64 - 1 and passes
    // even behind a long run of zeros, while one more gives nullopt.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"000042", 42},
        {"18446744073709551615", 18446744073709551615ull},
        {"0000000000000000000000018446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWhole(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace railslide::platform
