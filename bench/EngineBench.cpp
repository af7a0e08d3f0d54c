/*
 * Times the engine without a window: whole frames of a crowded scene, refilling that scene's
 * object pool, and starting then stopping a routine. Each benchmark builds its runtime and objects
 * before the timed loop and reads the allocation counter on either side of it, so set-up stays out
 * of both figures.
 */
#include <benchmark/benchmark.h>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Time.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "platform/scene/Template.h"

#include "support/AllocationCounter.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

class Mover : public Component {
protected:
    void Update() override { transform.SetLocalEulerAngles(Vec3(0.0f, static_cast<float>(Time::FrameCount() % 360), 0.0f)); }
};

class Walker : public Component {
public:
    Routine Walk() {
        // The loop has no end: each pass starts a 0.2 s tween and waits as long before the next.
        // Targets run x = 0, 1, 2, 3, 4, then 0 again.
        for (int i = 0;; ++i) {
            Tweens::Move(transform, Vec3(static_cast<float>(i % 5), 0.0f, 0.0f), 0.2f);
            co_await Seconds(0.2f);
        }
    }

protected:
    void Start() override { StartRoutine(Walk()); }
};

class Cart : public Component {
protected:
    void Update() override {
        const int f = Time::FrameCount();
        // One cell along x per frame, then on to the next row: frame 47 gives x = 47 % 15 = 2 and
        // z = (47 / 15) % 10 = 3. The sweep repeats after 150 frames.
        transform.SetPosition(Vec3(static_cast<float>(f % 15), 0.0f, static_cast<float>((f / 15) % 10)));
    }
};

AnimationClip Bob() {
    AnimationClip clip;
    clip.duration = 0.5f;
    clip.loop = true;
    clip.sample = [](GameObject& o, float t, const AnimationPose& start) {
        o.transform.SetLocalPosition(start.localPosition + Vec3(0.0f, 0.1f * t, 0.0f));
    };
    return clip;
}

// A made-up scene heavier than any level: 150 pooled cells (renderer, animator, collider, an
// updating behaviour and a child), 30 walkers with a routine and a tween each, a cart sweeping
// over the cells. It stresses the engine; BM_GameSceneFrame is the game itself.
struct World {
    // Members initialise in declaration order, so the runtime comes first: material is taken from
    // it, and pool needs both cell and container.
    HeadlessRuntime rt;
    Material& material = rt.materials.Get("Path");
    GameObject& container = GameObject::Create("Cells");
    // The builder captures this to reach material, so a World must stay at one address while its
    // template is in use.
    Template cell{"Cell", [this](GameObject& root) {
                      root.AddComponent<MeshRenderer>("tile", &material);
                      root.AddComponent<Animator>().AddClip("Bob", Bob());
                      root.AddComponent<Collider>(0.4f);
                      root.AddComponent<Mover>();
                      GameObject::Create("Rails", &root.transform).AddComponent<MeshRenderer>("straight", &material);
                  }};
    ObjectPool& pool = Pools::CreatePool("Cell", cell, 150, 10, &container.transform);

    World() {
        for (int i = 0; i < 30; ++i) GameObject::Create("walker").AddComponent<Walker>();
        GameObject& cart = GameObject::Create("cart");
        cart.AddComponent<Cart>();
        cart.AddComponent<Collider>(0.3f);
        Load();
        rt.Step(120);
    }

    void Load() {
        // Returning the cells first lets the 15 x 10 takes below reuse the 150 the pool was
        // created for, instead of asking for 150 more on each reload.
        pool.ReturnAll(true);
        for (int x = 0; x < 15; ++x) {
            for (int y = 0; y < 10; ++y) {
                pool.Take(Vec3(static_cast<float>(x), 0.0f, static_cast<float>(y)))->GetComponent<Animator>()->SetTrigger("Bob");
            }
        }
    }
};

void BM_SyntheticSceneFrame(benchmark::State& state) {
    World world;
    const long before = testing::Allocations();
    for (auto _ : state) world.rt.Step();
    state.counters["objects"] = world.rt.scenes.ObjectCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetLabel("made-up scene");
}
BENCHMARK(BM_SyntheticSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_SyntheticPoolReload(benchmark::State& state) {
    World world;
    const long before = testing::Allocations();
    // No frame is stepped here, so the time covers only returning, taking and triggering the
    // cells.
    for (auto _ : state) world.Load();
    state.counters["allocs_per_load"] =
        static_cast<double>(testing::Allocations() - before) / static_cast<double>(state.iterations());
    state.SetLabel("made-up scene, 150 cells");
}
BENCHMARK(BM_SyntheticPoolReload)->Unit(benchmark::kMicrosecond);

class Idle : public Component {
public:
    Routine Once() { co_await NextFrame(); }
};

void BM_StartAndStopRoutine(benchmark::State& state) {
    HeadlessRuntime rt;
    Idle& idle = GameObject::Create("idle").AddComponent<Idle>();
    // One untimed round first, so that what the first start allocates once is not counted.
    idle.StopRoutine(idle.StartRoutine(idle.Once()));
    const long before = testing::Allocations();
    // No frame runs between the two calls, so the routine is stopped before it can get past its
    // NextFrame wait.
    for (auto _ : state) idle.StopRoutine(idle.StartRoutine(idle.Once()));
    state.counters["allocs_per_start"] =
        static_cast<double>(testing::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAndStopRoutine);

}  // namespace
