#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/GameScene.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "grid/RoadSearch.h"
#include "platform/AudioService.h"
#include "platform/HeadlessRuntime.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"
#include "playfield/LevelController.h"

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

// The Game scene with the shipped levels, and the largest of them.
struct ShippedGame {
    LogCapture log;
    SilentAudio audio;
    Preferences preferences;
    SettingsStore settings{preferences};
    std::unique_ptr<LevelsDatabase> database;
    std::unique_ptr<HeadlessRuntime> rt;
    const Level* largest = nullptr;

    ShippedGame() {
        SettingsKeys::Register(settings);
        SettingsStore::instance = &settings;
        AudioService::SetInstance(&audio);
        auto loaded = LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
        database = std::move(loaded.database);
        database->Init();
        for (const LevelDBItem& item : database->Levels()) {
            const Level& level = *item.level;
            if (!largest || level.size.x * level.size.y > largest->size.x * largest->size.y) largest = &level;
        }
        rt = std::make_unique<HeadlessRuntime>(1);
        content::RegisterGameScene(rt->scenes);
        rt->scenes.LoadNow(SceneNames::Game);
        rt->Step();
        // Warm: every pool has grown to what the largest level can ask of it.
        for (int i = 0; i < 200; ++i) Load();
    }
    ~ShippedGame() {
        rt.reset();
        AudioService::SetInstance(nullptr);
        SettingsStore::instance = nullptr;
    }
    void Load() {
        LevelController::Load(*largest);
        rt->Step();
    }
};

void BM_LevelLoad(benchmark::State& state) {
    ShippedGame game;
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing::Allocations();
        LevelController::Load(*game.largest);
        allocations += testing::Allocations() - before;
        state.PauseTiming();
        game.rt->Step();
        state.ResumeTiming();
    }
    state.counters["allocs_per_load"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(game.largest->size.x) + "x" + std::to_string(game.largest->size.y));
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

// The road check the playfield runs after every move: the solved layout is a full search that
// succeeds, the starting layout one that fails.
void BM_CompletionCheck(benchmark::State& state) {
    ShippedGame game;
    const bool solved = state.range(0) == 1;
    const RoadGrid grid = RoadGrid::FromLevel(*game.largest, solved);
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
