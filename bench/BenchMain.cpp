/*
 * Times one bounded draw from a fixed-seed random generator and supplies the benchmark program's
 * main.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Random.h"

namespace {

void BM_RandomRange(benchmark::State& state) {
    railslide::platform::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 100));
}
BENCHMARK(BM_RandomRange);

}  // namespace

BENCHMARK_MAIN();
