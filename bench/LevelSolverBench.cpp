/*
 * Times the level solver on the shipped levels: across the whole pack, and on the one level that
 * took it longest. Both benchmarks reach the levels through Pack and add up the states of each
 * result, to report a rate beside the time.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "grid/LevelSolver.h"
#include "grid/LevelsDatabase.h"

namespace {

using railslide::LevelSolver;
using railslide::SolveResult;

const railslide::LevelsDatabase* Pack() {
    // Loaded on the first call and kept to the end of the program, so pointers to its levels stay
    // good; a failed load gives null.
    static const railslide::DatabaseLoadResult loaded =
        railslide::LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
    return loaded.database.get();
}

// The shipped level whose solve took longest in one timed pass over the pack.
const railslide::LevelDBItem* SlowestLevel() {
    static const railslide::LevelDBItem* slowest = [] {
        const railslide::LevelDBItem* found = nullptr;
        auto longest = std::chrono::steady_clock::duration::zero();
        // Pack is used unchecked here, so a caller must first see that it loaded.
        for (const auto& item : Pack()->Levels()) {
            const auto began = std::chrono::steady_clock::now();
            // Keeps the compiler from dropping a solve whose result nobody reads.
            benchmark::DoNotOptimize(LevelSolver::Solve(*item.level));
            const auto took = std::chrono::steady_clock::now() - began;
            if (took > longest) {
                longest = took;
                found = &item;
            }
        }
        return found;
    }();
    return slowest;
}

void BM_SolveShippedPack(benchmark::State& state) {
    if (!Pack()) {
        state.SkipWithError("the shipped pack does not load");
        return;
    }
    std::size_t states = 0;
    for (auto _ : state) {
        for (const auto& item : Pack()->Levels()) states += LevelSolver::Solve(*item.level).states;
    }
    // A rate counter is divided by the measured time: 5000 states in 2 seconds show as 2500.
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(Pack()->LevelsAmount());
}
BENCHMARK(BM_SolveShippedPack)->Unit(benchmark::kMillisecond);

void BM_SolveSlowestShippedLevel(benchmark::State& state) {
    // Found before the loop, so the pass over the pack is not timed.
    const railslide::LevelDBItem* slowest = Pack() ? SlowestLevel() : nullptr;
    if (!slowest) {
        state.SkipWithError("the shipped pack does not load");
        return;
    }
    // Outlives the loop because the label describes the last solve, while states sums them all.
    SolveResult solved;
    std::size_t states = 0;
    for (auto _ : state) {
        solved = LevelSolver::Solve(*slowest->level);
        states += solved.states;
    }
    state.SetLabel("level " + std::to_string(slowest->Number()) + ", " + std::to_string(solved.swipes.size()) +
                   " swipes, " + std::to_string(solved.states) + " states");
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveSlowestShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
