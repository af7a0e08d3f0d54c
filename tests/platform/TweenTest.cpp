/*
 * Runs tweens in a headless world and checks where they end, in which frame, and how often they
 * complete. A tween is started through Tweens, changed through the handle it returns and driven by
 * rt.Step, which advances 1/60 s a frame. Several tests depend on exact frame numbers, because
 * walking code pairs a tween with a wait of the same length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Time.h"
#include "platform/motion/Ease.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// A bare float on a component. Tweens::Alpha gets the component as well as the value, so the tween
// can end when the owner is destroyed.
class Fader : public Component {
public:
    float alpha = 0.0f;
};

struct TweenTest : ::testing::Test {
    HeadlessRuntime rt;
    GameObject& object = GameObject::Create("target");
};

}  // namespace

// Most of these lengths are not whole numbers of frames (0.37 s is 22.2), so the last step
// overshoots. The exact comparisons then hold only if the target itself is written at the end, not
// an interpolated value.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetWithOneCompletion) {
    GameObject& parent = GameObject::Create("parent");
    // The parent's offset makes local and world positions differ, so a MoveLocal that worked in
    // world space would fail.
    parent.transform.SetPosition(Vec3(0.25f, 0.0f, 0.0f));
    object.transform.SetParent(&parent.transform);
    Fader& fader = object.AddComponent<Fader>();
    const Ease eases[] = {Ease::Linear, Ease::CircOut, Ease::CircInOut, Ease::CubicInOut};
    int completions[5] = {};
    Tweens::MoveLocal(object.transform, Vec3(1.1f, 0.3f, -2.7f), 0.37f).SetEase(eases[1]).OnComplete([&] { ++completions[0]; });
    Tweens::Scale(object.transform, 0.13f, 0.2f).SetEase(eases[2]).OnComplete([&] { ++completions[1]; });
    Tweens::ScaleY(parent.transform, 0.0f, 0.29f).SetEase(eases[3]).OnComplete([&] { ++completions[2]; });
    Tweens::Alpha(fader, fader.alpha, 0.77f, 0.31f).OnComplete([&] { ++completions[3]; });
    GameObject& root = GameObject::Create("root");
    Tweens::Move(root.transform, Vec3(3.3f, 0.0f, 7.9f), 1.0f / 7.0f).SetDelay(0.05f).OnComplete([&] { ++completions[4]; });

    rt.Step(60);
    EXPECT_EQ(object.transform.LocalPosition(), Vec3(1.1f, 0.3f, -2.7f));
    EXPECT_EQ(object.transform.LocalScale(), Vec3(0.13f));
    EXPECT_EQ(parent.transform.LocalScale(), Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(fader.alpha, 0.77f);
    EXPECT_EQ(root.transform.Position(), Vec3(3.3f, 0.0f, 7.9f));
    for (int c : completions) EXPECT_EQ(c, 1);
    // Finished tweens must leave the active set, or it would grow as play goes on.
    EXPECT_EQ(rt.tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ProgressFollowsTheEasingAndStartsFromTheValueWhenItBegins) {
    object.transform.SetPosition(Vec3(0.0f));
    // The start value is read when the tween first runs, not here. From -1 to 1 the halfway point
    // at frame 15 is 0; a start of 0 taken at this call would give 0.5.
    Tweens::Move(object.transform, Vec3(1.0f, 0.0f, 0.0f), 0.5f).SetEase(Ease::CubicInOut);
    object.transform.SetPosition(Vec3(-1.0f, 0.0f, 0.0f));  // moved before the first step
    rt.Step(15);
    EXPECT_NEAR(object.transform.Position().x, 0.0f, 1e-5f);
    rt.Step(15);
    EXPECT_EQ(object.transform.Position().x, 1.0f);
}

namespace {
// The cart's walk: tween a segment, wait its length, start the next one.
class Walker : public Component {
public:
    std::vector<int> tweenEnds;
    std::vector<int> waitEnds;
    // Starts each segment as soon as the wait ends and notes the frame of both endings, so a
    // one-frame lag between tween and wait would show in the lists.
    Routine Walk() {
        for (int i = 1; i <= 3; ++i) {
            Tweens::Move(transform, Vec3(static_cast<float>(i), 0.0f, 0.0f), 0.3f).OnComplete([this] {
                tweenEnds.push_back(Time::FrameCount());
            });
            co_await Seconds(0.3f);
            waitEnds.push_back(Time::FrameCount());
        }
    }
};
}  // namespace

TEST_F(TweenTest, ATweenAndAWaitOfTheSameLengthEndInTheSameFrame) {
    Walker& walker = object.AddComponent<Walker>();
    walker.StartRoutine(walker.Walk());
    // One frame beyond the first segment's 18, so the second tween must already have moved the
    // object.
    rt.Step(19);
    EXPECT_GT(object.transform.Position().x, 1.0f);  // no standing still at the corner
    rt.Step(35);
    // 0.3 s is 18 frames, and the ends fall at exact multiples of it: no segment loses a frame to
    // the hand-over.
    EXPECT_EQ(walker.tweenEnds, (std::vector<int>{18, 36, 54}));
    EXPECT_EQ(walker.waitEnds, walker.tweenEnds);
    EXPECT_EQ(object.transform.Position(), Vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, KillAndDeadTargetsEndWithoutCompletion) {
    int completions = 0;
    TweenHandle killed = Tweens::Move(object.transform, Vec3(5.0f), 1.0f).OnComplete([&] { ++completions; });
    GameObject& doomed = GameObject::Create("doomed");
    TweenHandle orphan = Tweens::Scale(doomed.transform, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Fader& fader = doomed.AddComponent<Fader>();
    Tweens::Alpha(fader, fader.alpha, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    rt.Step(10);
    const Vec3 stoppedAt = object.transform.Position();
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    // Two tweens hang on this object, one through its transform and one through its Fader; both
    // must stop without touching the destroyed target.
    Destroy(doomed);
    rt.Step(120);
    EXPECT_EQ(object.transform.Position(), stoppedAt);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(completions, 0);
    // A handle outlives its tween. Calls on it must do nothing, neither reviving the tween nor
    // registering the completion.
    killed.SetEase(Ease::CircOut).OnComplete([&] { ++completions; });
    EXPECT_EQ(rt.tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    int legs = 0;
    // The function hands itself on as the next completion, so a tween is started while another is
    // completing. Completions 1 to 3 start moves to 1, 2 and 3; the fourth starts none, which
    // leaves the object at 3.
    std::function<void()> next = [&] {
        if (++legs < 4) Tweens::MoveLocal(object.transform, Vec3(static_cast<float>(legs)), 0.1f).OnComplete(next);
    };
    Tweens::MoveLocal(object.transform, Vec3(0.0f), 0.1f).OnComplete(next);
    rt.Step(60);
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(object.transform.LocalPosition(), Vec3(3.0f));
}

TEST(Ease, EndpointsAndMidpoints) {
    struct Case {
        Ease ease;
        float mid;
    };
    for (const Case& c : {Case{Ease::Linear, 0.5f}, Case{Ease::CircOut, 0.8660254f}, Case{Ease::CircInOut, 0.5f},
                          Case{Ease::CubicInOut, 0.5f}}) {
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        // For CircOut the midpoint is sqrt(1 - 0.5 * 0.5) = 0.8660254; the in-out curves are
        // symmetric and pass through 0.5.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.mid, 1e-6f);
    }
    // In the first half the cubic is 4t^3, so 4 * 0.015625 = 0.0625. The circular one is (1 -
    // sqrt(1 - 4t^2)) / 2 = (1 - 0.8660254) / 2.
    EXPECT_NEAR(EvaluateEase(Ease::CubicInOut, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::CircInOut, 0.25f), 0.0669873f, 1e-6f);
}
