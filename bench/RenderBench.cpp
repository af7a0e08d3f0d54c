// Frame time of a level-sized scene on the window runtime, and the time from start to the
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
#include <new>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowRuntime.h"

namespace {
long allocations = 0;
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

using namespace railslide;
using namespace railslide::platform;
using Clock = std::chrono::steady_clock;

namespace {

// The largest levels: a 6 x 8 grid, its road, the side slabs with their decoration, a cart.
constexpr int Columns = 6;
constexpr int Rows = 8;

GameObject& Place(const char* name, const char* mesh, Material& material, Vec3 at, float turn = 0.0f) {
    GameObject& o = GameObject::Create(name);
    o.transform.SetPosition(at);
    o.transform.SetLocalEulerAngles(Vec3(0.0f, turn, 0.0f));
    o.AddComponent<MeshRenderer>(mesh, &material);
    return o;
}

void BuildLevel(Runtime& runtime) {
    Material& tile = runtime.materials.Get("Tile");
    tile.SetColor(Color(0.97f, 0.80f, 0.55f, 1.0f));
    Material& fixed = runtime.materials.Get("Static");
    fixed.SetColor(Color(0.45f, 0.66f, 0.40f, 1.0f));
    Material& ground = runtime.materials.Get("Ground");
    ground.SetColor(Color(0.60f, 0.78f, 0.47f, 1.0f));
    Material& plain = runtime.materials.Get("Plain");
    Material& invisible = runtime.materials.Get("Invisible");
    invisible.SetAlpha(0.45f);

    for (int z = 0; z < Rows; ++z)
        for (int x = 0; x < Columns; ++x) {
            const Vec3 at(static_cast<float>(x), 0.0f, static_cast<float>(z));
            const int kind = (x * 7 + z * 3) % 9;
            if (kind == 0) {
                Place("Gap", "Tile", invisible, at);
                continue;
            }
            Place("Tile", "Tile", kind == 1 ? fixed : tile, at);
            if (kind == 1) Place("Tree", "Tree", plain, at, 35.0f);
            if (x == 2 || z == 4) {
                Place("Rail", x == 2 && z == 4 ? "RailCross4" : "RailStraight", plain, at, x == 2 ? 0.0f : 90.0f);
            }
            if (kind == 5) Place("Gold", "GoldBar", plain, at + Vec3(0.0f, 0.12f, 0.0f), 20.0f);
        }
    for (int z = -5; z < Rows + 8; ++z)
        for (int x : {-3, -2, -1, Columns, Columns + 1, Columns + 2}) {
            const Vec3 at(static_cast<float>(x), -0.5f, static_cast<float>(z));
            Place("Slab", "Slab", ground, at);
            if ((x + z) % 3 == 0) Place("Tree", (x * z) % 2 ? "Rock" : "Tree", plain, at + Vec3(0.0f, -0.001f, 0.0f));
        }
    for (int i = 0; i < 4; ++i) {
        GameObject& marker = Place("Marker", "PathMarker", plain, Vec3(2.0f, 0.0f, static_cast<float>(i)));
        MaterialPropertyBlock block;
        block.SetColor(Material::EmissionColorId, Color(0.9f, 0.75f, 0.2f, 1.0f));
        marker.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    }
    Place("Cart", "Cart0", plain, Vec3(2.0f, 0.0f, -0.8f));

    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    const float height = (Columns + 1.5f) / (2.0f * std::tan(glm::radians(30.0f)) * aspect);
    const Vec3 centre(0.5f * Columns - 0.5f, 0.0f, 0.5f * Rows - 0.5f);
    eye.transform.SetPosition(Vec3(centre.x, height, centre.z - height * std::tan(glm::radians(30.0f))));
    eye.transform.SetLocalEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
    eye.AddComponent<Camera>().backgroundColor = Color(0.61f, 0.80f, 0.48f, 1.0f);
}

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
    const Clock::time_point opened = Clock::now();
    BuildLevel(*runtime);
    runtime->Step();
    const Clock::time_point firstFrame = Clock::now();

    // A few frames for the driver to settle before measuring.
    runtime->Run(5);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    const long allocatedBefore = allocations;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point begin = Clock::now();
        if (!runtime->Step()) break;
        times.push_back(Milliseconds(begin, Clock::now()));
    }
    const long steadyAllocations = allocations - allocatedBefore;
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    double total = 0.0;
    for (double t : times) total += t;
    const sdl::FrameStats& stats = runtime->GetRenderer().LastFrameStats();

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
