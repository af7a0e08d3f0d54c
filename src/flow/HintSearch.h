#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "grid/Index2.h"
#include "grid/LevelSolver.h"
#include "grid/RoadSearch.h"

namespace railslide {

// Finds a shortest solution from the board in play on a worker thread, so that no frame waits
// for the solver. One search at a time: a board handed in while one runs waits its turn.
class HintSearch {
public:
    HintSearch() = default;
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Starts a search for `board`, known to the caller as `version`, unless one for that
    // version already ran or runs.
    void Request(const RoadGrid& board, std::uint64_t version);
    // True, with the swipes of a shortest solution (empty when there is none within reach),
    // once the search for `version` has ended. With `wait` it waits for that end, for runtimes
    // whose frames are not real time.
    bool Answer(std::uint64_t version, bool wait, std::vector<Index2>& swipes);
    // The same with the whole result: solved, unsolvable or given up, and the states searched.
    bool Result(std::uint64_t version, bool wait, SolveResult& result);

    // Searches running now, in every HintSearch: while one runs, its tables are in the heap.
    static int Running() { return runningSearches.load(); }

private:
    void Join();

    static std::atomic<int> runningSearches;

    std::thread worker;
    std::atomic<bool> finished{false};
    bool running = false;
    std::uint64_t searched = 0;
    bool any = false;
    RoadGrid grid;
    SolveResult answer;
};

}  // namespace railslide
