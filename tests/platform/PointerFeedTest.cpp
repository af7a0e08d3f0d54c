/*
 * Plays window pointer states through PointerFeed into the engine's Input, frame by frame, and
 * compares what Input then reports. For a frame the test calls Feed with the window's state, then
 * BeginFrame, then turns the buttons or the first touch into a short string. That order matters,
 * since the fed events are read back after BeginFrame has opened the new frame. The last test
 * presses the mouse directly on Input and feeds an idle window beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerFeed.h"

using namespace railslide;
using railslide::platform::Input;
using railslide::platform::PointerEvents;
using railslide::platform::PointerFeed;
using railslide::platform::TouchPhase;

namespace {

// held is the state of the button during the frame, down and up are the changes within it. They
// are set apart so that a case can describe mixed frames, such as a press and release together
// with held already false.
PointerEvents Mouse(glm::vec2 at, bool held, bool down = false, bool up = false) {
    PointerEvents e;
    e.mousePosition = at;
    e.mouseHeld = held;
    e.mouseDown = down;
    e.mouseUp = up;
    return e;
}

// phase and position describe the first finger only; count can be higher, as in the frame where
// one finger ends while a second is still down.
PointerEvents Finger(TouchPhase phase, glm::vec2 at, int count = 1) {
    PointerEvents e;
    e.touchCount = count;
    e.touchPhase = phase;
    e.touchPosition = at;
    return e;
}

PointerEvents NoFinger() { return PointerEvents{}; }

// What the engine's input shows in one frame, as text, so a table reads like a timeline.
std::string MouseState(const Input& input) {
    // The words are added in a fixed order, down, held, up, then the position cut to whole
    // numbers, and the expected texts rely on it: a press reads "down held 10,20" because the
    // button is down and held in the same frame.
    std::string s;
    if (input.ButtonDown(0)) s += "down ";
    if (input.ButtonHeld(0)) s += "held ";
    if (input.ButtonUp(0)) s += "up ";
    const Vec2 at = input.Mouse();
    return s + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
}

std::string TouchState(const Input& input) {
    if (input.Touches() == 0) return "none";
    const platform::Touch t = input.TouchAt(0);
    // Indexed by the numeric value of the phase, so the names must stay in the order of TouchPhase
    // and cover each of its values.
    static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    return std::string(names[static_cast<int>(t.phase)]) + " " + std::to_string(static_cast<int>(t.position.x)) +
           "," + std::to_string(static_cast<int>(t.position.y));
}

// One window frame gives one line of text, so frames and expected must have the same length. touch
// picks whether a frame is read with TouchState or MouseState.
struct Timeline {
    const char* name;
    std::vector<PointerEvents> frames;
    std::vector<std::string> expected;
    bool touch;
};

}  // namespace

TEST(PointerFeed, EngineInputFollowsTheWindowFrameByFrame) {
    // Where a press and its release reach the window in one frame, the engine must still see them
    // in two: a lone Ended at 9,9 reads "began 9,9" and then "ended 9,9" one frame later, although
    // the window already reports no finger.
    const std::vector<Timeline> cases = {
        {"a mouse drag",
         {Mouse({10, 20}, false), Mouse({10, 20}, true, true), Mouse({30, 40}, true), Mouse({50, 60}, false, false, true),
          Mouse({50, 60}, false)},
         {"10,20", "down held 10,20", "held 30,40", "up 50,60", "50,60"},
         false},
        // The window lost focus in the frame of the press: still one down, then one up.
        {"press and cancel in one frame",
         {Mouse({5, 5}, false, true, true), Mouse({5, 5}, false), Mouse({5, 5}, false)},
         {"down held 5,5", "up 5,5", "5,5"},
         false},
        // The button was already down when the window opened.
        {"held without a press", {Mouse({7, 8}, true), Mouse({7, 8}, false)}, {"down held 7,8", "up 7,8"}, false},
        {"a swipe",
         {Finger(TouchPhase::Began, {100, 200}), Finger(TouchPhase::Moved, {150, 200}),
          Finger(TouchPhase::Stationary, {150, 200}), Finger(TouchPhase::Ended, {170, 210}), NoFinger()},
         {"began 100,200", "moved 150,200", "stationary 150,200", "ended 170,210", "none"},
         true},
        // The first finger lifts; the second, already down, becomes the first touch.
        {"the next finger takes over",
         {Finger(TouchPhase::Began, {10, 10}), Finger(TouchPhase::Ended, {10, 10}, 2),
          Finger(TouchPhase::Stationary, {300, 300}), Finger(TouchPhase::Moved, {320, 300})},
         {"began 10,10", "ended 10,10", "began 300,300", "moved 320,300"},
         true},
        {"a cancelled touch",
         {Finger(TouchPhase::Began, {1, 2}), Finger(TouchPhase::Canceled, {1, 2}), NoFinger()},
         {"began 1,2", "canceled 1,2", "none"},
         true},
        // A finger that is gone without an end still ends in the engine.
        {"a touch that vanished",
         {Finger(TouchPhase::Began, {4, 4}), Finger(TouchPhase::Moved, {6, 4}), NoFinger(), NoFinger()},
         {"began 4,4", "moved 6,4", "ended 6,4", "none"},
         true},
        {"a tap within one window frame",
         {Finger(TouchPhase::Ended, {9, 9}), NoFinger(), NoFinger()},
         {"began 9,9", "ended 9,9", "none"},
         true},
    };
    for (const Timeline& c : cases) {
        SCOPED_TRACE(c.name);
        // Input and feed are made anew for each case, because both carry state from one frame to
        // the next and a button left down would leak into the next case.
        Input input;
        PointerFeed feed;
        std::vector<std::string> seen;
        for (const PointerEvents& frame : c.frames) {
            feed.Feed(frame, input);
            input.BeginFrame();
            seen.push_back(c.touch ? TouchState(input) : MouseState(input));
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// A script drags through the engine's input while the window's own pointer sits idle.
TEST(PointerFeed, IdleWindowLeavesInjectedInputAlone) {
    Input input;
    PointerFeed feed;
    // A default state has no button held and no touch. Passing it on as a release or a move would
    // break the scripted drag, so the feed has to stay quiet while the window reports no change.
    const PointerEvents idle;
    input.PressMouse({300, 400});
    feed.Feed(idle, input);
    input.BeginFrame();
    EXPECT_EQ(MouseState(input), "down held 300,400");
    input.MoveMouse({320, 400});
    feed.Feed(idle, input);
    input.BeginFrame();
    EXPECT_EQ(MouseState(input), "held 320,400");
    input.ReleaseMouse({340, 400});
    feed.Feed(idle, input);
    input.BeginFrame();
    EXPECT_EQ(MouseState(input), "up 340,400");
}
