#include "platform/sdl/InputTracker.h"

#include <SDL_touch.h>
#include <glm/common.hpp>

namespace railslide::platform::sdl {

void InputTracker::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    windowSize = glm::max(window, glm::ivec2(1));
    drawableSize = glm::max(drawable, glm::ivec2(1));
    tracker.Events().drawableSize = drawableSize;
}

glm::vec2 InputTracker::FromWindow(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    return {static_cast<float>(x) * scale.x, static_cast<float>(drawableSize.y) - static_cast<float>(y) * scale.y};
}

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
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) events.back = true;
        // A held key repeats; only the press itself counts.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_z) events.zKey = true;
        if (event.key.keysym.sym == SDLK_BACKSPACE) events.backspaceKey = true;
        break;
    case SDL_TEXTINPUT:
        for (const char* c = event.text.text; *c; ++c) {
            if (*c >= 0x20 && *c <= 0x7e && events.textLength < static_cast<int>(sizeof events.text)) {
                events.text[events.textLength++] = *c;
            }
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) tracker.CancelAll();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        tracker.CancelAll();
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
