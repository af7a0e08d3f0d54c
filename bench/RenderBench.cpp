// Frame time of the game playing its largest shipped level on the window runtime, and the time from start to the
// first frame on screen. Prints its figures; it never fails on a time.
//
//   railslide_render_bench [--size WxH] [--frames N]
//
// For the software renderer on a virtual screen:
//   tests/sdl/run-render-smoke.sh build/release/bench/railslide_render_bench

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/GameServices.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "platform/Camera.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/GameObject.h"
#include "support/AllocationCounter.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"
#include "app/GameArt.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/WindowRuntime.h"


using namespace railslide;
using namespace railslide::platform;
using Clock = std::chrono::steady_clock;

namespace {

namespace fs = std::filesystem;

// The real game scene playing the largest shipped level, camera framing and all.
struct GameLevel {
    std::unique_ptr<LevelsDatabase> database = std::make_unique<LevelsDatabase>();
    content::GameServices services{{.levels = database.get()}};

    bool Build(Runtime& runtime, std::string& error) {
        DatabaseLoadResult shipped = LevelsDatabase::Load(fs::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
        if (!shipped) {
            error = shipped.error;
            return false;
        }
        const LevelDBItem* largest = nullptr;
        for (const LevelDBItem& item : shipped.database->Levels()) {
            const auto area = [](const LevelDBItem& i) { return i.level->size.x * i.level->size.y; };
            if (!largest || area(item) > area(*largest)) largest = &item;
        }
        database->Add(LevelDBItem(1, std::make_unique<Level>(*largest->level)));
        content::RegisterGameScene(runtime.scenes);
        SceneManager::LoadScene(SceneNames::Game);
        return true;
    }
};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    sdl::WindowRuntimeOptions options;
    options.window.title = "Railslide render benchmark";
    options.window.width = 1080;
    options.window.height = 1920;
    options.window.vsync = false;
    options.paced = false;
    int frames = 120;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &options.window.width, &options.window.height);
        else if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(1, std::atoi(argv[i + 1]));
    }

    std::string error;
    std::unique_ptr<sdl::WindowRuntime> runtime = sdl::WindowRuntime::Open(options, &error);
    if (!runtime) {
        std::fprintf(stderr, "render bench: %s\n", error.c_str());
        return 1;
    }
    app::AddGameArt(runtime->GetRenderer());
    const Clock::time_point opened = Clock::now();
    GameLevel level;
    if (!level.Build(*runtime, error)) {
        std::fprintf(stderr, "render bench: %s\n", error.c_str());
        return 1;
    }
    app::AddGameArt(runtime->GetRenderer());
    // The scene loads at the end of the first frame and draws its level in the second.
    runtime->Step();
    runtime->Step();
    const Clock::time_point firstFrame = Clock::now();

    // Past the colour fade-in and the cart's entrance drive, and the driver settled.
    runtime->Run(150);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    const long allocatedBefore = railslide::testing::Allocations();
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point begin = Clock::now();
        if (!runtime->Step()) break;
        times.push_back(Milliseconds(begin, Clock::now()));
    }
    const long steadyAllocations = railslide::testing::Allocations() - allocatedBefore;
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    double total = 0.0;
    for (double t : times) total += t;
    const gl::FrameStats& stats = runtime->GetRenderer().LastFrameStats();

    std::printf("driver: %s\n", runtime->GetRenderer().DriverDescription().c_str());
    std::printf("screen: %dx%d, %d opaque and %d see-through meshes\n", Screen::Width(), Screen::Height(),
                stats.meshDraws, stats.transparentDraws);
    std::printf("start to window open: %.1f ms\n", Milliseconds(start, opened));
    std::printf("start to first drawn frame: %.1f ms\n", Milliseconds(start, firstFrame));
    std::printf("frame time over %zu frames: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms\n", times.size(),
                total / static_cast<double>(times.size()), times[times.size() / 2], times[times.size() * 95 / 100]);
    std::printf("allocations in measured frames: %ld\n", steadyAllocations);
    return 0;
}
