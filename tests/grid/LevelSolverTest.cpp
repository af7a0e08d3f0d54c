#include "grid/LevelSolver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "grid/CellType.h"
#include "grid/RoadSearch.h"
#include "grid/Rulebook.h"
#include "support/FarBoards.h"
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

// Every arrangement the swipes reach from the start, counted by the plain search: the road
// tiles are alike, so the gap and which cells hold a road tile tell one from another.
std::size_t ReachableArrangements(const Level& level) {
    const auto name = [](const RoadGrid& grid) {
        std::string text = std::to_string(grid.gap.x) + "," + std::to_string(grid.gap.y) + ":";
        for (int x = 0; x < grid.size.x; ++x) {
            for (int y = 0; y < grid.size.y; ++y) text += grid.IsRoad({x, y}) ? '=' : 'o';
        }
        return text;
    };
    std::set<std::string> seen;
    std::deque<RoadGrid> open{RoadGrid::FromLevel(level)};
    seen.insert(name(open.front()));
    while (!open.empty()) {
        const RoadGrid grid = open.front();
        open.pop_front();
        for (const Index2 direction : {Index2::right, Index2::left, Index2::up, Index2::down}) {
            RoadGrid next = grid;
            if (Rulebook::Slide(next, direction) && seen.insert(name(next)).second) open.push_back(next);
        }
    }
    return seen.size();
}

// Tens of thousands of arrangements, so that the proof's table grows several times over and
// lookups meet arrangements kept before, during and after each growth.
TEST(LevelSolver, KeepsEachArrangementOnceWhileItsTablesGrow) {
    const Level level = LevelFromPicture({"F=ooo", "ooooo", "oo.oo", "ooooo", "ooo=S"});
    const SolveResult result = LevelSolver::Solve(level, SolveLimits{1'000'000, true, nullptr});
    EXPECT_EQ(result.outcome, Outcome::Unsolvable);
    EXPECT_EQ(result.states, ReachableArrangements(level));

    // Caps short of them: the last growth meets the cap rather than doubling, and under the
    // smaller one the first table is already too large to be copied beside the arrangements.
    for (const std::size_t cap : {3'500u, 200'000u}) {
        SCOPED_TRACE(cap);
        const SolveResult capped = LevelSolver::Solve(level, SolveLimits{cap, true, nullptr});
        EXPECT_EQ(capped.outcome, Outcome::GaveUp);
        EXPECT_EQ(capped.states, cap);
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

// The fewest swipes by a plain breadth-first search over whole grids, written apart from the
// solver's packed search; -1 when no arrangement completes the road.
int IndependentFewest(const RoadGrid& start) {
    const auto text = [](const RoadGrid& g) {
        std::string t;
        for (int x = 0; x < g.size.x; ++x)
            for (int y = 0; y < g.size.y; ++y) t += static_cast<char>('0' + static_cast<int>(g.types[x][y]) * 3 + static_cast<int>(g.extras[x][y]));
        return t;
    };
    std::set<std::string> seen{text(start)};
    std::deque<std::pair<RoadGrid, int>> queue{{start, 0}};
    while (!queue.empty()) {
        auto [grid, depth] = queue.front();
        queue.pop_front();
        if (Complete(grid)) return depth;
        for (const Index2 direction : {Index2::right, Index2::left, Index2::up, Index2::down}) {
            RoadGrid next = grid;
            if (Rulebook::Slide(next, direction) && seen.insert(text(next)).second) queue.push_back({next, depth + 1});
        }
    }
    return -1;
}

// Boards a lost player might hold: the small shipped levels' starts after many random swipes
// are within an independent search's reach, the large ones are not.
TEST(LevelSolver, AnswersBoardsFarFromTheStart) {
    const std::filesystem::path assets = RAILSLIDE_ASSETS_DIR;
    // A small cap, so that the proof often runs out and the other passes answer.
    for (const auto& board : testing::FarBoards(assets, 6, 2, 300, 7)) {
        SCOPED_TRACE(board.name);
        const SolveResult result = LevelSolver::Solve(board.level, 60'000);
        ASSERT_EQ(result.outcome, Outcome::Solved);
        RoadGrid grid = RoadGrid::FromLevel(board.level);
        for (const Index2 swipe : result.swipes) ASSERT_TRUE(Rulebook::Slide(grid, swipe));
        EXPECT_TRUE(Complete(grid));
    }
    std::vector<testing::FarBoard> small;
    for (auto& board : testing::FarBoards(assets, 64, 1, 300, 9)) {
        if (board.level.size.x * board.level.size.y <= 16) small.push_back(std::move(board));
    }
    ASSERT_GE(small.size(), 3u);
    for (const auto& board : small) {
        SCOPED_TRACE(board.name);
        const SolveResult result = LevelSolver::Solve(board.level);
        const int fewest = IndependentFewest(RoadGrid::FromLevel(board.level));
        if (fewest < 0) {
            EXPECT_EQ(result.outcome, Outcome::Unsolvable);
            continue;
        }
        ASSERT_EQ(result.outcome, Outcome::Solved);
        EXPECT_TRUE(result.proven);
        EXPECT_EQ(static_cast<int>(result.swipes.size()), fewest);
    }
}

// With no room for the proof, the quick pass's road still comes back, said to be unproven.
TEST(LevelSolver, AnAnswerItCannotProveIsStillWholeAndSaysSo) {
    const std::filesystem::path assets = RAILSLIDE_ASSETS_DIR;
    const auto boards = testing::FarBoards(assets, 1, 1, 300, 3);
    ASSERT_EQ(boards.size(), 1u);
    SolveResult result = LevelSolver::Solve(boards[0].level, 50'000);
    ASSERT_EQ(result.outcome, Outcome::Solved);
    EXPECT_FALSE(result.proven);
    RoadGrid grid = RoadGrid::FromLevel(boards[0].level);
    for (const Index2 swipe : result.swipes) ASSERT_TRUE(Rulebook::Slide(grid, swipe));
    EXPECT_TRUE(Complete(grid));

    result = LevelSolver::Solve(boards[0].level, SolveLimits{50'000, true, nullptr});
    EXPECT_EQ(result.outcome, Outcome::GaveUp) << "only a proof was asked for";
}

TEST(LevelSolver, AStopFlagEndsTheSearchAndSlicesGiveTheWholeAnswer) {
    const std::filesystem::path assets = RAILSLIDE_ASSETS_DIR;
    const auto boards = testing::FarBoards(assets, 1, 1, 300, 5);
    ASSERT_EQ(boards.size(), 1u);
    const RoadGrid grid = RoadGrid::FromLevel(boards[0].level);
    std::atomic<bool> stop{true};
    SolveResult result = LevelSolver::Solve(grid, SolveLimits{LevelSolver::DefaultMaxStates, false, &stop});
    EXPECT_EQ(result.outcome, Outcome::Stopped);
    EXPECT_TRUE(result.swipes.empty());

    const SolveLimits limits{200'000, false, nullptr};
    const SolveResult whole = LevelSolver::Solve(grid, limits);
    SolveTask task(grid, limits);
    int slices = 0;
    while (!task.Advance(97)) ++slices;
    EXPECT_GT(slices, 10);
    EXPECT_EQ(task.Result().swipes, whole.swipes);
    EXPECT_EQ(task.Result().states, whole.states);
    EXPECT_EQ(task.Result().proven, whole.proven);
}

// The bound never says more than the fewest swipes, on the boards of the first cases and far
// ones alike.
TEST(LevelSolver, TheLowerBoundNeverExceedsTheFewest) {
    const std::filesystem::path assets = RAILSLIDE_ASSETS_DIR;
    for (const auto& board : testing::FarBoards(assets, 64, 1, 120, 11)) {
        if (board.level.size.x * board.level.size.y > 20) continue;
        SCOPED_TRACE(board.name);
        const RoadGrid grid = RoadGrid::FromLevel(board.level);
        const int fewest = IndependentFewest(grid);
        const int bound = LevelSolver::LowerBound(grid);
        if (fewest < 0) continue;
        EXPECT_GE(bound, 0);
        EXPECT_LE(bound, fewest);
    }
}

// The bound spelled out plainly: costs from a breadth-first search over the cells that may
// slide, then the cheapest road by relaxing every cell until nothing changes.
int PlainBound(const RoadGrid& grid) {
    constexpr int Far = 1 << 20;
    const Index2 size = grid.size;
    const auto slides = [&](Index2 p) {
        return grid.TypeAt(p) == CellType::Empty || Rulebook::MaySlide(grid.TypeAt(p), grid.extras[p.x][p.y]);
    };
    if (grid.HasGold(grid.gap)) return -1;
    std::vector<std::vector<int>> cost(size.x, std::vector<int>(size.y, Far));
    std::deque<Index2> queue;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!grid.IsRoad({x, y})) continue;
            cost[x][y] = 0;
            if (slides({x, y})) queue.push_back({x, y});
        }
    }
    const std::array<Index2, 4> sides = {Index2::right, Index2::left, Index2::up, Index2::down};
    for (; !queue.empty(); queue.pop_front()) {
        const Index2 p = queue.front();
        for (const Index2 side : sides) {
            const Index2 n = p + side;
            if (!grid.Inside(n) || !slides(n) || cost[n.x][n.y] != Far) continue;
            cost[n.x][n.y] = cost[p.x][p.y] + 1;
            queue.push_back(n);
        }
    }
    const auto walk = [&](Index2 from) {
        std::vector<std::vector<int>> reach(size.x, std::vector<int>(size.y, Far));
        reach[from.x][from.y] = cost[from.x][from.y];
        for (bool changed = true; changed;) {
            changed = false;
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y) {
                    if (reach[x][y] >= Far) continue;
                    std::vector<Index2> next;
                    for (const Index2 side : sides) next.push_back(Index2(x, y) + side);
                    if (grid.hasMines && Index2(x, y) == grid.firstMine) next.push_back(grid.secondMine);
                    if (grid.hasMines && Index2(x, y) == grid.secondMine) next.push_back(grid.firstMine);
                    for (const Index2 n : next) {
                        if (!grid.Inside(n) || cost[n.x][n.y] >= Far || reach[x][y] + cost[n.x][n.y] >= reach[n.x][n.y]) continue;
                        reach[n.x][n.y] = reach[x][y] + cost[n.x][n.y];
                        changed = true;
                    }
                }
            }
        }
        return reach;
    };
    const auto fromExit = walk(grid.finish);
    int bound = fromExit[grid.start.x][grid.start.y];
    if (bound >= Far) return -1;
    const auto fromEntrance = walk(grid.start);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (grid.HasGold({x, y})) bound = std::max(bound, fromExit[x][y] + fromEntrance[x][y] - cost[x][y]);
        }
    }
    return bound >= Far ? -1 : bound;
}

// Random grids of the shapes where cells fill a word of 64 exactly, spill into the next, or
// make a single row or column: road, ground and fixed tiles, gold, a tunnel now and then.
TEST(LevelSolver, TheBoundIsTheCheapestRoadOnGridsOfEveryShape) {
    std::mt19937 rng(230103);
    const Index2 shapes[] = {{1, 9}, {9, 1}, {3, 3}, {6, 7}, {8, 8}, {9, 8}, {5, 13}, {11, 12}, {16, 16}};
    int solvable = 0;
    for (const Index2 size : shapes) {
        for (int round = 0; round < 60; ++round) {
            RoadGrid grid;
            grid.size = size;
            const auto cell = [&] { return Index2(static_cast<int>(rng() % size.x), static_cast<int>(rng() % size.y)); };
            const int roadShare = 30 + static_cast<int>(rng() % 50);
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y) {
                    const int draw = static_cast<int>(rng() % 100);
                    grid.types[x][y] = draw < 8 ? CellType::Static : draw < 8 + roadShare ? CellType::Rails : CellType::Movable;
                }
            }
            for (int gold = static_cast<int>(rng() % 3); gold > 0; --gold) {
                const Index2 p = cell();
                grid.types[p.x][p.y] = CellType::Rails;
                grid.extras[p.x][p.y] = ExtraProperty::Gold;
            }
            if (rng() % 3 == 0) {
                grid.hasMines = true;
                grid.firstMine = cell();
                grid.secondMine = cell();
                for (const Index2 mine : {grid.firstMine, grid.secondMine}) {
                    if (grid.extras[mine.x][mine.y] == ExtraProperty::Normal) grid.extras[mine.x][mine.y] = ExtraProperty::Mine;
                }
            }
            grid.gap = cell();
            grid.types[grid.gap.x][grid.gap.y] = CellType::Empty;
            grid.start = cell();
            grid.finish = cell();
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " round " + std::to_string(round));
            const int plain = PlainBound(grid);
            EXPECT_EQ(LevelSolver::LowerBound(grid), plain);
            solvable += plain > 0 ? 1 : 0;
        }
    }
    // Most boards need a few swipes: the comparison is not carried by boards the bound refuses.
    EXPECT_GT(solvable, 270);
}

}  // namespace
}  // namespace railslide
