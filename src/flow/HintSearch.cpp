#include "flow/HintSearch.h"

#include "grid/LevelSolver.h"

namespace railslide {

std::atomic<int> HintSearch::runningSearches{0};

HintSearch::~HintSearch() { Join(); }

void HintSearch::Join() {
    if (worker.joinable()) worker.join();
    running = false;
}

void HintSearch::Request(const RoadGrid& board, std::uint64_t version) {
    if (any && searched == version) return;
    // The solver cannot be stopped halfway; a search still running for an older board is
    // waited for here, which only a player pressing for hints faster than they come meets.
    Join();
    grid = board;
    searched = version;
    any = true;
    finished = false;
    ++runningSearches;
    const auto search = [this] {
        // The solver's tables are gone once it returns.
        answer = LevelSolver::Solve(grid);
        --runningSearches;
        finished = true;
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads searches at once.
    search();
#else
    running = true;
    worker = std::thread(search);
#endif
}

bool HintSearch::Answer(std::uint64_t version, bool wait, std::vector<Index2>& swipes) {
    if (!any || searched != version) return false;
    if (running && !wait && !finished) return false;
    Join();
    if (answer.outcome == SolveResult::Outcome::Solved) {
        swipes = answer.swipes;
    } else {
        swipes.clear();
    }
    return true;
}

bool HintSearch::Result(std::uint64_t version, bool wait, SolveResult& result) {
    if (!any || searched != version) return false;
    if (running && !wait && !finished) return false;
    Join();
    result = answer;
    return true;
}

}  // namespace railslide
