#include <gtest/gtest.h>

#include <SDL_touch.h>

#include <cstdio>
#include <string>

#include "platform/sdl/InputTracker.h"

namespace railslide::platform::sdl {
namespace {

void ExpectAt(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A window of 540 x 960 units drawn at twice that many pixels, as on a high-DPI phone.
class InputTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.SetSizes({540, 960}, {1080, 1920});
        input.BeginFrame();
    }

    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.Handle(e);
    }

    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e);
    }

    const PointerEvents& Next() {
        input.BeginFrame();
        return input.Events();
    }

    InputTracker input;
};

TEST_F(InputTrackerTest, MousePressIsInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    const PointerEvents& e = input.Events();
    EXPECT_TRUE(e.mouseDown);
    EXPECT_TRUE(e.mouseHeld);
    EXPECT_FALSE(e.mouseUp);
    ExpectAt(e.mousePosition, {200.0f, 1920.0f - 400.0f});

    EXPECT_FALSE(Next().mouseDown);
    EXPECT_TRUE(input.Events().mouseHeld);
    Mouse(SDL_MOUSEMOTION, 300, 10);
    ExpectAt(input.Events().mousePosition, {600.0f, 1900.0f});
    Mouse(SDL_MOUSEBUTTONUP, 300, 10);
    EXPECT_TRUE(input.Events().mouseUp);
    EXPECT_FALSE(input.Events().mouseHeld);
}

TEST_F(InputTrackerTest, TapWithinOneFrameSpreadsOverTwo) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_TRUE(input.Events().mouseDown);
    EXPECT_FALSE(input.Events().mouseUp);
    const PointerEvents& next = Next();
    EXPECT_FALSE(next.mouseDown);
    EXPECT_TRUE(next.mouseUp);
    EXPECT_FALSE(next.mouseHeld);

    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_EQ(input.Events().touchPhase, TouchPhase::Began);
    EXPECT_EQ(Next().touchPhase, TouchPhase::Ended);
    EXPECT_EQ(input.Events().touchCount, 1);
    EXPECT_EQ(Next().touchCount, 0);
}

TEST_F(InputTrackerTest, FirstTouchGoesThroughItsPhases) {
    Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f);
    EXPECT_EQ(input.Events().touchCount, 1);
    EXPECT_EQ(input.Events().touchPhase, TouchPhase::Began);
    ExpectAt(input.Events().touchPosition, {270.0f, 480.0f});

    EXPECT_EQ(Next().touchPhase, TouchPhase::Stationary);
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    EXPECT_EQ(input.Events().touchPhase, TouchPhase::Moved);
    ExpectAt(input.Events().touchPosition, {540.0f, 960.0f});

    // A second finger never takes over the first touch.
    EXPECT_EQ(Next().touchPhase, TouchPhase::Stationary);
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    EXPECT_EQ(input.Events().touchCount, 2);
    EXPECT_EQ(input.Events().touchPhase, TouchPhase::Stationary);
    ExpectAt(input.Events().touchPosition, {540.0f, 960.0f});

    Next();
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    EXPECT_EQ(input.Events().touchPhase, TouchPhase::Ended);
    EXPECT_EQ(input.Events().touchCount, 2);
    EXPECT_EQ(Next().touchCount, 1);
    ExpectAt(input.Events().touchPosition, {972.0f, 192.0f});
}

TEST_F(InputTrackerTest, LosingFocusCancelsWhatIsPressed) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    Next();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Handle(e);
    EXPECT_EQ(input.Events().touchPhase, TouchPhase::Canceled);
    EXPECT_TRUE(input.Events().mouseUp);
    EXPECT_FALSE(input.Events().mouseHeld);
    EXPECT_EQ(Next().touchCount, 0);
}

TEST_F(InputTrackerTest, SynthesizedEventsAreDropped) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 50, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    const PointerEvents& e = input.Events();
    EXPECT_FALSE(e.mouseDown);
    EXPECT_FALSE(e.mouseHeld);
    ExpectAt(e.mousePosition, {0.0f, 0.0f});
    EXPECT_EQ(e.touchCount, 0);
}

TEST_F(InputTrackerTest, WindowEventsRaiseTheirFlagsForOneFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    input.Handle(back);
    EXPECT_TRUE(input.Events().quit);
    EXPECT_TRUE(input.Events().back);
    EXPECT_FALSE(Next().quit);
    EXPECT_FALSE(input.Events().back);
}

TEST_F(InputTrackerTest, TypedTextKeepsPrintableCharactersForOneFrame) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "4\xc3\xa9 2");
    input.Handle(typed);
    EXPECT_EQ(std::string(input.Events().text, static_cast<std::size_t>(input.Events().textLength)), "4 2");
    EXPECT_EQ(Next().textLength, 0);
}

}  // namespace
}  // namespace railslide::platform::sdl
