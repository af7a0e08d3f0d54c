/*
 * Makes blank drawings, finds a seed whose shuffle breaks a solved road, and looks for reasons a
 * stored level cannot be completed. Reasons are sought from cheap to dear: the stored ends and
 * marks are compared with a freshly checked copy first, and a search from the start runs if that
 * finds nothing. An empty string means no reason was found, not that the level can be won.
 */
#include "grid/LevelAuthoring.h"

#include <vector>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelsDatabase.h"
#include "grid/Rulebook.h"
#include "platform/core/Random.h"

namespace railslide {

namespace {

// Lies off the grid, so an end that still equals it after CheckLevel is one the check did not
// write.
constexpr Index2 NotFound{-1, -1};

std::int32_t CodeAt(const std::vector<Level::IntArray>& layout, Index2 p) { return layout[p.x].ints[p.y]; }

// What stands at a stored end the road does not have: on a cell that never moves, the player
// can never bring road there either.
std::string StoredEnd(const Level& level, Index2 p, const char* name) {
    std::string out = std::string("its stored ") + name + " " + p.ToString();
    // This test has to come before CodeAt, which indexes the layouts unchecked.
    if (!(p.x >= 0 && p.x < level.size.x && p.y >= 0 && p.y < level.size.y)) return out + " (off the grid)";
    const std::int32_t type = CodeAt(level.itemsShuffled, p);
    const std::int32_t mark = CodeAt(level.extraProps, p);
    if (type == static_cast<std::int32_t>(CellType::Static)) return out + " (a fixed tile, which never holds road)";
    if (type == static_cast<std::int32_t>(CellType::Movable) && mark != static_cast<std::int32_t>(ExtraProperty::Normal)) {
        return out + " (a plain tile with " + (mark == static_cast<std::int32_t>(ExtraProperty::Gold) ? "gold" : "a mine") +
               ", which never moves)";
    }
    return out;
}

}  // namespace

Level LevelAuthoring::EmptyDraft(Index2 size) {
    Level level;
    level.size = size;
    level.items.assign(static_cast<std::size_t>(size.x),
                       Level::IntArray(std::vector<std::int32_t>(static_cast<std::size_t>(size.y),
                                                                 static_cast<std::int32_t>(CellType::Movable))));
    // Needs a size of at least 1 by 1, as the gap goes into column 0, row 0.
    level.items[0].ints[0] = static_cast<std::int32_t>(CellType::Empty);
    level.itemsShuffled = level.items;
    level.extraProps.assign(static_cast<std::size_t>(size.x),
                            Level::IntArray(std::vector<std::int32_t>(static_cast<std::size_t>(size.y), 0)));
    level.CheckLevel();
    return level;
}

std::optional<LevelAuthoring::Shuffled> LevelAuthoring::Shuffle(Level& level, std::uint64_t seed, std::string* error) {
    // Each attempt starts a new generator, so the seed returned is enough to repeat the result:
    // from 7 the tries are 7, 8, 9 and so on up to 206.
    for (int attempt = 0; attempt < ShuffleSeeds; ++attempt, ++seed) {
        platform::Random random(seed);
        // No other seed is tried here, and the untouched error text is how LevelDraft::Shuffle
        // tells this case from running out of seeds.
        if (!level.ShuffleItems(random)) return std::nullopt;
        if (level.itemsShuffled == level.items) continue;
        SolveResult solved = LevelSolver::Solve(level, LevelsDatabase::QuickSolveStates);
        // A start can differ from the solved layout and still hold a whole road, which shows as a
        // solution of no swipes. A search that ended without an answer is accepted, so callers
        // must look at the outcome.
        if (solved.outcome == SolveResult::Outcome::Solved && solved.swipes.empty()) continue;
        return Shuffled{seed, std::move(solved)};
    }
    if (error) *error = "no shuffle in " + std::to_string(ShuffleSeeds) + " seeds left the road broken";
    return std::nullopt;
}

std::string LevelAuthoring::CannotBeWon(const Level& level) {
    std::optional<SolveResult> search;
    return CannotBeWon(level, search);
}

std::string LevelAuthoring::CannotBeWonAsStored(const Level& level) {
    Level computed = level;
    // Clearing both ends on a copy shows which of them the check finds.
    computed.start = NotFound;
    computed.finish = NotFound;
    computed.CheckLevel();
    if (!computed.isLevelCorrect) return {};
    if (computed.finish == NotFound) return "both ends of its road are on the bottom row, so it has no exit";
    if (computed.start == NotFound) return "both ends of its road are on the top row, so it has no entrance";
    if (!Rulebook::Refusal(computed).empty()) return {};

    // The game plays the stored ends, whatever the road says.
    const bool staleStart = level.start != computed.start;
    const bool staleFinish = level.finish != computed.finish;
    if (staleStart && staleFinish) {
        // Cutting four letters drops the second "its ", giving "its stored start ... and stored
        // finish ...".
        return StoredEnd(level, level.start, "start") + " and " + StoredEnd(level, level.finish, "finish").substr(4) +
               " are not the road's ends " + computed.start.ToString() + " and " + computed.finish.ToString() +
               "; check --write sets them";
    }
    if (staleStart) {
        return StoredEnd(level, level.start, "start") + " is not the road's entrance " + computed.start.ToString() +
               "; check --write sets it";
    }
    if (staleFinish) {
        return StoredEnd(level, level.finish, "finish") + " is not the road's exit " + computed.finish.ToString() +
               "; check --write sets it";
    }
    // The road's own ends hold road in the solved layout, and whatever never moves stands alike
    // in the start, so no fixed or marked tile can block them; gold on the entrance still is lost.
    if (CodeAt(level.extraProps, level.start) == static_cast<std::int32_t>(ExtraProperty::Gold)) {
        return "gold on the entrance " + level.start.ToString() + ", which the road never counts";
    }
    return {};
}

std::string LevelAuthoring::CannotBeWon(const Level& level, std::optional<SolveResult>& search, const SolveLimits& limits) {
    if (std::string why = CannotBeWonAsStored(level); !why.empty()) return why;
    // Past that, the stored ends are the road's: what the validator or the rulebook refuses is
    // theirs to say.
    Level checked = level;
    // Checked on a copy, since the level is const and its own isLevelCorrect may be out of date.
    checked.CheckLevel();
    if (!checked.isLevelCorrect || !Rulebook::Refusal(checked).empty()) return {};

    // Left in the caller's optional, so LevelCode::Read can look at the same search afterwards.
    if (!search) search = LevelSolver::Solve(level, limits);
    // A search that hit its limit falls through to the empty answer.
    if (search->outcome == SolveResult::Outcome::Unsolvable) {
        return "no arrangement its tiles can reach completes the road (" + std::to_string(search->states) +
               " arrangements searched)";
    }
    return {};
}

}  // namespace railslide
