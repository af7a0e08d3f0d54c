#include "platform/sdl/InputTracker.h"

#include <algorithm>

#include <SDL_touch.h>
#include <glm/common.hpp>

namespace railslide::platform::sdl {

void InputTracker::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    windowSize = glm::max(window, glm::ivec2(1));
    drawableSize = glm::max(drawable, glm::ivec2(1));
    events.drawableSize = drawableSize;
}

glm::vec2 InputTracker::FromWindow(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    return {static_cast<float>(x) * scale.x, static_cast<float>(drawableSize.y) - static_cast<float>(y) * scale.y};
}

glm::vec2 InputTracker::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

InputTracker::Finger* InputTracker::FindFinger(SDL_FingerID id) {
    for (int i = 0; i < fingerCount; ++i)
        if (fingers[i].id == id && !fingers[i].ended && !fingers[i].canceled) return &fingers[i];
    return nullptr;
}

void InputTracker::BeginFrame() {
    events.mouseDown = false;
    events.mouseUp = false;
    events.quit = false;
    events.back = false;
    events.zKey = false;
    events.backspaceKey = false;
    events.resized = false;
    events.exposed = false;
    if (mouseUpNextFrame) {
        mouseUpNextFrame = false;
        events.mouseUp = true;
        events.mouseHeld = false;
    }
    int kept = 0;
    for (int i = 0; i < fingerCount; ++i) {
        Finger f = fingers[i];
        if (f.ended || f.canceled) continue;
        f.began = false;
        f.moved = false;
        if (f.endNextFrame) {
            f.endNextFrame = false;
            f.ended = true;
        }
        fingers[kept++] = f;
    }
    fingerCount = kept;
    UpdateFirstTouch();
}

void InputTracker::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events.quit = true;
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) events.back = true;
        // A held key repeats; only the press itself counts.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_z) events.zKey = true;
        if (event.key.keysym.sym == SDLK_BACKSPACE) events.backspaceKey = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        CancelAll();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        events.mousePosition = FromWindow(event.button.x, event.button.y);
        events.mouseDown = true;
        events.mouseHeld = true;
        mouseUpNextFrame = false;
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        events.mousePosition = FromWindow(event.button.x, event.button.y);
        if (events.mouseDown) {
            mouseUpNextFrame = true;
        } else if (events.mouseHeld) {
            events.mouseUp = true;
            events.mouseHeld = false;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        events.mousePosition = FromWindow(event.motion.x, event.motion.y);
        break;
    case SDL_FINGERDOWN: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (FindFinger(event.tfinger.fingerId) || fingerCount == static_cast<int>(fingers.size())) break;
        Finger& f = fingers[fingerCount++];
        f = Finger{};
        f.id = event.tfinger.fingerId;
        f.position = FromNormalised(event.tfinger.x, event.tfinger.y);
        f.began = true;
        break;
    }
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (Finger* f = FindFinger(event.tfinger.fingerId)) {
            f->position = FromNormalised(event.tfinger.x, event.tfinger.y);
            f->moved = true;
        }
        break;
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (Finger* f = FindFinger(event.tfinger.fingerId)) {
            f->position = FromNormalised(event.tfinger.x, event.tfinger.y);
            if (f->began) f->endNextFrame = true;
            else f->ended = true;
        }
        break;
    default:
        break;
    }
    UpdateFirstTouch();
}

void InputTracker::CancelAll() {
    for (int i = 0; i < fingerCount; ++i) {
        if (!fingers[i].ended) fingers[i].canceled = true;
        fingers[i].endNextFrame = false;
    }
    if (events.mouseHeld) {
        events.mouseHeld = false;
        events.mouseUp = true;
    }
    mouseUpNextFrame = false;
    UpdateFirstTouch();
}

void InputTracker::UpdateFirstTouch() {
    events.touchCount = fingerCount;
    if (fingerCount == 0) return;
    const Finger& first = fingers[0];
    events.touchPosition = first.position;
    if (first.canceled) events.touchPhase = TouchPhase::Canceled;
    else if (first.began) events.touchPhase = TouchPhase::Began;
    else if (first.ended) events.touchPhase = TouchPhase::Ended;
    else if (first.moved) events.touchPhase = TouchPhase::Moved;
    else events.touchPhase = TouchPhase::Stationary;
}

}  // namespace railslide::platform::sdl
