/*
 * Pins down the grid cell type: its arithmetic, equality, hash, text form and conversion from and
 * to world positions. The two ways from floats to a cell differ and must not be swapped: the
 * constructor cuts off the fraction, while FromWorld rounds to the nearest cell.
 */
#include "grid/Index2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

using railslide::Index2;
using railslide::Vec3;

namespace {

// Checked while compiling, so these constants and operators have to stay constexpr.
static_assert(Index2::left + Index2::right == Index2::zero);
static_assert(Index2::up - Index2::down == Index2(0, 2));

// NaN becomes 0, and values beyond 32 bits stop at the nearest limit.
TEST(Index2, FloatConstructionTruncatesTowardZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, y;
        Index2 expected;
    } cases[] = {
        {2.9f, -2.9f, {2, -2}},
        {-0.5f, 0.99f, {0, 0}},
        {-7.0f, 7.0f, {-7, 7}},
        // Nothing a float can hold turns into an arbitrary cell.
        {nan, 1e10f, {0, INT32_MAX}},
        {-1e10f, -std::numeric_limits<float>::infinity(), {INT32_MIN, INT32_MIN}},
    };
    for (const auto& c : cases) EXPECT_EQ(Index2(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(Index2, Arithmetic) {
    // -1.5 and 2.5 are cut toward zero as well, giving -1 and 2.
    EXPECT_EQ(Index2(-3, 5) * 0.5f, Index2(-1, 2));
    EXPECT_EQ(Index2(-3, 5) * 2, Index2(-6, 10));
    EXPECT_EQ(Index2(1, 2) + Index2(10, 20), Index2(11, 22));
    EXPECT_EQ(Index2(1, 2) - Index2(10, 20), Index2(-9, -18));
    EXPECT_TRUE(Index2(2, 3) == Index2(2, 3));
    EXPECT_TRUE(Index2(2, 3) != Index2(3, 2));
    EXPECT_FALSE(Index2(2, 3) != Index2(2, 3));
    EXPECT_EQ(Index2::one, Index2(1, 1));
    // 32-bit components wrap rather than overflow.
    EXPECT_EQ(Index2(INT32_MAX, INT32_MIN) + Index2(1, 0) - Index2(0, 1), Index2(INT32_MIN, INT32_MAX));
    // Twice 2147483647 is 4294967294, which wraps to -2.
    EXPECT_EQ(Index2(INT32_MAX, 3) * 2, Index2(-2, 6));
}

TEST(Index2, EqualsOnlyAnotherIndex2WithTheSameComponents) {
    EXPECT_TRUE(Index2(4, 1).Equals(Index2(4, 1)));
    EXPECT_FALSE(Index2(4, 1).Equals(Index2(1, 4)));
    EXPECT_FALSE(Index2(0, 0).Equals(0));
    EXPECT_FALSE(Index2(0, 0).Equals(nullptr));
}

TEST(Index2, HashAndText) {
    EXPECT_EQ(Index2(0, 0).GetHashCode(), 1809320515);
    EXPECT_EQ(Index2(0, 1).GetHashCode(), 1809320516);
    EXPECT_EQ(Index2(1, 0).GetHashCode(), 1809320515 - 1521134295);
    // Added as unsigned because the sum, 3330454810, is past the signed range; it wraps to
    // -964512486.
    EXPECT_EQ(Index2(-1, 0).GetHashCode(), static_cast<std::int32_t>(1809320515u + 1521134295u));
    EXPECT_EQ(Index2(3, -1).ToString(), "[3, -1]");
    const std::unordered_set<Index2> cells = {Index2(1, 2), Index2(2, 1), Index2(1, 2)};
    // The repeated cell collapses, while the one with swapped components stays separate.
    EXPECT_EQ(cells.size(), 2u);
}

// World x and z become the cell's x and y; the world height is ignored.
TEST(Index2, WorldConversion) {
    const struct {
        Vec3 world;
        Index2 cell;
    } cases[] = {
        {{2.4f, 0.0f, 3.6f}, {2, 4}},
        {{0.5f, 0.0f, 1.5f}, {0, 2}},  // exact halves go to the even integer
        {{2.5f, 9.0f, -0.5f}, {2, 0}},
        {{-1.5f, 0.0f, -2.5f}, {-2, -2}},
        {{3.49f, 0.0f, 3.51f}, {3, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Index2::FromWorld(c.world), c.cell) << c.world.x << ", " << c.world.z;
    }
    EXPECT_EQ(Index2(4, 1).ToVector3XZ(0.0f), Vec3(4.0f, 0.0f, 1.0f));
    EXPECT_EQ(Index2(-2, 3).ToVector3XZ(0.25f), Vec3(-2.0f, 0.25f, 3.0f));
    // Whole coordinates have to survive the round trip, negative ones too.
    for (const Index2 cell : {Index2(0, 0), Index2(5, 3), Index2(-4, 15)}) {
        EXPECT_EQ(Index2::FromWorld(cell.ToVector3XZ(1.0f)), cell);
    }
}

}  // namespace
