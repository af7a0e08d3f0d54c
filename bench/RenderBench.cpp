// Frame time of the real Game scene playing the largest shipped level (or the largest grid) on the window
// runtime, the time from launch to the first frame on screen, and the memory it took. Prints its figures; it never
// fails on a time.
//
//   railslide_render_bench [--size WxH] [--frames N] [--samples N] [--world-scale S] [--grid]
//                          [--screenshot FILE] [--launched-ns T]
//
// --frames 0 stops at the first frame, for the start figures alone; --grid plays a generated 16x16 level; --samples sets multisampling (4 by default);
// --world-scale the share of the screen the world is drawn at (0, the default, chooses by the size as the game does;
// -1 draws it straight into a multisampled window); --screenshot saves the last measured frame; T is CLOCK_REALTIME in
// nanoseconds at launch (`date +%s%N`), so the start figure includes loading the program, as the empty-window
// reference's does. bench/measure-render.sh takes every figure on a virtual screen.

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchLevels.h"
#include "app/GameArt.h"
#include "content/GameScene.h"
#include "content/GameServices.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/WindowRuntime.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "support/AllocationCounter.h"


using namespace railslide;
using namespace railslide::platform;
using Clock = std::chrono::steady_clock;

namespace {

namespace fs = std::filesystem;

// The real game scene playing the largest shipped level, camera framing and all.
struct GameLevel {
    std::unique_ptr<LevelsDatabase> database = std::make_unique<LevelsDatabase>();
    content::GameServices services{{.levels = database.get()}};
    std::string label;

    bool Build(Runtime& runtime, long which, std::string& error) {
        const Level* played = bench::BenchLevel(which);
        if (!played) {
            error = "no level to play";
            return false;
        }
        label = bench::SizeLabel(*played, which);
        database->Add(LevelDBItem(1, std::make_unique<Level>(*played)));
        content::RegisterGameScene(runtime.scenes);
        SceneManager::LoadScene(SceneNames::Game);
        return true;
    }
};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double MillisecondsSince(long long launchedNs) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return static_cast<double>(ns - launchedNs) / 1e6;
}

double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Megabytes(long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    sdl::WindowRuntimeOptions options;
    options.window.title = "Railslide render benchmark";
    options.window.width = 1080;
    options.window.height = 1920;
    options.window.vsync = false;
    options.paced = false;
    // Every frame is drawn, though the level rests: the renderer is what is timed.
    options.drawUnchanged = true;
    int frames = 120;
    long which = 0;
    long long launched = 0;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--grid") == 0)
            which = 1;
        else if (valued && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[++i], "%dx%d", &options.window.width, &options.window.height);
        else if (valued && std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(0, std::atoi(argv[++i]));
        else if (valued && std::strcmp(argv[i], "--samples") == 0)
            options.window.multisamples = std::max(0, std::atoi(argv[++i]));
        else if (valued && std::strcmp(argv[i], "--world-scale") == 0)
            options.window.worldScale = static_cast<float>(std::atof(argv[++i]));
        else if (valued && std::strcmp(argv[i], "--screenshot") == 0)
            screenshot = argv[++i];
        else if (valued && std::strcmp(argv[i], "--launched-ns") == 0)
            launched = std::atoll(argv[++i]);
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
    if (!level.Build(*runtime, which, error)) {
        std::fprintf(stderr, "render bench: %s\n", error.c_str());
        return 1;
    }
    app::AddGameArt(runtime->GetRenderer());
    // The scene loads at the end of the first frame and draws its level in the second.
    runtime->Step();
    runtime->Step();
    const Clock::time_point firstFrame = Clock::now();
    const double launchToFirstFrame = launched > 0 ? MillisecondsSince(launched) : 0.0;
    if (frames == 0) {
        // Only the start: the figures the start is read by, and nothing after them.
        std::printf("start to window open: %.1f ms\n", Milliseconds(start, opened));
        std::printf("start to first drawn frame: %.1f ms\n", Milliseconds(start, firstFrame));
        if (launched > 0) std::printf("launch to first shown frame: %.1f ms\n", launchToFirstFrame);
        return 0;
    }

    // Past the colour fade-in and the cart's entrance drive, and the driver settled.
    runtime->Run(150);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    const long allocatedBefore = railslide::testing::Allocations();
    const double cpuBefore = ProcessCpuMilliseconds();
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point begin = Clock::now();
        if (!runtime->Step()) break;
        times.push_back(Milliseconds(begin, Clock::now()));
    }
    const long steadyAllocations = railslide::testing::Allocations() - allocatedBefore;
    const double cpuPerFrame = (ProcessCpuMilliseconds() - cpuBefore) / static_cast<double>(std::max<std::size_t>(times.size(), 1));
    if (times.empty()) return 1;
    if (!screenshot.empty() && !runtime->Screenshot(screenshot, &error)) std::fprintf(stderr, "render bench: %s\n", error.c_str());
    std::sort(times.begin(), times.end());
    double total = 0.0;
    for (double t : times) total += t;
    const gl::FrameStats& stats = runtime->GetRenderer().LastFrameStats();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const struct mallinfo2 heap = mallinfo2();
    const long programHeap = railslide::testing::PeakBytes();
    const long mallocHeld = static_cast<long>(heap.uordblks + heap.hblkhd);
    const long peakResident = usage.ru_maxrss * 1024L;

    std::printf("level: %s\n", level.label.c_str());
    std::printf("driver: %s\n", runtime->GetRenderer().DriverDescription().c_str());
    std::printf("screen: %dx%d, %d opaque and %d see-through meshes\n", Screen::Width(), Screen::Height(),
                stats.meshDraws, stats.transparentDraws);
    std::printf("start to window open: %.1f ms\n", Milliseconds(start, opened));
    std::printf("start to first drawn frame: %.1f ms\n", Milliseconds(start, firstFrame));
    if (launched > 0) std::printf("launch to first shown frame: %.1f ms\n", launchToFirstFrame);
    std::printf("frame time over %zu frames: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms\n", times.size(),
                total / static_cast<double>(times.size()), times[times.size() / 2], times[times.size() * 95 / 100]);
    // The work of a frame on every thread (the software renderer's among them): steadier than
    // the wall clock on a machine that is busy with other things.
    std::printf("CPU per frame, all threads: %.2f ms\n", cpuPerFrame);
    std::printf("allocations in measured frames: %ld\n", steadyAllocations);
    // The game's own heap is what operator new holds; the driver's is malloc from C code
    // (Mesa), and the rest of the resident set is code, mapped buffers and stacks.
    std::printf("memory: peak resident %.1f MB; program heap peak %.1f MB; malloc held by others %.1f MB\n",
                Megabytes(peakResident), Megabytes(programHeap),
                Megabytes(std::max(0L, mallocHeld - railslide::testing::LiveBytes())));
    return 0;
}
