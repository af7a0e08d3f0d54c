#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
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
    // Distinct arrangements the search reached, the start included, over all of its passes.
    std::size_t states = 0;
    // No arrangement fewer swipes away completes the road: the count itself when proven,
    // otherwise what the bound and the depths the proof searched through show.
    int atLeast = 0;
};

struct SolveLimits {
    // Arrangements the proof (and the quick pass before it) may keep. The proof stops there
    // and, unless only a proof is asked for, the quick answer stands or the passes that look
    // for any answer take over; those keep to a memory cap of their own.
    std::size_t maxStates = 4'000'000;
    // Only the fewest count: no answer that is not proven.
    bool proveOnly = false;
    // Raised by another thread to stop the search at once; it then returns Stopped.
    const std::atomic<bool>* stop = nullptr;
};

class SolveTask;

// Finds the swipes that take an arrangement to one the road search accepts, gold and tunnel
// included, moving tiles exactly as the game does (Rulebook::Slide). The fixed, gold and mine
// tiles never move, so an arrangement is only the gap's position and which of the other cells
// hold road tiles, packed into a few 64-bit words.
//
// A search runs in passes. A quick best-first pass, led by a lower bound on the swipes left
// (every cell of the road still to be built needs a road tile of its own brought in, and no
// tile travels faster than a cell a swipe), finds some answer in a few milliseconds. Then the
// proof, breadth first from the start, looks for a shorter one: the first complete arrangement
// it meets is the fewest swipes, and if it reaches one swipe short of the quick answer without
// one, the quick answer is the fewest. Where the proof fills its cap first, the quick answer
// stands, unproven; where there was none, heavier-weighted passes look for any road at all.
// An unproven answer is shortened wherever a later arrangement of it is a few swipes from an
// earlier one.
//
// Everything is integer arithmetic over the level alone: one level gives the same answer on
// every build, in the browser as on the desktop.
class LevelSolver {
public:
    // The proof's cap: its tables for a 6 x 7 level stay under 56 MB.
    static constexpr std::size_t DefaultMaxStates = 4'000'000;

    // A level the rulebook refuses comes back Unsolvable with no states.
    static SolveResult Solve(const Level& level, std::size_t maxStates = DefaultMaxStates);
    // From an arrangement in play, with its gap, marks and tunnel as they stand; one whose gap
    // is not on the grid comes back Unsolvable with no states.
    static SolveResult Solve(const RoadGrid& arrangement, std::size_t maxStates = DefaultMaxStates);
    static SolveResult Solve(const Level& level, const SolveLimits& limits);
    static SolveResult Solve(const RoadGrid& arrangement, const SolveLimits& limits);

    // A lower bound on the swipes from the arrangement to a complete road; -1 when no
    // arrangement of these tiles can complete it.
    static int LowerBound(const RoadGrid& arrangement);

    // The swipes played on `start` by the search's own packed move, for holding it to the
    // rulebook's; nothing when one of them moves no tile.
    static std::optional<RoadGrid> Replay(const RoadGrid& start, const std::vector<Index2>& swipes);

    // "left", "right", "up" or "down"; empty for anything else.
    static std::string_view DirectionName(Index2 direction);
};

// One search that can be advanced a piece at a time, for a runtime that has no thread to give
// it: each Advance does at most `expansions` arrangements' worth of work and says whether the
// search has ended.
class SolveTask {
public:
    SolveTask(const RoadGrid& arrangement, const SolveLimits& limits);
    ~SolveTask();
    SolveTask(const SolveTask&) = delete;
    SolveTask& operator=(const SolveTask&) = delete;

    bool Advance(std::size_t expansions);
    bool Done() const;
    // The answer once Done; until then, an empty Unsolvable.
    const SolveResult& Result() const;

    class Pass;

private:
    std::unique_ptr<Pass> pass;
    SolveResult result;
    bool done = false;
};

}  // namespace railslide
