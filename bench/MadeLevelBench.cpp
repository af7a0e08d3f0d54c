#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "grid/CalendarDate.h"
#include "grid/DailyLevel.h"
#include "grid/ShippedLevels.h"

namespace {

using Clock = std::chrono::steady_clock;

// A level past the shipped ones made off the frame: the whole making, and the longest single
// piece of it, which is what a frame of a page without threads may have to carry.
void MakeInPieces(benchmark::State& state, railslide::MakeTask (*begin)(std::int64_t), std::int64_t key) {
    double longest = 0.0;
    double pieces = 0.0;
    for (auto _ : state) {
        railslide::MakeTask task = begin(key);
        pieces = 0.0;
        for (bool done = false; !done; ++pieces) {
            const auto start = Clock::now();
            done = task.Advance(512);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        benchmark::DoNotOptimize(task.Result());
    }
    state.counters["longest_piece_ms"] = longest;
    state.counters["pieces"] = pieces;
}

railslide::MakeTask Day(std::int64_t number) { return railslide::DailyLevel::Begin(railslide::CalendarDate::FromDayNumber(number)); }
railslide::MakeTask Endless(std::int64_t number) { return railslide::EndlessLevel::Begin(static_cast<int>(number)); }

// 2040-06-15 and 2037-01-10: a Friday that takes 11 draws, and a Saturday.
void BM_MakeDayPastShipped(benchmark::State& state) { MakeInPieces(state, Day, state.range(0)); }
BENCHMARK(BM_MakeDayPastShipped)->Arg(25733)->Arg(24481)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first endless level past the shipped ones.
void BM_MakeEndlessPastShipped(benchmark::State& state) {
    MakeInPieces(state, Endless, static_cast<std::int64_t>(railslide::ShippedEndless().size()) + 1);
}
BENCHMARK(BM_MakeEndlessPastShipped)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
