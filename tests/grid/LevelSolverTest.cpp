#include "grid/LevelSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/CellType.h"
#include "grid/RoadSearch.h"
#include "support/LevelPicture.h"

namespace railslide {
namespace {

using testing::LevelFromPicture;
using Outcome = SolveResult::Outcome;

bool Complete(const Level& level) {
    const RoadGrid grid = RoadGrid::FromLevel(level);
    RoadSearch search;
    return search.IsComplete(grid, grid.GoldCount());
}

std::string Names(const std::vector<Index2>& swipes) {
    std::string names;
    for (const Index2 swipe : swipes) names += (names.empty() ? "" : " ") + std::string(LevelSolver::DirectionName(swipe));
    return names;
}

// Plays the answer swipe by swipe: every swipe must move a tile, the last one completes the
// road and none before it does, or a shorter answer would exist.
void ExpectAnswerPlays(Level level, const std::vector<Index2>& swipes) {
    for (std::size_t i = 0; i < swipes.size(); ++i) {
        EXPECT_FALSE(Complete(level)) << "complete before swipe " << i;
        ASSERT_TRUE(LevelSolver::Swipe(level, swipes[i])) << "swipe " << i << " moves nothing";
    }
    EXPECT_TRUE(Complete(level));
}

// Whether any sequence of exactly `depth` swipes completes the road: the slow, obvious search
// that the solver's answers are measured against.
bool SomeSwipesComplete(const Level& level, int depth) {
    if (depth == 0) return Complete(level);
    for (const Index2 direction : {Index2::right, Index2::left, Index2::up, Index2::down}) {
        Level next = level;
        if (LevelSolver::Swipe(next, direction) && SomeSwipesComplete(next, depth - 1)) return true;
    }
    return false;
}

struct Case {
    const char* name;
    std::initializer_list<std::string_view> picture;
    int swipes;
    // Spelled out where only one shortest answer exists.
    const char* answer;
};

TEST(LevelSolver, FindsTheFewestSwipes) {
    const Case cases[] = {
        {"complete at the start", {"oFo", "o=o", ".So"}, 0, ""},
        {"the tile left of the gap slides right", {"oFo", "=.o", "oSo"}, 1, "right"},
        {"a tile has to come round", {"oFoo", "o.o=", "oSoo"}, -1, nullptr},
        // A road joins the exit and the entrance from the start, but it misses the gold.
        {"gold has to be on the road", {"F=.o", "=oGo", "So=="}, -1, nullptr},
        // Three loose road tiles could never span five rows; the tunnel spans them.
        {"the tunnel carries the road", {"oFo", "M=o", "ooo", "o=o", "M.S"}, 1, "down"},
        {"a tunnel with tiles to fetch", {"oFoo", "M.oo", "o=oo", "o=oo", "Mo=S"}, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Level level = LevelFromPicture(c.picture);
        const SolveResult result = LevelSolver::Solve(level);
        ASSERT_EQ(result.outcome, Outcome::Solved);
        const int swipes = static_cast<int>(result.swipes.size());
        if (c.swipes >= 0) {
            EXPECT_EQ(swipes, c.swipes);
        }
        if (c.answer) {
            EXPECT_EQ(Names(result.swipes), c.answer);
        }
        ExpectAnswerPlays(level, result.swipes);
        for (int shorter = 0; shorter < swipes; ++shorter) {
            EXPECT_FALSE(SomeSwipesComplete(level, shorter)) << shorter << " swipes already complete the road";
        }
    }
}

TEST(LevelSolver, TheStartOfTheGoldCaseIsConnected) {
    const RoadGrid grid = RoadGrid::FromLevel(LevelFromPicture({"F=.o", "=oGo", "So=="}));
    RoadSearch search;
    ASSERT_TRUE(search.Run(grid));
    EXPECT_TRUE(search.Connected());
    EXPECT_EQ(search.GoldPicked(), 0);
}

TEST(LevelSolver, TellsUnsolvableLevelsAfterTryingEveryArrangement) {
    const Case cases[] = {
        {"the gap can only trade places with the exit and the entrance", {"F#", ".S"}, 0, nullptr},
        {"gold on a plain tile never joins the road", {"oFo", "g=o", ".So"}, 0, nullptr},
        {"the road is one tile short", {"F=.o", "=oGo", "So=o"}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = LevelSolver::Solve(LevelFromPicture(c.picture));
        EXPECT_EQ(result.outcome, Outcome::Unsolvable);
        EXPECT_TRUE(result.swipes.empty());
        EXPECT_GT(result.states, 1u);
    }
}

TEST(LevelSolver, GivesUpAtItsCap) {
    const Level level = LevelFromPicture({"oFoo", "o.o=", "oSoo"});
    SolveResult result = LevelSolver::Solve(level, 5);
    EXPECT_EQ(result.outcome, Outcome::GaveUp);
    EXPECT_EQ(result.states, 5u);
    EXPECT_TRUE(result.swipes.empty());

    result = LevelSolver::Solve(level, 334);
    EXPECT_EQ(result.outcome, Outcome::Solved) << "the cap counts the arrangement that completes the road";
    result = LevelSolver::Solve(LevelFromPicture({"oFo", "o=o", ".So"}), 1);
    EXPECT_EQ(result.outcome, Outcome::Solved);
}

// Wide grids pack an arrangement into several words; the road here runs up the last column, so
// its cells sit in the last of them.
TEST(LevelSolver, SolvesGridsOfEverySizeUpToTheLargest) {
    for (const Index2 size : {Index2(10, 8), Index2(16, 9), Index2(16, 16)}) {
        SCOPED_TRACE(size.ToString());
        Level level = LevelFromPicture({"o"});
        level.size = size;
        const int last = size.x - 1;
        level.items.assign(size.x, Level::IntArray(std::vector<std::int32_t>(size.y, static_cast<int>(CellType::Movable))));
        level.extraProps.assign(size.x, Level::IntArray(std::vector<std::int32_t>(size.y, 0)));
        for (int y = 0; y < size.y; ++y) level.items[last].ints[y] = static_cast<int>(CellType::Rails);
        level.items[last].ints[size.y / 2] = static_cast<int>(CellType::Empty);
        level.items[last - 1].ints[size.y / 2] = static_cast<int>(CellType::Rails);
        level.items[0].ints[0] = static_cast<int>(CellType::Static);
        level.itemsShuffled = level.items;
        level.start = Index2(last, 0);
        level.finish = Index2(last, size.y - 1);

        const SolveResult result = LevelSolver::Solve(level);
        ASSERT_EQ(result.outcome, Outcome::Solved);
        EXPECT_EQ(Names(result.swipes), "right");
        ExpectAnswerPlays(level, result.swipes);
    }
}

TEST(LevelSolver, RefusesAStartWithoutExactlyOneGap) {
    const struct {
        std::initializer_list<std::string_view> picture;
        const char* refusal;
    } cases[] = {
        {{"oFo", "o=o", "oSo"}, "the starting layout has 0 empty cells, expected 1"},
        {{"oF.", "o=o", ".So"}, "the starting layout has 2 empty cells, expected 1"},
    };
    for (const auto& c : cases) {
        Level level = LevelFromPicture(c.picture);
        EXPECT_EQ(LevelSolver::Refusal(level), c.refusal);
        const SolveResult result = LevelSolver::Solve(level);
        EXPECT_EQ(result.outcome, Outcome::Unsolvable);
        EXPECT_EQ(result.states, 0u);
        EXPECT_FALSE(LevelSolver::Swipe(level, Index2::up));
    }
    Level shapeless = LevelFromPicture({"oFo", "o.o", "oSo"});
    shapeless.itemsShuffled.pop_back();
    EXPECT_EQ(LevelSolver::Refusal(shapeless), "the starting layout does not match the level's size");
}

TEST(LevelSolver, SwipeSlidesTheTileOppositeTheSwipeIntoTheGap) {
    const struct {
        Index2 direction;
        Index2 from;
    } cases[] = {
        {Index2::right, {0, 1}},
        {Index2::left, {2, 1}},
        {Index2::up, {1, 0}},
        {Index2::down, {1, 2}},
    };
    for (const auto& c : cases) {
        Level level = LevelFromPicture({"o=o", "=.o", "o=o"});
        const int tile = level.itemsShuffled[c.from.x].ints[c.from.y];
        ASSERT_TRUE(LevelSolver::Swipe(level, c.direction)) << LevelSolver::DirectionName(c.direction);
        EXPECT_EQ(level.itemsShuffled[1].ints[1], tile);
        EXPECT_EQ(level.itemsShuffled[c.from.x].ints[c.from.y], static_cast<int>(CellType::Empty));
    }

    // Fixed tiles, gold, mines and the grid's edge stop a swipe.
    Level level = LevelFromPicture({"oGo", "#.M", "o#="});
    const Level before = level;
    for (const Index2 direction : {Index2::right, Index2::left, Index2::up, Index2::down}) {
        EXPECT_FALSE(LevelSolver::Swipe(level, direction)) << LevelSolver::DirectionName(direction);
    }
    EXPECT_EQ(level, before);
    Level edge = LevelFromPicture({"o=", ".="});
    EXPECT_FALSE(LevelSolver::Swipe(edge, Index2::right));
    EXPECT_FALSE(LevelSolver::Swipe(edge, Index2::up));
    EXPECT_FALSE(LevelSolver::Swipe(edge, Index2(1, 1)));
}

}  // namespace
}  // namespace railslide
