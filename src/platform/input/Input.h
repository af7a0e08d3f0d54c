#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <initializer_list>

#include "platform/core/Math.h"
#include "platform/input/TouchPhase.h"

namespace railslide::platform {

// The few keys a game reads, whatever keyboard the host has. Back is a phone's back button;
// Enter counts the keypad's too.
enum class Key { Left, Right, Up, Down, W, A, S, D, Escape, Back, Enter, Space, R, Z, Backspace, Y };
inline constexpr int KeyCount = 16;
static_assert(static_cast<int>(Key::Y) + 1 == KeyCount);

struct Touch {
    int fingerId = -1;
    // Pixels, origin at the bottom-left corner of the screen, y growing upward.
    Vec2 position{0.0f, 0.0f};
    Vec2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

// Pointer state of the current frame. Game code reads it through the static accessors; the
// runtime feeds raw pointer changes in between frames and the frame's input step turns them
// into this frame's state. Positions are in pixels from the bottom-left corner, y upward (the
// window runtime flips its window coordinates to match).
//
// A press and a release of the same button (or the start and end of the same touch) fed
// before one frame are spread over two frames, so every press is seen down in one frame and
// up in a later one.
class Input {
public:
    static constexpr int MouseButtons = 3;
    static constexpr int MaxTouches = 10;

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec2 MousePosition();
    static int TouchCount();
    // Touches in the order they began; a touch that ended this frame is still counted, with
    // phase Ended or Canceled. Out of range gives a default touch.
    static Touch GetTouch(int index);
    // The key went down in this frame.
    static bool GetKeyDown(Key key);
    // The characters typed on a keyboard for this frame (printable ASCII), for text fields.
    static std::string_view TypedText();
    // The key went down in this frame and nothing took it yet; takes it, so one press does one
    // thing even where two handlers would answer it (a prompt over a page).
    static bool TakeKeyDown(Key key);
    // Any of these went down and was not taken: takes all of them.
    static bool TakeKeyDown(std::initializer_list<Key> keys);
    // The mouse wheel's (or a touchpad's two-finger) turn in this frame, in notches, fractions
    // from a touchpad: y above 0 turns away from the player (the page goes back up), x above 0
    // to the right.
    static Vec2 ScrollDelta();

    void PressMouse(Vec2 position, int button = 0);
    void ReleaseMouse(Vec2 position, int button = 0);
    void MoveMouse(Vec2 position);
    void BeginTouch(int fingerId, Vec2 position);
    void MoveTouch(int fingerId, Vec2 position);
    void EndTouch(int fingerId, Vec2 position);
    void CancelTouch(int fingerId);
    void PressKey(Key key);
    // Characters a keyboard typed; anything but printable ASCII is dropped, and what does not
    // fit in this frame's room is lost.
    void TypeText(std::string_view text);
    void Scroll(Vec2 notches);

    // The frame's input step.
    void BeginFrame();

    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    bool ButtonHeld(int button) const;
    Vec2 Mouse() const { return mousePosition; }
    int Touches() const { return touchCount; }
    Touch TouchAt(int index) const;
    bool KeyDown(Key key) const;
    std::string_view Typed() const { return std::string_view(typed.data(), typedCount); }
    bool TakeKey(Key key);
    Vec2 Scrolled() const { return scrolled; }

private:
    enum class Kind { Press, Release, Move, TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyPress, Scroll };
    struct Pending {
        Kind kind;
        int id;
        Vec2 position;
    };
    void Queue(Kind kind, int id, Vec2 position);
    // False when the event must wait for the next frame.
    bool Apply(const Pending& e);
    Touch* FindTouch(int fingerId);

    static constexpr std::size_t QueueCapacity = 128;
    std::array<Pending, QueueCapacity> queue{};
    std::size_t queued = 0;

    Vec2 mousePosition{0.0f, 0.0f};
    std::array<bool, MouseButtons> held{};
    std::array<bool, MouseButtons> down{};
    std::array<bool, MouseButtons> up{};
    std::array<bool, KeyCount> keysDown{};
    static constexpr std::size_t TypedCapacity = 64;
    std::array<char, TypedCapacity> typing{};
    std::size_t typingCount = 0;
    std::array<char, TypedCapacity> typed{};
    std::size_t typedCount = 0;
    std::array<bool, KeyCount> keysTaken{};
    Vec2 scrolled{0.0f, 0.0f};
    std::array<Touch, MaxTouches> touches{};
    int touchCount = 0;
};

}  // namespace railslide::platform
