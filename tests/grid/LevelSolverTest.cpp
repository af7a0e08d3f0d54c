#include "grid/LevelSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/CellType.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "support/LevelPicture.h"

namespace railslide {
namespace {

using testing::LevelFromPicture;
using Outcome = SolveResult::Outcome;
using GamePicture = std::initializer_list<std::string_view>;

bool Complete(const RoadGrid& grid) {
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
void ExpectAnswerPlays(const Level& level, const std::vector<Index2>& swipes) {
    RoadGrid grid = RoadGrid::FromLevel(level);
    for (std::size_t i = 0; i < swipes.size(); ++i) {
        EXPECT_FALSE(Complete(grid)) << "complete before swipe " << i;
        ASSERT_TRUE(Rulebook::Slide(grid, swipes[i])) << "swipe " << i << " moves nothing";
    }
    EXPECT_TRUE(Complete(grid));
}

// Whether any sequence of exactly `depth` swipes completes the road: the slow, obvious search
// that the solver's answers are measured against.
bool SomeSwipesComplete(const RoadGrid& grid, int depth) {
    if (depth == 0) return Complete(grid);
    for (const Index2 direction : {Index2::right, Index2::left, Index2::up, Index2::down}) {
        RoadGrid next = grid;
        if (Rulebook::Slide(next, direction) && SomeSwipesComplete(next, depth - 1)) return true;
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
        // The gap takes its mine along; the tunnel still ends where that mine stood at the start.
        {"a mine under the gap", {"Foo", "M=@", "ooS"}, 1, "right"},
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
            EXPECT_FALSE(SomeSwipesComplete(RoadGrid::FromLevel(level), shorter)) << shorter << " swipes already complete the road";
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
    SolveResult result = LevelSolver::Solve(level, SolveLimits{5, true, nullptr});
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

TEST(LevelSolver, SearchesNothingTheGameCannotPlay) {
    for (const auto picture : {GamePicture{"oFo", "o=o", "oSo"}, GamePicture{"oF.", "o=o", ".So"},
                               GamePicture{"oFo", "g=o", ".So"}, GamePicture{"oMo", "o=o", ".So"}}) {
        const Level level = LevelFromPicture(picture);
        ASSERT_FALSE(Rulebook::IsPlayable(level));
        const SolveResult result = LevelSolver::Solve(level);
        EXPECT_EQ(result.outcome, Outcome::Unsolvable);
        EXPECT_EQ(result.states, 0u);
    }
}

}  // namespace
}  // namespace railslide
