/*
 * Checks that generated levels can be repeated from their seed and meet the limits asked for, and
 * that requests which cannot be met fail with a reason. The result of Generate is judged by other
 * parts of the game: the level check, a road search over the solved and the shuffled layout, and
 * the solver. A request can fail in two ways: refused from its settings alone, or given up once
 * the allowed draws are used.
 */
#include "grid/LevelGenerator.h"

#include <gtest/gtest.h>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/RoadSearch.h"
#include "platform/core/Random.h"

namespace railslide {
namespace {

// Layouts are stored column by column, so x picks the column; the cell must lie on the grid, as
// nothing here checks it.
int At(const std::vector<Level::IntArray>& layout, Index2 cell) { return layout[cell.x].ints[cell.y]; }

// Leaves maxMoves, staticTiles and draws at their defaults; tests that need other values set them
// on the result.
GeneratorSettings Settings(Index2 size, int gold, bool mines, std::uint64_t seed, int minMoves = 1) {
    GeneratorSettings settings;
    settings.size = size;
    settings.gold = gold;
    settings.mines = mines;
    settings.seed = seed;
    settings.minMoves = minMoves;
    return settings;
}

TEST(LevelGenerator, TheSameSettingsGiveTheSameLevelWhateverCameBefore) {
    const GeneratorSettings settings = Settings({5, 6}, 2, true, 40, 6);
    const GenerateResult first = LevelGenerator::Generate(settings);
    ASSERT_TRUE(first) << first.error;

    // Puts the shared generator in another state, so the second run can match only if Generate
    // does not depend on it.
    platform::Random::Shared().Seed(12345);
    const GenerateResult again = LevelGenerator::Generate(settings);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.generated->level, first.generated->level);
    EXPECT_EQ(again.generated->seed, first.generated->seed);
    EXPECT_EQ(again.generated->solution, first.generated->solution);

    // A draw that fails goes on with the same generator, so the next seeds are levels of their
    // own, not the next draws of this one.
    std::vector<Level> levels{first.generated->level};
    // Seeds 41 to 43 are each compared with all the levels before them, so a repeat between any
    // two of the four is caught.
    for (std::uint64_t seed = settings.seed + 1; seed <= settings.seed + 3; ++seed) {
        GeneratorSettings other = settings;
        other.seed = seed;
        const GenerateResult result = LevelGenerator::Generate(other);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.generated->seed, seed);
        for (const Level& before : levels) EXPECT_NE(result.generated->level, before) << "seed " << seed;
        levels.push_back(result.generated->level);
    }
}

TEST(LevelGenerator, LevelsAreCorrectShuffledAndNeedTheSwipesAskedFor) {
    struct Case {
        GeneratorSettings settings;
        // Filled into the settings later, as the helper takes no upper limit; nullopt leaves it
        // open. The 4x5 case has 6 at both ends, so its solution must take six swipes.
        std::optional<int> maxMoves;
    };
    const Case cases[] = {
        {Settings({3, 3}, 0, false, 1), std::nullopt},
        {Settings({2, 2}, 0, false, 1), std::nullopt},
        {Settings({4, 5}, 2, false, 7, 6), 6},
        {Settings({5, 5}, 0, true, 3, 5), std::nullopt},
        {Settings({5, 6}, 2, true, 9, 8), 9},
        {Settings({6, 7}, 3, true, 11, 10), std::nullopt},
        {Settings({16, 3}, 1, false, 5, 4), std::nullopt},
        // Deeper than a short walk from the solved layout ever goes.
        {Settings({5, 5}, 1, false, 21, 16), std::nullopt},
    };
    for (Case c : cases) {
        c.settings.maxMoves = c.maxMoves;
        const Index2 size = c.settings.size;
        SCOPED_TRACE(size.ToString() + " gold " + std::to_string(c.settings.gold) + (c.settings.mines ? " mines" : ""));
        const GenerateResult result = LevelGenerator::Generate(c.settings);
        ASSERT_TRUE(result) << result.error;
        const GeneratedLevel& generated = *result.generated;
        const Level& level = generated.level;

        // Runs the check on a copy, so the entrance, exit and flag it works out can be compared
        // with those the generator stored.
        Level checked = level;
        checked.CheckLevel();
        EXPECT_TRUE(level.isLevelCorrect);
        EXPECT_TRUE(checked.isLevelCorrect) << checked.errorString;
        EXPECT_EQ(checked.start, level.start);
        EXPECT_EQ(checked.finish, level.finish);
        EXPECT_EQ(level.size, size);

        int gold = 0, mines = 0, gaps = 0;
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                const Index2 cell(x, y);
                const int extra = At(level.extraProps, cell);
                gold += extra == static_cast<int>(ExtraProperty::Gold);
                mines += extra == static_cast<int>(ExtraProperty::Mine);
                gaps += At(level.items, cell) == static_cast<int>(CellType::Empty);
                // Gold and mines must lie on road tiles that the shuffle left in place, and not on
                // the entrance.
                if (extra != static_cast<int>(ExtraProperty::Normal)) {
                    EXPECT_EQ(At(level.items, cell), static_cast<int>(CellType::Rails)) << cell.ToString();
                    EXPECT_EQ(At(level.itemsShuffled, cell), At(level.items, cell)) << cell.ToString();
                    EXPECT_NE(cell, level.start);
                    if (extra == static_cast<int>(ExtraProperty::Mine)) {
                        EXPECT_TRUE(y > 0 && y < size.y - 1) << "a mine on an edge row counts as a road end";
                    }
                }
                if (At(level.items, cell) == static_cast<int>(CellType::Static)) {
                    EXPECT_EQ(At(level.itemsShuffled, cell), At(level.items, cell)) << cell.ToString();
                }
            }
        }
        EXPECT_EQ(gold, c.settings.gold);
        EXPECT_EQ(mines, c.settings.mines ? 2 : 0);
        EXPECT_EQ(gaps, 1);

        RoadSearch search;
        // Passing true builds the grid from the solved layout; without it the grid holds the
        // shuffled one that play starts from.
        const RoadGrid solved = RoadGrid::FromLevel(level, true);
        EXPECT_TRUE(search.IsComplete(solved, gold));
        // MinesPassed tells of the search just run, so it has to be read before the same object
        // searches the starting grid.
        EXPECT_EQ(search.MinesPassed(), c.settings.mines) << "with mines the only road runs through the tunnel";
        const RoadGrid start = RoadGrid::FromLevel(level);
        EXPECT_FALSE(search.IsComplete(start, gold));

        const int swipes = static_cast<int>(generated.solution.size());
        const SolveResult answer = LevelSolver::Solve(level);
        EXPECT_GE(answer.atLeast, std::max(1, c.settings.minMoves));
        // A proven solution must be exactly as long as the solver's lower limit. For an unproven
        // one both sides are atLeast, so its length is not compared here.
        EXPECT_EQ(generated.proven ? swipes : answer.atLeast, answer.atLeast);
        if (c.maxMoves) {
            EXPECT_LE(swipes, *c.maxMoves);
        }
        const SolveResult again = LevelSolver::Solve(level);
        EXPECT_EQ(again.swipes, generated.solution);
        EXPECT_EQ(generated.seed, c.settings.seed);
        EXPECT_GE(generated.draws, 1);
    }
}

TEST(LevelGenerator, FixedTilesCanBeCounted) {
    GeneratorSettings settings = Settings({5, 5}, 1, false, 2);
    // Zero is a real request, for a level without fixed tiles, and must not be taken as having no
    // preference.
    for (const int fixed : {0, 4}) {
        settings.staticTiles = fixed;
        const GenerateResult result = LevelGenerator::Generate(settings);
        ASSERT_TRUE(result) << result.error;
        int count = 0;
        for (const auto& column : result.generated->level.items) {
            for (const int code : column.ints) count += code == static_cast<int>(CellType::Static);
        }
        EXPECT_EQ(count, fixed);
    }
}

TEST(LevelGenerator, RefusesSettingsThatCanNeverGiveALevel) {
    // Applies a change to a plain 4x4 request, so the refusal can be traced to that change. The
    // base matters too: 16 gold bars would fill all 16 cells and leave none for the gap, and a
    // maxMoves of 0 falls below its minMoves of 1.
    const auto with = [](auto change) {
        GeneratorSettings settings = Settings({4, 4}, 0, false, 1);
        change(settings);
        return settings;
    };
    const struct {
        GeneratorSettings settings;
        const char* refusal;
    } cases[] = {
        {with([](GeneratorSettings& s) { s.size = {1, 5}; }), "the size is 1x5, expected 2 to 16 cells each way"},
        {with([](GeneratorSettings& s) { s.size = {17, 5}; }), "the size is 17x5, expected 2 to 16 cells each way"},
        {with([](GeneratorSettings& s) { s.gold = 16; }), "the grid has no room for 16 gold bars"},
        {with([](GeneratorSettings& s) { s.gold = -1; }), "the grid has no room for -1 gold bars"},
        {with([](GeneratorSettings& s) { s.size = {5, 2}, s.mines = true; }),
         "mines need at least 3 rows: neither mine may lie on the bottom or top row"},
        {with([](GeneratorSettings& s) { s.minMoves = 401; }), "the fewest swipes asked for is 401, expected 0 to 400"},
        {with([](GeneratorSettings& s) { s.minMoves = 5, s.maxMoves = 4; }),
         "the most swipes allowed, 4, is below the fewest asked for"},
        {with([](GeneratorSettings& s) { s.maxMoves = 0; }), "the most swipes allowed, 0, is below the fewest asked for"},
        {with([](GeneratorSettings& s) { s.staticTiles = 16; }), "the grid has no room for 16 fixed tiles"},
        {with([](GeneratorSettings& s) { s.draws = 0; }), "at least one draw is needed"},
    };
    for (const auto& c : cases) {
        // Refusal gives the reason without generating a level; Generate must fail with the same
        // words, so the two have to follow the same rules.
        EXPECT_EQ(LevelGenerator::Refusal(c.settings), c.refusal);
        const GenerateResult result = LevelGenerator::Generate(c.settings);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.refusal);
    }
}

TEST(LevelGenerator, SaysSoWhenNoDrawMeetsTheSettings) {
    // Three tiles and a gap give few arrangements, and none drawn here needs six swipes. The
    // settings themselves are not refused, as the message about 20 used draws shows.
    GeneratorSettings settings = Settings({2, 2}, 0, false, 8, 6);
    settings.draws = 20;
    const GenerateResult result = LevelGenerator::Generate(settings);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "no level in 20 draws from seed 8 met the settings");

    settings = Settings({3, 3}, 6, false, 8);
    // The assignment above replaced the whole settings object, so the low draw count has to be set
    // again to keep the failing run short.
    settings.draws = 20;
    EXPECT_FALSE(LevelGenerator::Generate(settings)) << "a 3x3 road has no room for six gold bars off the entrance";
}

}  // namespace
}  // namespace railslide
