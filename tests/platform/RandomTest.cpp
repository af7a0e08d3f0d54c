#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

using railslide::platform::Random;

TEST(Random, SameSeedSameDraws) {
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 64; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Value());
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, IntegerRangeExcludesTopAndCoversEveryValue) {
    Random::Seed(7);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const int v = Random::Range(15, 19);
        ASSERT_GE(v, 15);
        ASSERT_LT(v, 19);
        ++seen[v - 15];
    }
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    const int wide = Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, FloatDrawsStayInsideClosedRange) {
    Random::Seed(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
}
