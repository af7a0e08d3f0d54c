/*
 * Checks the animator frame by frame: a trigger, named by text or by its hash, starts a clip that
 * poses the object from where it stood, and the clip's events fire as its time is reached. The
 * test component notes the frame of the end event, so both the moment and the number of calls can
 * be checked. One frame is 1/60 s, so the 0.25 s slide takes 15 frames after the one that poses it
 * at its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Time.h"
#include "platform/motion/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

class Cell : public Component {
public:
    std::vector<int> completedAt;
    void OnMovementComplete() { completedAt.push_back(Time::FrameCount()); }
};

// A slide of one unit toward +x over 0.25 s that reports its end, as a cell template has.
AnimationClip Slide() {
    AnimationClip clip;
    clip.name = "slide right";
    clip.duration = 0.25f;
    // `t` runs from 0 to 1 over the clip, and the pose is worked out from the start rather than
    // added up, so the slide ends exactly one unit on.
    clip.sample = [](GameObject& o, float t, const AnimationPose& start) {
        o.transform.SetLocalPosition(start.localPosition + Vec3(t, 0.0f, 0.0f));
    };
    // Event times are in seconds, so 0.25 is the clip's end. The object must have a Cell.
    clip.events.push_back({0.25f, [](GameObject& o) { o.GetComponent<Cell>()->OnMovementComplete(); }});
    return clip;
}

// Members are built in this order: the runtime comes first, and the cell needs the template before
// it.
struct AnimatorTest : ::testing::Test {
    HeadlessRuntime rt;
    Template cellTemplate{"Cell", [](GameObject& root) {
                              root.AddComponent<Cell>();
                              root.AddComponent<Animator>().AddClip("MoveRight", Slide());
                          }};
    GameObject& cell = Instantiate(cellTemplate);
    Animator& animator = *cell.GetComponent<Animator>();
};

}  // namespace

TEST(AnimatorHash, IsStableFnv1a) {
    // Both expected values are too large for a signed int, hence the casts.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
    // Compiles only if the hash can be worked out at compile time.
    static_assert(Animator::StringToHash("Final") != Animator::StringToHash("MoveLeft"));
}

TEST_F(AnimatorTest, TriggerPlaysTheClipAndItsEndEventOnce) {
    cell.transform.SetPosition(Vec3(2.0f, 0.0f, 3.0f));
    rt.Step();
    animator.SetTrigger(Animator::StringToHash("MoveRight"));
    EXPECT_TRUE(animator.IsPlaying());
    rt.Step();  // posed at t = 0 in the frame of the trigger
    EXPECT_EQ(cell.transform.Position(), Vec3(2.0f, 0.0f, 3.0f));
    rt.Step(7);
    EXPECT_NEAR(cell.transform.Position().x, 2.0f + 7.0f / 15.0f, 1e-5f);
    rt.Step(8);
    EXPECT_EQ(cell.transform.Position(), Vec3(3.0f, 0.0f, 3.0f));
    EXPECT_FALSE(animator.IsPlaying());
    // Frame 1 ran before the trigger, frame 2 posed the start and 15 more finished the slide: 1 +
    // 1 + 15 = 17.
    EXPECT_EQ(cell.GetComponent<Cell>()->completedAt, (std::vector<int>{17}));
    rt.Step(30);
    EXPECT_EQ(cell.GetComponent<Cell>()->completedAt.size(), 1u);
}

TEST_F(AnimatorTest, UnknownTriggersAndInactiveObjectsDoNothing) {
    animator.SetTrigger("MoveLeft");
    EXPECT_FALSE(animator.IsPlaying());
    animator.SetTrigger("MoveRight");
    rt.Step(3);
    animator.SetTrigger("Final");  // no clip: the slide goes on
    EXPECT_EQ(animator.PlayingTrigger(), Animator::StringToHash("MoveRight"));

    // Deactivating drops the running clip, so its end event never comes.
    cell.SetActive(false);
    EXPECT_FALSE(animator.IsPlaying());
    animator.SetTrigger("MoveRight");
    EXPECT_FALSE(animator.IsPlaying());
    rt.Step(30);
    EXPECT_TRUE(cell.GetComponent<Cell>()->completedAt.empty());
}

TEST_F(AnimatorTest, AnEndEventMayStartTheNextClip) {
    AnimationClip hop = Slide();
    // Replaces the clip's one event, so the end of the hop starts the slide instead of reporting
    // to the cell.
    hop.events.back().action = [this](GameObject&) { animator.SetTrigger("MoveRight"); };
    animator.AddClip("Hop", hop);
    animator.SetTrigger("Hop");
    rt.Step(16);
    EXPECT_EQ(animator.PlayingTrigger(), Animator::StringToHash("MoveRight"));
    rt.Step(16);
    // The slide starts where the hop ended, at x = 1, and adds its own unit.
    EXPECT_EQ(cell.transform.Position(), Vec3(2.0f, 0.0f, 0.0f));
}
