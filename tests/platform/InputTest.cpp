/*
 * Feeds mouse and touch events to a headless runtime and reads them back through the static Input
 * calls. Fed events become visible at the next Step, which also ends the one-frame states such as
 * button down, button up and touch began. The tests therefore alternate between feeding, stepping
 * and checking.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessRuntime.h"
#include "platform/input/Input.h"

using namespace railslide;
using namespace railslide::platform;

TEST(Input, MouseButtonEdgesLastOneFrame) {
    HeadlessRuntime rt;
    rt.input.PressMouse(Vec2(10.0f, 20.0f));
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(10.0f, 20.0f));
    rt.input.MoveMouse(Vec2(10.0f, 80.0f));
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(10.0f, 80.0f));
    rt.input.ReleaseMouse(Vec2(10.0f, 90.0f));
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    rt.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A button that was never pressed, here number 7, simply reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(Input, APressAndReleaseFedTogetherSpanTwoFrames) {
    HeadlessRuntime rt;
    rt.input.PressMouse(Vec2(1.0f, 1.0f));
    // Were both applied in one frame, a game polling once per frame could miss the click, so the
    // release is held back until the next Step.
    rt.input.ReleaseMouse(Vec2(2.0f, 2.0f));
    rt.input.BeginTouch(4, Vec2(5.0f, 5.0f));
    rt.input.EndTouch(4, Vec2(6.0f, 6.0f));
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Events after the one that must wait keep their order, so the touch waits too.
    EXPECT_EQ(Input::TouchCount(), 0);
    rt.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(2.0f, 2.0f));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(6.0f, 6.0f));
    rt.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, TouchPhasesOfTheFirstTouch) {
    HeadlessRuntime rt;
    rt.input.BeginTouch(1, Vec2(100.0f, 100.0f));
    rt.Step();
    rt.input.BeginTouch(2, Vec2(300.0f, 300.0f));
    rt.input.MoveTouch(1, Vec2(100.0f, 140.0f));
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: 140 - 100 = 40 in y.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0.0f, 40.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // No event is fed for finger 1 before this step, so its phase falls from Moved to Stationary.
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    rt.input.CancelTouch(1);
    rt.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    rt.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The cancelled touch is gone after its one frame, and finger 2 moves from index 1 to 0. Code
    // that follows a finger must compare fingerId, not the index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // An index past the end yields a touch with fingerId -1.
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
}
