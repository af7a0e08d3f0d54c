#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "grid/LevelGenerator.h"
#include "grid/LevelSolver.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"
#include "support/FarBoards.h"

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

// Boards a lost player holds: 300 random swipes from the starts of the ten largest shipped
// levels, three from each. One board per run; the counters say what the search did. Its memory
// is measured as a whole process: bench/measure-solver.sh.
const std::vector<railslide::testing::FarBoard>& FarBoards() {
    static const auto boards = railslide::testing::FarBoards(RAILSLIDE_ASSETS_DIR, 10, 3, 300);
    return boards;
}

void BM_SolveFarBoard(benchmark::State& state) {
    const auto& boards = FarBoards();
    const auto index = static_cast<std::size_t>(state.range(0));
    if (index >= boards.size()) {
        state.SkipWithError("the shipped pack does not load");
        return;
    }
    // In the pieces the solver's own loop takes, the longest of which a frame would carry.
    SolveResult solved;
    double longest = 0.0;
    for (auto _ : state) {
        railslide::SolveTask task(railslide::RoadGrid::FromLevel(boards[index].level), railslide::SolveLimits{});
        longest = 0.0;
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = task.Advance(4096);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        solved = task.Result();
    }
    state.counters["longest_piece_ms"] = longest;
    state.SetLabel(boards[index].name + ": " + std::to_string(solved.swipes.size()) + " swipes" +
                   (solved.outcome != SolveResult::Outcome::Solved ? " (no answer)"
                    : solved.proven                                ? " (fewest)"
                                                                   : " (not proven fewest)"));
    state.counters["states"] = static_cast<double>(solved.states);
}
BENCHMARK(BM_SolveFarBoard)->DenseRange(0, 29)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bound alone, as the generator asks for it on every arrangement it walks through and the
// weighted passes on every arrangement they keep: each far board in turn, its set-up included.
void BM_LowerBoundFarBoards(benchmark::State& state) {
    const auto& boards = FarBoards();
    if (boards.empty()) {
        state.SkipWithError("the shipped pack does not load");
        return;
    }
    std::vector<railslide::RoadGrid> grids;
    for (const auto& board : boards) grids.push_back(railslide::RoadGrid::FromLevel(board.level));
    int sum = 0;
    for (auto _ : state) {
        for (const auto& grid : grids) sum += LevelSolver::LowerBound(grid);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["bounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * grids.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LowerBoundFarBoards)->Unit(benchmark::kMicrosecond);

// A deep level drawn from a seed, as the level tool's generate does.
void BM_GenerateDeepLevel(benchmark::State& state) {
    railslide::GeneratorSettings settings;
    settings.size = railslide::Index2(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    settings.minMoves = static_cast<int>(state.range(1));
    settings.seed = 1;
    railslide::GenerateResult result;
    for (auto _ : state) result = railslide::LevelGenerator::Generate(settings);
    if (!result) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    state.SetLabel(std::to_string(result.generated->solution.size()) + " swipes after " + std::to_string(result.generated->draws) +
                   " draws" + (result.generated->proven ? "" : " (not proven fewest)"));
}
BENCHMARK(BM_GenerateDeepLevel)->Args({6, 20})->Args({8, 20})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
