// Steady play must not allocate: this program counts every operator new and runs a busy
// world (updates, routines, tweens, clips, contacts, pool reloads, input) after a warm-up.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"


#include "platform/HeadlessRuntime.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "platform/scene/Template.h"


using namespace railslide;
using namespace railslide::platform;

namespace {

// Turns its object on each update, so transform writes are part of every measured frame. The angle
// comes from the frame number: frame 725 gives 5 degrees.
class Spinner : public Component {
protected:
    void Update() override { transform.SetLocalEulerAngles(Vec3(0.0f, static_cast<float>(Time::FrameCount() % 360), 0.0f)); }
};

class Pulser : public Component {
public:
    int pulses = 0;
    // Each round waits on three kinds of awaitable and starts a fresh nested Walk, so the count
    // also covers routines being created and finished. The 0.05 s tween is shorter than the 0.1 s
    // wait, so it ends before the next round starts another.
    Routine Pulse() {
        for (;;) {
            co_await Seconds(0.1f);
            Tweens::Scale(transform, 1.2f, 0.05f).SetEase(Ease::CircOut).OnComplete([this] { ++pulses; });
            co_await NextFrame();
            co_await Walk();
        }
    }
    Routine Walk() {
        // With an odd pulse count this holds until a frame number divisible by 3, so the loop can
        // pause but not hang.
        co_await WaitUntil([this] { return pulses % 2 == 0 || Time::FrameCount() % 3 == 0; });
    }

protected:
    void Start() override { StartRoutine(Pulse()); }
};

class Sweeper : public Component {
public:
    int contacts = 0;

protected:
    // Moves one unit a frame along x and changes row every 20 frames: frame 47 puts it at (7, 0,
    // 2). With radii 0.3 and 0.4 it overlaps one cell at a time on the unit grid, so each step
    // onto another cell is a new contact.
    void Update() override {
        const float x = static_cast<float>(Time::FrameCount() % 20);
        transform.SetPosition(Vec3(x, 0.0f, static_cast<float>((Time::FrameCount() / 20) % 10)));
    }
    void OnTriggerEnter(GameObject&) override { ++contacts; }
};

// The event sits at the clip's full length and sets the "Bob" trigger again, so triggers keep
// firing during play as well as at a level load.
AnimationClip Bob() {
    AnimationClip clip;
    clip.duration = 0.5f;
    clip.loop = true;
    clip.sample = [](GameObject& o, float t, const AnimationPose& start) {
        o.transform.SetLocalPosition(start.localPosition + Vec3(0.0f, 0.1f * t, 0.0f));
    };
    clip.events.push_back({0.5f, [](GameObject& o) { o.GetComponent<Animator>()->SetTrigger("Bob"); }});
    return clip;
}

}  // namespace

TEST(SteadyFrame, AllocatesNothingOnceWarm) {
    HeadlessRuntime rt;
    Material& material = rt.materials.Get("Path");
    GameObject& container = GameObject::Create("Cells");
    Template cell("Cell", [&material](GameObject& root) {
        root.AddComponent<MeshRenderer>("tile", &material);
        root.AddComponent<Animator>().AddClip("Bob", Bob());
        root.AddComponent<Collider>(0.4f);
        root.AddComponent<Spinner>();
        GameObject& rails = GameObject::Create("Rails", &root.transform);
        rails.AddComponent<MeshRenderer>("straight", &material);
    });
    // The 150 objects match the 15 by 10 grid that loadLevel takes.
    ObjectPool& pool = Pools::CreatePool("Cell", cell, 150, 10, &container.transform);
    for (int i = 0; i < 30; ++i) GameObject::Create("pulser").AddComponent<Pulser>();
    Sweeper& sweeper = GameObject::Create("cart").AddComponent<Sweeper>();
    sweeper.gameObject.AddComponent<Collider>(0.3f);

    // Everything must go back before the grid is taken again, or the pool would have to grow past
    // 150.
    auto loadLevel = [&] {
        pool.ReturnAll(true);
        for (int x = 0; x < 15; ++x) {
            for (int y = 0; y < 10; ++y) {
                GameObject* o = pool.Take(Vec3(static_cast<float>(x), 0.0f, static_cast<float>(y)));
                o->GetComponent<Animator>()->SetTrigger("Bob");
            }
        }
    };
    // The frame counter restarts at 0 on each call, so both calls open with a reload. In 1200
    // frames there are 10 reloads and 40 presses, each released 15 frames later.
    auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            if (f % 120 == 0) loadLevel();
            rt.input.MoveMouse(Vec2(static_cast<float>(f % 540), 100.0f));
            if (f % 30 == 0) rt.input.PressMouse(Vec2(10.0f, 10.0f));
            if (f % 30 == 15) rt.input.ReleaseMouse(Vec2(10.0f, 60.0f));
            rt.Step();
        }
    };

    // The warm-up runs the same cycle as the measured part, five reloads included, so storage can
    // reach its working size before the count is read.
    play(600);
    const long before = railslide::testing::Allocations();
    ASSERT_GT(before, 0);  // the counter does see allocations
    play(1200);
    EXPECT_EQ(railslide::testing::Allocations() - before, 0);
    // Proves the world was really busy; a run in which nothing touched would pass the allocation
    // check for the wrong reason.
    EXPECT_GT(sweeper.contacts, 100);
    EXPECT_EQ(pool.Size(), 150);
}
