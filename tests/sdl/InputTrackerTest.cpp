/*
 * Feeds hand-made SDL events to an input tracker and reads back what the game would see in that
 * frame. Positions come out in drawable pixels from the bottom left, whether they arrive as window
 * units from a mouse or as fractions from a finger. Presses, releases, wheel turns, typed text and
 * the quit request last for one frame, while held buttons, focus and visibility carry over. The
 * order of handling events and beginning frames therefore matters in each test.
 */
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
    // Window units and pixels differ by a factor of 2 here, so a position left unscaled shows at
    // once. A frame is begun so that the first events have one to fall into.
    void SetUp() override {
        input.SetSizes({540, 960}, {1080, 1920});
        input.BeginFrame();
    }

    // SDL keeps motion and button data in different members of one union, so only the member that
    // matches the type is filled.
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

    // SDL gives finger positions as fractions of the window from the top left, so 0.25, 0.75 is a
    // quarter across and three quarters down.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e);
    }

    // Every call moves on a frame and clears what lasts for one, so a second look at the same
    // frame has to go through input.Events().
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
    // 200 window units down are 400 pixels from the top, and taking them from the height of 1920
    // gives 1520 from the bottom.
    ExpectAt(e.mousePosition, {200.0f, 1920.0f - 400.0f});

    EXPECT_FALSE(Next().mouseDown);
    EXPECT_TRUE(input.Events().mouseHeld);
    Mouse(SDL_MOUSEMOTION, 300, 10);
    ExpectAt(input.Events().mousePosition, {600.0f, 1900.0f});
    Mouse(SDL_MOUSEBUTTONUP, 300, 10);
    EXPECT_TRUE(input.Events().mouseUp);
    EXPECT_FALSE(input.Events().mouseHeld);
}

// A game that looks once per frame could miss the press if the release took effect at once, so the
// release waits for the next frame. Mouse and finger are treated alike.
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
    // 0.25 * 1080 = 270 across; 0.75 down leaves 0.25 * 1920 = 480 up from the bottom.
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
    // The lifted finger counted until its end was reported. Now the second finger becomes the
    // first touch, at 0.9 * 1080 = 972 across and 0.1 * 1920 = 192 up.
    EXPECT_EQ(Next().touchCount, 1);
    ExpectAt(input.Events().touchPosition, {972.0f, 192.0f});
}

// Once focus is gone the real releases may never reach the window, so the tracker ends both
// presses itself: the touch as cancelled, the mouse with an ordinary release.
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

// SDL can report a touch again as a mouse and a mouse as a touch, marked by these ids. Taking both
// would count one press twice, so the copies must not even move the mouse position.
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

TEST_F(InputTrackerTest, QuitAndKeysRaiseTheirFlagsForOneFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    EXPECT_TRUE(input.Events().quit);
    EXPECT_FALSE(Next().quit);

    // Every key the game reads, by the code on the key, and both Enter keys; a repeat of a
    // held key is no press, and a key the game does not read raises nothing.
    const struct {
        SDL_Keycode code;
        Key key;
    } cases[] = {{SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
                 {SDLK_DOWN, Key::Down},     {SDLK_w, Key::W},           {SDLK_a, Key::A},
                 {SDLK_s, Key::S},           {SDLK_d, Key::D},           {SDLK_ESCAPE, Key::Escape},
                 {SDLK_AC_BACK, Key::Back},  {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
                 {SDLK_SPACE, Key::Space},   {SDLK_r, Key::R},           {SDLK_z, Key::Z},
                 {SDLK_BACKSPACE, Key::Backspace}, {SDLK_y, Key::Y}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.code;
        input.Handle(e);
        for (int k = 0; k < KeyCount; ++k)
            EXPECT_EQ(input.Events().KeyDown(static_cast<Key>(k)), static_cast<Key>(k) == c.key) << SDL_GetKeyName(c.code);
        EXPECT_FALSE(Next().KeyDown(c.key)) << SDL_GetKeyName(c.code);
        // Going back from key to code gives one code per key. Enter has two codes and Return is
        // the one given, so the keypad's Enter is the one row expected not to match.
        EXPECT_EQ(InputTracker::KeycodeOf(c.key) == c.code, c.code != SDLK_KP_ENTER) << "a script presses the same key";
        // Sent in a new frame where the flag is already down, so a repeat that counted as a press
        // would show.
        e.key.repeat = 1;
        input.Handle(e);
        EXPECT_FALSE(input.Events().KeyDown(c.key)) << SDL_GetKeyName(c.code);
    }
    // Shift+Z, with Ctrl or not, is the redo key.
    for (const Uint16 mod : {static_cast<Uint16>(KMOD_LSHIFT), static_cast<Uint16>(KMOD_LCTRL | KMOD_RSHIFT)}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_z;
        e.key.keysym.mod = mod;
        input.Handle(e);
        EXPECT_TRUE(input.Events().KeyDown(Key::Y)) << mod;
        EXPECT_FALSE(input.Events().KeyDown(Key::Z)) << mod;
        Next();
    }
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_q;
    input.Handle(other);
    for (int k = 0; k < KeyCount; ++k) EXPECT_FALSE(input.Events().KeyDown(static_cast<Key>(k)));
}

// Turns add up within a frame: 1 + 0.25 - 2 - 1 = -1.75. A flipped direction negates its turn, and
// the next frame starts from zero.
TEST_F(InputTrackerTest, TheWheelAddsUpItsTurnsForOneFrame) {
    auto wheel = [&](int y, float precise, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.preciseY = precise;
        e.wheel.direction = direction;
        input.Handle(e);
    };
    wheel(1, 1.0f);
    wheel(0, 0.25f);                            // a touchpad's fraction of a notch
    wheel(-2, 0.0f);                            // no precise value: the whole notches
    wheel(1, 1.0f, SDL_MOUSEWHEEL_FLIPPED);     // "natural" scrolling turns the other way
    EXPECT_NEAR(input.Events().wheel.y, 1.0f + 0.25f - 2.0f - 1.0f, 1e-5f);
    EXPECT_EQ(Next().wheel, glm::vec2(0.0f));
}

// Both states start true before any event arrives. Minimizing, hiding and going to the background
// each end visibility, and their counterparts bring it back; focus changes separately.
TEST_F(InputTrackerTest, FocusAndVisibilityHoldUntilTheyChangeAndLetGoOfThePointer) {
    auto window = [&](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        input.Handle(e);
    };
    EXPECT_TRUE(input.Events().focused);
    EXPECT_TRUE(input.Events().visible);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Next();
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(input.Events().focused);
    EXPECT_FALSE(input.Events().mouseHeld) << "a press is let go when the window loses the pointer";
    EXPECT_FALSE(Next().focused);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Next().visible);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Next().visible);
    EXPECT_TRUE(input.Events().focused);
    window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_FALSE(Next().visible);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(Next().visible);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.Handle(background);
    EXPECT_FALSE(Next().visible);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    input.Handle(background);
    EXPECT_TRUE(Next().visible);
}

// The bytes c3 a9 are one accented letter in UTF-8 and are dropped together, leaving three
// characters. The space after a9 also ends the hex escape, which would otherwise take in a digit
// that followed it.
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
