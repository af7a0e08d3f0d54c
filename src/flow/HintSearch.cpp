#include "flow/HintSearch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define RAILSLIDE_HINT_THREADS 1
#include <thread>
#endif

#include "grid/LevelSolver.h"

namespace railslide {

std::atomic<int> HintSearch::runningSearches{0};

// What a search and its owner share. The worker keeps it alive after the owner has let go, so
// a dropped search ends on memory of its own.
struct HintSearch::Job {
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable ended;
    bool finished = false;
    SolveResult answer;
    // Without threads: the search itself, advanced by whoever asks.
    std::optional<SolveTask> task;
};

#if defined(RAILSLIDE_HINT_THREADS)
namespace {

void Finish(HintSearch::Job& job, SolveResult answer) {
    {
        const std::lock_guard<std::mutex> hold(job.lock);
        job.answer = std::move(answer);
        job.finished = true;
    }
    job.ended.notify_all();
}

}  // namespace
#endif

HintSearch::~HintSearch() { Cancel(); }

void HintSearch::Cancel() {
    if (!job) return;
    job->stop = true;
#if !defined(RAILSLIDE_HINT_THREADS)
    // No worker is left to count it out.
    if (!job->finished) --runningSearches;
#endif
    job.reset();
}

void HintSearch::Request(const RoadGrid& board, std::uint64_t version) {
    if (job && searched == version) return;
    Cancel();
    job = std::make_shared<Job>();
    searched = version;
    SolveLimits limits;
    limits.maxStates = ProofStates;
    limits.stop = &job->stop;
    ++runningSearches;
#if defined(RAILSLIDE_HINT_THREADS)
    std::thread([running = job, board, limits] {
        SolveResult answer = LevelSolver::Solve(board, limits);
        --runningSearches;
        Finish(*running, std::move(answer));
    }).detach();
#else
    job->task.emplace(board, limits);
#endif
}

bool HintSearch::Ended(bool wait) {
    if (!job) return false;
#if defined(RAILSLIDE_HINT_THREADS)
    std::unique_lock<std::mutex> hold(job->lock);
    if (wait) job->ended.wait(hold, [this] { return job->finished; });
    return job->finished;
#else
    if (job->finished) return true;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(SliceMilliseconds);
    // Small steps, so that a slice overruns its time by little.
    while (!job->task->Advance(512)) {
        if (!wait && Clock::now() >= until) return false;
    }
    --runningSearches;
    job->finished = true;
    job->answer = job->task->Result();
    job->task.reset();
    return true;
#endif
}

bool HintSearch::Answer(std::uint64_t version, bool wait, std::vector<Index2>& swipes) {
    SolveResult result;
    if (!Result(version, wait, result)) return false;
    if (result.outcome == SolveResult::Outcome::Solved) {
        swipes = std::move(result.swipes);
    } else {
        swipes.clear();
    }
    return true;
}

bool HintSearch::Result(std::uint64_t version, bool wait, SolveResult& result) {
    if (!job || searched != version || !Ended(wait)) return false;
    result = job->answer;
    return true;
}

}  // namespace railslide
