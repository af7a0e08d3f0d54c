/*
 * Makes the blank grid a new level is drawn on, and looks for a seed whose shuffle breaks the
 * road. Each try resets the shared offset order and seeds a fresh generator, so the same level and
 * seed repeat the same start. The level passed in keeps the last start tried, even when nothing is
 * returned.
 */
#include "grid/LevelAuthoring.h"

#include <vector>

#include "grid/CellType.h"
#include "grid/LevelsDatabase.h"
#include "platform/Random.h"

namespace railslide {

Level LevelAuthoring::EmptyDraft(Index2 size) {
    Level level;
    level.size = size;
    level.items.assign(static_cast<std::size_t>(size.x),
                       Level::IntArray(std::vector<std::int32_t>(static_cast<std::size_t>(size.y),
                                                                 static_cast<std::int32_t>(CellType::Movable))));
    // Written without a bounds check, so `size` must be at least 1 by 1.
    level.items[0].ints[0] = static_cast<std::int32_t>(CellType::Empty);
    level.itemsShuffled = level.items;
    level.extraProps.assign(static_cast<std::size_t>(size.x),
                            Level::IntArray(std::vector<std::int32_t>(static_cast<std::size_t>(size.y), 0)));
    level.CheckLevel();
    return level;
}

std::optional<LevelAuthoring::Shuffled> LevelAuthoring::Shuffle(Level& level, std::uint64_t seed, std::string* error) {
    for (int attempt = 0; attempt < ShuffleSeeds; ++attempt, ++seed) {
        Level::randomOffsets = {Index2::left, Index2::right, Index2::down, Index2::up};
        platform::Random random(seed);
        if (!level.ShuffleItems(random)) return std::nullopt;
        if (level.itemsShuffled == level.items) continue;
        SolveResult solved = LevelSolver::Solve(level, LevelsDatabase::QuickSolveStates);
        // Solved without a swipe means already complete. Other outcomes are accepted.
        if (solved.outcome == SolveResult::Outcome::Solved && solved.swipes.empty()) continue;
        return Shuffled{seed, std::move(solved)};
    }
    if (error) *error = "no shuffle in " + std::to_string(ShuffleSeeds) + " seeds left the road broken";
    return std::nullopt;
}

}  // namespace railslide
