/*
 * Runs a MakeTask in small pieces until it ends, on a detached thread or inside Poll. Start wraps
 * the task in a Job held by shared_ptr, so that thread and owner each keep it alive. While a
 * thread works, Poll keeps off the task; the finished flag hands it back, and Poll then moves the
 * result out and drops the job.
 */
#include "flow/LevelMaking.h"

#include <atomic>
#include <chrono>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define RAILSLIDE_MAKING_THREADS 1
#include <thread>
#endif

namespace railslide {

// What a worker and its owner share; the worker keeps it alive after the owner has let go.
struct LevelMaking::Job {
    Job(MakeTask task, bool steady) : task(std::move(task)), steady(steady) {}

    MakeTask task;
    const bool steady;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    bool threaded = false;
};

LevelMaking::~LevelMaking() { Stop(); }

void LevelMaking::Stop() {
    if (!job) return;
    job->stop = true;
    job.reset();
}

void LevelMaking::Start(MakeTask task, bool steady) {
    Stop();
    job = std::make_shared<Job>(std::move(task), steady);
    if (job->task.Done()) {
        job->finished = true;
        return;
    }
#if defined(RAILSLIDE_MAKING_THREADS)
    if (!job->steady) {
        job->threaded = true;
        std::thread([running = job] {
            // Relaxed order is enough for stop, which carries no other data; it is read between
            // two pieces.
            while (!running->stop.load(std::memory_order_relaxed) && !running->task.Advance(PieceExpansions)) {
            }
            running->finished.store(true, std::memory_order_release);
        }).detach();
    }
#endif
}

bool LevelMaking::Poll(std::optional<MadeLevel>& made) {
    if (!job) return false;
    if (!job->finished.load(std::memory_order_acquire) && !job->threaded) {
        if (job->steady) {
            for (int piece = 0; piece < SteadyPieces && !job->task.Advance(SteadyExpansions); ++piece) {
            }
        } else {
            using Clock = std::chrono::steady_clock;
            const auto until = Clock::now() + std::chrono::duration<double, std::milli>(SliceMilliseconds);
            // A piece runs before the clock is read, so even a slow frame makes progress.
            while (!job->task.Advance(PieceExpansions) && Clock::now() < until) {
            }
        }
        if (job->task.Done()) job->finished = true;
    }
    // Pairs with the worker's release store, so the result is complete before it is moved out.
    if (!job->finished.load(std::memory_order_acquire)) return false;
    made = std::move(job->task.Result());
    job.reset();
    return true;
}

}  // namespace railslide
