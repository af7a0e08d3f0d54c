#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/GameScene.h"
#include "content/GameServices.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "playfield/LevelController.h"

#include "BenchLevels.h"
#include "support/AllocationCounter.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// Plays nothing and keeps nothing, so the sounds of a load cost nothing here.
class SilentAudio : public AudioService {
public:
    AudioHandle Play(AudioClip, float, float) override { return 1; }
    void SetLoop(AudioHandle, bool) override {}
    void Stop(AudioHandle) override {}
};

// The Game scene playing one level, warmed so every pool has grown to what it asks.
struct ShippedGame {
    LogCapture log;
    SilentAudio audio;
    std::unique_ptr<LevelsDatabase> database = std::make_unique<LevelsDatabase>();
    content::GameServices services{{.levels = database.get(), .audio = &audio, .seed = 1}};
    std::unique_ptr<HeadlessRuntime> rt;
    const Level* level = nullptr;

    explicit ShippedGame(const Level* played) : level(played) {
        if (!level) return;
        database->Add(LevelDBItem(1, std::make_unique<Level>(*level)));
        rt = std::make_unique<HeadlessRuntime>();
        content::RegisterGameScene(rt->scenes);
        rt->scenes.LoadNow(SceneNames::Game);
        rt->Step();
        for (int i = 0; i < 200; ++i) Load();
    }
    ~ShippedGame() { rt.reset(); }
    void Load() {
        LevelController::Load(*level);
        rt->Step();
    }
};

// A warm load of the Game scene: every pool returned, the grid taken and dressed again.
void BM_LevelLoad(benchmark::State& state) {
    ShippedGame game(bench::BenchLevel(state.range(0)));
    if (!game.level) {
        state.SkipWithError("no level to load");
        return;
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing::Allocations();
        LevelController::Load(*game.level);
        allocations += testing::Allocations() - before;
        state.PauseTiming();
        game.rt->Step();
        state.ResumeTiming();
    }
    state.counters["allocs_per_load"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(bench::SizeLabel(*game.level, state.range(0)));
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of the real Game scene at rest on its level, past the fade-in and the cart's
// entrance: the engine's share of a frame in play, without drawing.
void BM_GameSceneFrame(benchmark::State& state) {
    ShippedGame game(bench::BenchLevel(state.range(0)));
    if (!game.level) {
        state.SkipWithError("no level to play");
        return;
    }
    game.rt->Step(300);
    const long before = testing::Allocations();
    for (auto _ : state) game.rt->Step();
    state.counters["objects"] = game.rt->scenes.ObjectCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetLabel(bench::SizeLabel(*game.level, state.range(0)));
}
BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The road check the playfield runs after every move: the solved layout is a full search that
// succeeds, the starting layout one that fails.
void BM_CompletionCheck(benchmark::State& state) {
    ShippedGame game(bench::LargestShippedLevel());
    const bool solved = state.range(0) == 1;
    const RoadGrid grid = RoadGrid::FromLevel(*game.level, solved);
    const int gold = grid.GoldCount();
    RoadSearch search;
    const long before = testing::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(search.IsComplete(grid, gold));
    state.counters["allocs_per_check"] =
        static_cast<double>(testing::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetLabel(solved ? "solved layout" : "starting layout");
}
BENCHMARK(BM_CompletionCheck)->Arg(0)->Arg(1);

}  // namespace
