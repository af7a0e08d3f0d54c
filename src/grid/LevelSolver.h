#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/RoadSearch.h"

namespace railslide {

struct SolveResult {
    enum class Outcome {
        Solved,
        // Every arrangement reachable from the start was tried and none completes the road.
        Unsolvable,
        // The search reached its cap on arrangements before it could tell.
        GaveUp,
        // The caller's stop flag was raised; nothing was found.
        Stopped,
    };

    Outcome outcome = Outcome::Unsolvable;
    // Solved with the fewest swipes there are; a Solved result that is not proven is still a
    // whole answer, played as it stands it completes the road, but a shorter one may exist.
    bool proven = false;
    // The swipes in the order the player makes them; empty when the start is already complete.
    std::vector<Index2> swipes;
    // Distinct arrangements the search reached, the start included.
    std::size_t states = 0;
};

// Finds the fewest swipes that take a level's starting layout to an arrangement the road search
// accepts, gold and tunnel included, moving tiles exactly as the game does (Rulebook). Breadth
// first over arrangements: the fixed, gold and mine tiles never move, so an arrangement is only
// the gap's position and which of the other cells hold road tiles, packed into a few 64-bit
// words.
struct SolveLimits {
    // Arrangements the proving search may keep; past them it stops proving and looks for any
    // answer instead, unless `prove` alone is asked for.
    std::size_t maxStates = 4'000'000;
    // Only the fewest count: no answer that is not proven.
    bool proveOnly = false;
    // Raised by another thread to stop the search at once; it then returns Stopped.
    const std::atomic<bool>* stop = nullptr;
};

class LevelSolver {
public:
    static constexpr std::size_t DefaultMaxStates = 4'000'000;

    // A level the rulebook refuses comes back Unsolvable with no states.
    static SolveResult Solve(const Level& level, std::size_t maxStates = DefaultMaxStates);
    // From an arrangement in play, with its gap, marks and tunnel as they stand; one whose gap
    // is not on the grid comes back Unsolvable with no states.
    static SolveResult Solve(const RoadGrid& arrangement, std::size_t maxStates = DefaultMaxStates);
    static SolveResult Solve(const Level& level, const SolveLimits& limits);
    static SolveResult Solve(const RoadGrid& arrangement, const SolveLimits& limits);

    // "left", "right", "up" or "down"; empty for anything else.
    static std::string_view DirectionName(Index2 direction);
};

}  // namespace railslide
