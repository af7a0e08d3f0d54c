#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StandIn.h"

using railslide::platform::Random;

TEST(Random, SameSeedSameDraws) {
    // Mixes integer and float draws from one generator, so the comparison covers both kinds and
    // their order. Integers below 1000 convert to float exactly.
    auto draw = [](std::uint64_t seed) {
        Random random(seed);
        std::vector<float> out;
        for (int i = 0; i < 64; ++i) {
            out.push_back(static_cast<float>(random.Range(0, 1000)));
            out.push_back(random.Value());
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, IntegerRangeExcludesTopAndCoversEveryValue) {
    Random random(7);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(15, 19);
        ASSERT_GE(v, 15);
        ASSERT_LT(v, 19);
        ++seen[v - 15];
    }
    // 4000 draws over the four values 15 to 18 average 1000 each; 800 leaves room for chance but
    // catches a value that is clearly rare.
    for (int count : seen) EXPECT_GT(count, 800);
    // An empty or reversed range gives its lower end.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The span is 2^32 - 1, more than an int can hold, so a plain subtraction of the bounds would
    // overflow.
    const int wide = random.Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, FloatDrawsStayInsideClosedRange) {
    Random random(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST(Random, GeneratorsDrawApartAndTheSharedOneIsTheInstalledOne) {
    // Pinned: the first draws of seed 1, so a recorded seed keeps giving the same levels.
    Random a(1);
    Random b;
    b.Seed(1);
    // Values in a braced list are evaluated from left to right, so the draws keep their order.
    const std::vector<std::uint32_t> expected = {a.NextUInt(), a.NextUInt(), a.NextUInt()};
    Random other(2);
    other.NextUInt();
    EXPECT_EQ((std::vector<std::uint32_t>{b.NextUInt(), b.NextUInt(), b.NextUInt()}), expected)
        << "drawing from one generator leaves another alone";

    Random installed(1);
    Random::SetShared(&installed);
    EXPECT_EQ(&Random::Shared(), &installed);
    EXPECT_EQ(Random::Shared().NextUInt(), expected[0]);
    // The installed generator is a local variable, so the pointer to it must be withdrawn before
    // the test ends.
    Random::SetShared(nullptr);
    EXPECT_NE(&Random::Shared(), &installed) << "without one installed, a stand-in answers";
}

// A service handed out before one is installed says so, once, and is the same one every time.
TEST(StandIn, IsSaidOnceWhenFirstHandedOut) {
    struct Probe {
        int uses = 0;
    };
    railslide::platform::LogCapture log;
    railslide::platform::StandIn<Probe>("The probe").uses += 1;
    railslide::platform::StandIn<Probe>("The probe").uses += 1;
    EXPECT_EQ(railslide::platform::StandIn<Probe>("The probe").uses, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("The probe is not installed: a stand-in takes its place"), std::string::npos)
        << log.lines[0];
}
