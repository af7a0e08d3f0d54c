#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/Index2.h"
#include "grid/LevelSolver.h"
#include "grid/RoadSearch.h"

namespace railslide {

// Solves the board in play off the frame. With threads, each search runs on a worker of its
// own; a search for a board that is no longer in play is told to stop and left to end by
// itself, never waited for, and so is one still running when its owner goes. Without threads
// (a page built without them), the search advances a slice at a time whenever its answer is
// asked for, a few milliseconds a frame.
class HintSearch {
public:
    HintSearch() = default;
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Starts a search for `board`, known to the caller as `version`, unless one for that
    // version already ran or runs. One for another version is dropped.
    void Request(const RoadGrid& board, std::uint64_t version);
    // True, with the swipes of an answer (empty when there is none within reach), once the
    // search for `version` has ended. With `wait` it runs or waits to that end, for runtimes
    // whose frames are not real time, so that a script repeats.
    bool Answer(std::uint64_t version, bool wait, std::vector<Index2>& swipes);
    // The same with the whole result: solved, unsolvable or given up, and the states searched.
    bool Result(std::uint64_t version, bool wait, SolveResult& result);
    // Stops the search in hand, if any, without waiting for it.
    void Cancel();

    // Searches running now, in every HintSearch: while one runs, its tables are in the heap.
    static int Running() { return runningSearches.load(); }

    // How long a slice may take on the frame, for runtimes without threads.
    static constexpr double SliceMilliseconds = 4.0;
    // The proof's cap for a hint: far past what any shipped level's start needs (under 100,000
    // arrangements), short enough that a board the proof cannot finish still shows its arrow
    // within a second in a phone's browser. The same on every build, so scripts repeat.
    static constexpr std::size_t ProofStates = 1'000'000;

    struct Job;

private:
    bool Ended(bool wait);

    static std::atomic<int> runningSearches;

    std::shared_ptr<Job> job;
    std::uint64_t searched = 0;
};

}  // namespace railslide
