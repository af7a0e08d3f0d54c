/*
 * Checks coroutine routines run by a Component on a HeadlessRuntime. StartRoutine runs the body up
 * to its first wait, and Step then resumes those whose wait is over, frame by frame. The tests
 * follow the order of the lines pushed to Host's steps, and a Guard in the coroutine frame shows
 * when that frame is destroyed. They cover nested routines, waiting on handles, time scale, and
 * stopping from outside, from within and through the owner's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"

using namespace railslide::platform;

namespace {

// Marks `flag` while alive: shows that stopping a routine destroys its frame.
struct Guard {
    explicit Guard(bool& flag) : flag(flag) { flag = true; }
    ~Guard() { flag = false; }
    bool& flag;
};

class Host : public Component {
public:
    std::vector<std::string> steps;
    bool guardAlive = false;

    // Waits a frame before each segment and none after the last, so a walk of n segments ends in
    // step n, with its last segment and "walk end" in the same step.
    Routine Walk(int segments) {
        Guard guard(guardAlive);
        steps.push_back("walk start");
        for (int i = 0; i < segments; ++i) {
            co_await NextFrame();
            steps.push_back("segment " + std::to_string(i));
        }
        steps.push_back("walk end");
    }

    Routine Sequence() {
        steps.push_back("sequence start");
        // Awaiting the routine itself makes it part of this one: it starts here, and it is
        // destroyed with the caller.
        co_await Walk(3);
        steps.push_back("sequence end");
    }

    // The reference lives in the coroutine frame, so the caller's variable must outlive the
    // routine.
    Routine WaitSeconds(float seconds, int& resumedAtFrame) {
        co_await Seconds(seconds);
        resumedAtFrame = Time::FrameCount();
    }
};

// The runtime is declared first because the object and its component are made within it and must
// be gone before it is.
struct Fixture : ::testing::Test {
    HeadlessRuntime rt;
    GameObject& object = GameObject::Create("host");
    Host& host = object.AddComponent<Host>();
};

using RoutineTest = Fixture;

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstSuspension) {
    RoutineHandle h = host.StartRoutine(host.Walk(2));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"walk start"}));
    EXPECT_TRUE(h.IsRunning());
    rt.Step();
    EXPECT_EQ(host.steps.back(), "segment 0");
    // The second step runs segment 1 and the end of the body, so the handle reads as finished
    // without a further frame.
    rt.Step();
    EXPECT_EQ(host.steps.back(), "walk end");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(host.guardAlive);
}

TEST_F(RoutineTest, ARoutineThatNeverSuspendsIsDoneWhenStartReturns) {
    // Takes the host as a parameter and captures nothing: parameters are kept in the coroutine's
    // frame, captures would stay in the lambda object.
    auto instant = [](Host& h) -> Routine {
        h.steps.push_back("done");
        co_return;
    };
    RoutineHandle handle = host.StartRoutine(instant(host));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"done"}));
    EXPECT_EQ(rt.routines.RunningCount(), 0);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    host.StartRoutine(host.Sequence());
    // Three segments take three steps, and the caller goes on in the same step in which the inner
    // routine ends.
    rt.Step(3);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"sequence start", "walk start", "segment 0", "segment 1",
                                                    "segment 2", "walk end", "sequence end"}));
}

TEST_F(RoutineTest, StoppingTheCallerStopsTheRoutineItAwaits) {
    RoutineHandle h = host.StartRoutine(host.Sequence());
    rt.Step();
    EXPECT_TRUE(host.guardAlive);
    // Stopping the outer routine destroys the inner frame as well, which runs the Guard's
    // destructor and clears the flag at once, not in the next step.
    host.StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(host.guardAlive);
    rt.Step(5);
    EXPECT_EQ(host.steps.back(), "segment 0");
}

TEST_F(RoutineTest, DeactivationStopsTheOwnersRoutinesAndRefusesNewOnes) {
    GameObject& child = GameObject::Create("child", &object.transform);
    Host& childHost = child.AddComponent<Host>();
    RoutineHandle mine = host.StartRoutine(host.Walk(5));
    RoutineHandle childs = childHost.StartRoutine(childHost.Walk(5));
    // The child is not switched off itself but through its parent, and its routines have to stop
    // just the same.
    object.SetActive(false);
    EXPECT_FALSE(mine.IsRunning());
    EXPECT_FALSE(childs.IsRunning());
    EXPECT_FALSE(childHost.guardAlive);

    LogCapture log;
    EXPECT_FALSE(childHost.StartRoutine(childHost.Walk(1)).IsRunning());
    EXPECT_TRUE(log.Contains("Routine not started: child is inactive"));
    // The one entry is "walk start" from the first walk. The refused walk did not run at all, not
    // even to its first wait.
    EXPECT_TRUE(childHost.steps.size() == 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    RoutineHandle h = host.StartRoutine(host.Walk(5));
    Destroy(object);
    rt.Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(rt.routines.RunningCount(), 0);
}

TEST_F(RoutineTest, StoppingFromInsideItselfOrAnotherRoutineIsSafe) {
    RoutineHandle self;
    // The handle comes by reference because it is assigned after StartRoutine returns. The wait
    // for a frame ahead of its use makes sure that has happened.
    auto selfStopping = [](Host& h, RoutineHandle& me) -> Routine {
        co_await NextFrame();
        h.StopRoutine(me);
        h.steps.push_back("after stop");  // runs on to the next suspension
        co_await h.Walk(2);               // never entered
        h.steps.push_back("unreachable");
    };
    self = host.StartRoutine(selfStopping(host, self));
    RoutineHandle victim = host.StartRoutine(host.Walk(10));
    auto stopper = [](Host& h, RoutineHandle target) -> Routine {
        co_await NextFrame();
        h.StopRoutine(target);
        // The second stop meets a routine that has already ended and must do nothing.
        h.StopRoutine(target);
    };
    host.StartRoutine(stopper(host, victim));
    // Drops the "walk start" pushed when the victim was started, leaving what happens during the
    // steps.
    host.steps.clear();
    rt.Step(3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(victim.IsRunning());
    // The routines resume in the order they were started, so the victim still reaches segment 0 in
    // the first step before the stopper ends it.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"after stop", "segment 0"}));
    EXPECT_EQ(rt.routines.RunningCount(), 0);
}

TEST_F(RoutineTest, StopAllFromWithinOneOfItsRoutines) {
    RoutineHandle other = host.StartRoutine(host.Walk(10));
    auto stopAll = [](Host& h) -> Routine {
        co_await NextFrame();
        // This also stops the routine making the call. Its body goes on to the next wait and is
        // not resumed from there.
        h.StopAllRoutines();
        co_await NextFrame();
        h.steps.push_back("unreachable");
    };
    RoutineHandle me = host.StartRoutine(stopAll(host));
    rt.Step(3);
    EXPECT_FALSE(other.IsRunning());
    EXPECT_FALSE(me.IsRunning());
    EXPECT_NE(host.steps.back(), "unreachable");
}

TEST_F(RoutineTest, AConditionMayStopItsOwnRoutine) {
    RoutineHandle me;
    bool stop = false;
    auto later = [](Host& h, RoutineHandle& self, bool& flag) -> Routine {
        co_await WaitUntil([&] {
            // The condition stops the routine and then returns true in the same call. The stop has
            // to win, or the body would run on after its wait.
            if (flag) h.StopRoutine(self);
            return flag;
        });
        h.steps.push_back("unreachable");
    };
    me = host.StartRoutine(later(host, me, stop));
    rt.Step();
    stop = true;
    rt.Step();
    EXPECT_FALSE(me.IsRunning());
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(RoutineTest, ARoutineStartedInAwakeStopsIfAwakeSwitchesTheObjectOff) {
    class Early : public Component {
    public:
        RoutineHandle handle;
        Routine Forever() {
            for (;;) co_await NextFrame();
        }

    protected:
        void Awake() override {
            // Started while the object is still active and then caught by the switch-off in the
            // next line, so it must not be left running on an inactive object.
            handle = StartRoutine(Forever());
            gameObject.SetActive(false);
        }
    };
    Early& early = GameObject::Create("early").AddComponent<Early>();
    EXPECT_FALSE(early.handle.IsRunning());
}

TEST_F(RoutineTest, SecondsCountScaledTimeFromTheNextFrame) {
    struct Case {
        float seconds;
        float timeScale;
        int expectedFrame;  // frame of the resume; the routine starts before frame 1
    };
    // A frame lasts 1/60 s, so 0.5 s takes 30 frames, 15 at double speed and 60 at half speed. A
    // wait of 0 s still ends in frame 1 and not at once.
    for (const Case& c : {Case{0.5f, 1.0f, 30}, Case{0.5f, 2.0f, 15}, Case{0.5f, 0.5f, 60}, Case{0.0f, 1.0f, 1},
                          Case{1.0f / 60.0f, 1.0f, 1}}) {
        // A runtime for each case, so that the frame count starts afresh and can be compared with
        // the expected frame.
        HeadlessRuntime local;
        GameObject& o = GameObject::Create("timer");
        Host& h = o.AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        int resumedAt = -1;
        h.StartRoutine(h.WaitSeconds(c.seconds, resumedAt));
        local.Step(100);
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, RunningForAWaitsLengthFinishesTheWait) {
    // Lengths that are whole frames, a hair over one, and ones float rounding pulls either way.
    for (const float seconds : {0.5f, 1.0f, 0.1f, 1.0f / 60.0f, 1.0005f / 60.0f, 2.0f / 60.0f + 1e-5f, 0.35f, 2.5f}) {
        HeadlessRuntime local;
        GameObject& o = GameObject::Create("timer");
        Host& h = o.AddComponent<Host>();
        int resumedAt = -1;
        h.StartRoutine(h.WaitSeconds(seconds, resumedAt));
        local.RunFor(seconds);
        // Equal frames mean that the wait ended in the very last frame that was run, neither
        // earlier nor one too late. The next check holds FramesFor to the same count, so the wait,
        // RunFor and FramesFor round alike.
        EXPECT_EQ(resumedAt, Time::FrameCount()) << seconds << " s";
        EXPECT_EQ(Time::FrameCount(), Time::FramesFor(seconds, HeadlessRuntime::FrameSeconds)) << seconds << " s";
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsSecondsButNotFrames) {
    Time::SetTimeScale(0.0f);
    int secondsAt = -1;
    host.StartRoutine(host.WaitSeconds(0.1f, secondsAt));
    RoutineHandle frames = host.StartRoutine(host.Walk(2));
    rt.Step(10);
    // No scaled time passes, so the wait in seconds still stands after ten steps, while the walk,
    // which counts frames, has finished.
    EXPECT_EQ(secondsAt, -1);
    EXPECT_FALSE(frames.IsRunning());
}

TEST_F(RoutineTest, WaitUntilAndWaitingOnAHandle) {
    bool open = false;
    auto gate = [](Host& h, bool& flag) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        h.steps.push_back("gate opened");
    };
    RoutineHandle walk = host.StartRoutine(host.Walk(2));
    auto follower = [](Host& h, RoutineHandle other) -> Routine {
        // Waits for a routine that runs on its own and was started elsewhere, unlike awaiting a
        // call to Walk, which would begin a new one.
        co_await other;
        h.steps.push_back("after walk");
    };
    RoutineHandle follow = host.StartRoutine(follower(host, walk));
    host.StartRoutine(gate(host, open));
    // The walk ends in the second step and the follower goes on by the third, while the gate stays
    // closed through all of them.
    rt.Step(3);
    EXPECT_EQ(host.steps.back(), "after walk");
    open = true;
    rt.Step();
    EXPECT_EQ(host.steps.back(), "gate opened");
    EXPECT_FALSE(follow.IsRunning());
}

TEST_F(RoutineTest, StoppingAWaiterLeavesTheRoutineItWaitsOn) {
    RoutineHandle walk = host.StartRoutine(host.Walk(5));
    auto follower = [](RoutineHandle other) -> Routine { co_await other; };
    RoutineHandle follow = host.StartRoutine(follower(walk));
    // A handle only watches the other routine, so ending the waiter leaves the walk running.
    follow.Stop();
    EXPECT_TRUE(walk.IsRunning());
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithALogLine) {
    LogCapture log;
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad path");
    };
    RoutineHandle h = host.StartRoutine(failing());
    // The exception must not come out of Step; it ends this routine and turns into a log line that
    // carries its text.
    rt.Step(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("Routine failed: bad path"));
}

TEST(RoutineHandleLifetime, AHandleKeptPastItsRuntimeReadsAsStopped) {
    RoutineHandle kept;
    {
        HeadlessRuntime rt;
        Host& h = GameObject::Create("host").AddComponent<Host>();
        kept = h.StartRoutine(h.Walk(100));
        EXPECT_TRUE(kept.IsRunning());
    }
    // The runtime and its routines are gone, so the handle has to answer without them, and the
    // stop that follows must be a no-op.
    EXPECT_FALSE(kept.IsRunning());
    kept.Stop();
}
