/*
 * Translates SDL events into the tracker's input state. Handle is the entry point: keys, text,
 * wheel and window changes are written straight into the tracker's PointerEvents, while mouse and
 * finger events are passed to the tracker as positions in drawable pixels with y counted up from
 * the bottom. Those conversions use the sizes from SetSizes, so it must be called again whenever
 * the window or drawable changes size.
 */
#include "platform/sdl/InputTracker.h"

#include <optional>

#include <SDL_touch.h>
#include <glm/common.hpp>

namespace railslide::platform::sdl {

namespace {

// Keys by what is printed on them, so a letter is the letter the player reads.
std::optional<Key> GameKey(SDL_Keycode code) {
    // Keys not listed give nullopt, which Handle ignores.
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_r: return Key::R;
    case SDLK_z: return Key::Z;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_y: return Key::Y;
    default: return std::nullopt;
    }
}

}  // namespace

// The reverse of GameKey, except that Enter gives only the main Return key of its three codes.
SDL_Keycode InputTracker::KeycodeOf(Key key) {
    switch (key) {
    case Key::Left: return SDLK_LEFT;
    case Key::Right: return SDLK_RIGHT;
    case Key::Up: return SDLK_UP;
    case Key::Down: return SDLK_DOWN;
    case Key::W: return SDLK_w;
    case Key::A: return SDLK_a;
    case Key::S: return SDLK_s;
    case Key::D: return SDLK_d;
    case Key::Escape: return SDLK_ESCAPE;
    case Key::Back: return SDLK_AC_BACK;
    case Key::Enter: return SDLK_RETURN;
    case Key::Space: return SDLK_SPACE;
    case Key::R: return SDLK_r;
    case Key::Z: return SDLK_z;
    case Key::Backspace: return SDLK_BACKSPACE;
    case Key::Y: return SDLK_y;
    }
    return SDLK_UNKNOWN;
}

void InputTracker::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    // At least 1 per side, since FromWindow divides by the window size.
    windowSize = glm::max(window, glm::ivec2(1));
    drawableSize = glm::max(drawable, glm::ivec2(1));
    tracker.Events().drawableSize = drawableSize;
}

glm::vec2 InputTracker::FromWindow(int x, int y) const {
    // Window units and pixels can differ on high-density screens. With an 800x600 window and a
    // 1600x1200 drawable, (100, 50) becomes (200, 1100).
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    return {static_cast<float>(x) * scale.x, static_cast<float>(drawableSize.y) - static_cast<float>(y) * scale.y};
}

// Finger positions arrive as fractions of the window with y down; on a 1600x1200 drawable (0.25,
// 0.25) becomes (400, 900).
glm::vec2 InputTracker::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

void InputTracker::Handle(const SDL_Event& event) {
    PointerEvents& events = tracker.Events();
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events.quit = true;
        break;
    case SDL_KEYDOWN: {
        // A held key repeats; only the press itself counts.
        if (event.key.repeat) break;
        std::optional<Key> key = GameKey(event.key.keysym.sym);
        // Shift+Z, Ctrl's or not, is redo as editors have it: the game hears it as Y.
        if (key == Key::Z && (event.key.keysym.mod & KMOD_SHIFT)) key = Key::Y;
        if (key) events.keys[static_cast<std::size_t>(*key)] = true;
        break;
    }
    case SDL_TEXTINPUT:
        for (const char* c = event.text.text; *c; ++c) {
            // Keeps printable ASCII only: the bytes of a multi-byte UTF-8 character all fall
            // outside this range, so it is dropped whole. Text beyond the buffer is dropped too,
            // and textLength marks the end, as no terminator is written.
            if (*c >= 0x20 && *c <= 0x7e && events.textLength < static_cast<int>(sizeof events.text)) {
                events.text[events.textLength++] = *c;
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
        // Events SDL makes from touches are skipped here and in the mouse cases, as the finger
        // events already report them.
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A touchpad's scroll comes in fractions of a notch; a wheel's in whole ones.
        glm::vec2 turn(event.wheel.preciseX, event.wheel.preciseY);
        // Falls back to whole notches when no fractional values are filled in.
        if (turn == glm::vec2(0.0f)) turn = glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = -turn;
        events.wheel += turn;
        break;
    }
    case SDL_WINDOWEVENT:
        // Handled before the scripted check, so real size and redraw events count even in scripted
        // runs.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed = true;
        // In scripted runs, only focus and visibility changes carrying the mark get through, so
        // the real window's do not disturb the script.
        if (onlyScripted && event.window.data1 != ScriptedMark) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.focused = false;
            // The release may never reach this window, so presses in progress are cancelled rather
            // than left held.
            tracker.CancelAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.focused = true; break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            events.visible = false;
            tracker.CancelAll();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: events.visible = true; break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // This event is not checked for a mark, so scripted runs leave visibility alone, yet
        // pointers are still cancelled.
        if (!onlyScripted) events.visible = false;
        tracker.CancelAll();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (!onlyScripted) events.visible = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        tracker.MouseDown(FromWindow(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        tracker.MouseUp(FromWindow(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        tracker.MouseMove(FromWindow(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
        // The mirror case: touches SDL makes from the mouse are already handled as mouse events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        tracker.FingerDown(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        tracker.FingerMove(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        tracker.FingerUp(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
        break;
    default:
        break;
    }
}

}  // namespace railslide::platform::sdl
