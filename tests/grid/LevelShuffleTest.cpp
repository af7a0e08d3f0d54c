/*
 * Checks that shuffling rearranges tiles without gaining or losing any, and that the outcome
 * follows from the seed and the starting order of directions. Most tests draw a solved level as a
 * picture, shuffle a copy with a seeded generator and compare the result with the solved layout or
 * with another shuffle. Where the shuffle breaks off or refuses, the captured log shows which case
 * was met.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/LevelPicture.h"

using railslide::Index2;
using railslide::Level;
using railslide::ShuffleWalk;
using railslide::platform::LogCapture;
using railslide::platform::Random;
using railslide::testing::LevelFromPicture;

namespace {

constexpr std::array<Index2, 4> InitialOffsets = {Index2::left, Index2::right, Index2::down, Index2::up};

class LevelShuffle : public ::testing::Test {};

// Ignores where the tiles lie, so equal maps mean that tiles changed places without any appearing
// or vanishing.
std::map<int, int> CodeCounts(const std::vector<Level::IntArray>& layout) {
    std::map<int, int> counts;
    for (const auto& column : layout) {
        for (const int code : column.ints) ++counts[code];
    }
    return counts;
}

TEST_F(LevelShuffle, KeepsTheTilesAndEverythingThatMustNotMove) {
    const Level solved = LevelFromPicture({
        "oo=oo",
        "o#=oo",
        "oG=#o",
        "oo=M.",
        "oo=o#",
        "M==oo",
    });
    int differed = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        Level level = solved;
        level.needUpdateShuffle = true;
        ShuffleWalk walk;
        ASSERT_TRUE(level.ShuffleItems(random, walk));

        EXPECT_FALSE(level.needUpdateShuffle);
        EXPECT_EQ(level.items, solved.items);
        EXPECT_EQ(level.extraProps, solved.extraProps);
        ASSERT_EQ(level.itemsShuffled.size(), 5u);
        EXPECT_EQ(CodeCounts(level.itemsShuffled), CodeCounts(solved.items));
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(level.itemsShuffled[x].ints.size(), 6u);
            for (int y = 0; y < 6; ++y) {
                // Gold and mines, which have a nonzero extra property, and fixed tiles, code 3,
                // must stay in their cells.
                if (solved.extraProps[x].ints[y] != 0 || solved.items[x].ints[y] == 3) {
                    EXPECT_EQ(level.itemsShuffled[x].ints[y], solved.items[x].ints[y]) << Index2(x, y).ToString();
                }
            }
        }
        differed += level.itemsShuffled != solved.items;
        std::array<Index2, 4> offsets = walk.offsets;
        std::array<Index2, 4> sorted = InitialOffsets;
        // Sorting both arrays by x, then y takes the order out, so they match when one is a
        // permutation of the other.
        const auto order = [](Index2 a, Index2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::sort(offsets.begin(), offsets.end(), order);
        std::sort(sorted.begin(), sorted.end(), order);
        EXPECT_EQ(offsets, sorted) << "the offsets are only ever permuted";
    }
    // A random walk may end back at the solved layout, so some seeds are allowed to change
    // nothing.
    EXPECT_GT(differed, 150);
}

TEST_F(LevelShuffle, SameSeedAndOffsetsGiveTheSameLayout) {
    const Level solved = LevelFromPicture({"o=o", "o=o", ".=o"});
    Level first = solved;
    Level second = solved;
    Random random(2024);
    first.ShuffleItems(random);
    random.Seed(2024);
    second.ShuffleItems(random);
    EXPECT_EQ(first.itemsShuffled, second.itemsShuffled);
    // Pinned, so that a pack shuffled with a recorded seed can be shuffled again the same way.
    const std::vector<Level::IntArray> expected = {
        Level::IntArray({1, 1, 0}), Level::IntArray({2, 2, 2}), Level::IntArray({1, 1, 1})};
    // Column 0 began as 0, 1, 1 from the bottom up and ends as 1, 1, 0: the gap is now at the top,
    // with both tiles a row lower.
    EXPECT_EQ(first.itemsShuffled, expected);
}

// The walk is the caller's: handed on, its order carries into the next shuffle; a fresh one,
// or none, starts as left, right, down, up, whatever was shuffled before.
TEST_F(LevelShuffle, TheWalksOrderCarriesIntoTheNextShuffleOnlyWhenHandedOn) {
    const Level solved = LevelFromPicture({"o=oo", "o=oo", "o=oo", ".=oo"});
    Level fresh = solved;
    Random random(5);
    fresh.ShuffleItems(random);

    Level carried = solved;
    // The reverse of the default order. As the seed is 5 again, the order is all that differs
    // between the two shuffles.
    ShuffleWalk walk{{Index2::up, Index2::down, Index2::right, Index2::left}};
    random.Seed(5);
    carried.ShuffleItems(random, walk);
    EXPECT_NE(carried.itemsShuffled, fresh.itemsShuffled);

    Level again = solved;
    random.Seed(5);
    again.ShuffleItems(random);
    EXPECT_EQ(again.itemsShuffled, fresh.itemsShuffled) << "nothing global changed with the shuffles before";
    EXPECT_EQ(ShuffleWalk().offsets, InitialOffsets);
}

TEST_F(LevelShuffle, AGapWithNothingMovableBesideItBreaksAtOnce) {
    // The first gap has a mine on either side, gold above and a fixed tile below; the second has
    // fixed tiles and edges; the last has edges all round.
    const Level boxedIn[] = {
        LevelFromPicture({"o=o", "#G#", "M.M", "=#o"}),
        LevelFromPicture({".#", "#="}),
        LevelFromPicture({"."}),
    };
    for (const Level& solved : boxedIn) {
        Level level = solved;
        level.needUpdateShuffle = true;
        // Emptied so that the solved layout found there afterwards must have been written by the
        // shuffle.
        level.itemsShuffled.clear();
        LogCapture log;
        Random random(1);
        EXPECT_TRUE(level.ShuffleItems(random));
        EXPECT_EQ(log.lines, std::vector<std::string>{"Breaking shuffle"});
        EXPECT_EQ(level.itemsShuffled, solved.items);
        EXPECT_FALSE(level.needUpdateShuffle);
    }
}

TEST_F(LevelShuffle, TwoCellsSwapOnceForEveryStep) {
    const Level solved = LevelFromPicture({".="});
    bool sawOdd = false, sawEven = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // A separate generator with the same seed foretells the step count, provided that count is
        // the first number the shuffle draws.
        const int steps = Random(seed).Range(15, 30);
        Random random(seed);
        Level level = solved;
        level.ShuffleItems(random);
        // Code 2 is the road tile, which starts in column 1. Every step swaps the pair, so 15
        // steps leave it in column 0 and 16 bring it back.
        const bool swapped = level.itemsShuffled[0].ints[0] == 2;
        EXPECT_EQ(swapped, steps % 2 == 1) << "seed " << seed;
        (steps % 2 ? sawOdd : sawEven) = true;
    }
    EXPECT_TRUE(sawOdd && sawEven);
}

TEST_F(LevelShuffle, RefusesALevelItCannotShuffle) {
    Level noGap = LevelFromPicture({"o=o", "o=o"});
    // An empty cell in the shuffled layout alone must not help: the gap has to be in items.
    noGap.itemsShuffled[0].ints[0] = 0;
    noGap.needUpdateShuffle = true;
    const Level before = noGap;
    LogCapture log;
    Random random;
    EXPECT_FALSE(noGap.ShuffleItems(random));
    EXPECT_EQ(noGap, before);
    EXPECT_TRUE(log.Contains("Cannot shuffle: the level has no empty cell"));

    Level tooSmall = LevelFromPicture({"o=o", ".=o"});
    // The picture has two rows; going by a height of five would read past the end of each column.
    tooSmall.size = Index2(3, 5);
    const Level small = tooSmall;
    EXPECT_FALSE(tooSmall.ShuffleItems(random));
    EXPECT_EQ(tooSmall, small);
    EXPECT_TRUE(log.Contains("Cannot shuffle: the level layout does not match its size"));
}

}  // namespace
