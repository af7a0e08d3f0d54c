#include "platform/web/WebInput.h"

#include <glm/common.hpp>

namespace railslide::platform::web {

using sdl::TouchPhase;

void WebInput::SetSizes(glm::vec2 css, glm::ivec2 drawable) {
    cssSize = glm::max(css, glm::vec2(1.0f));
    drawableSize = glm::max(drawable, glm::ivec2(1));
    events.drawableSize = drawableSize;
}

glm::vec2 WebInput::ToDrawable(glm::vec2 css) const {
    const glm::vec2 scale = glm::vec2(drawableSize) / cssSize;
    return {css.x * scale.x, static_cast<float>(drawableSize.y) - css.y * scale.y};
}

WebInput::Finger* WebInput::Find(long id) {
    for (int i = 0; i < fingerCount; ++i)
        if (fingers[i].id == id && !fingers[i].ended && !fingers[i].canceled) return &fingers[i];
    return nullptr;
}

void WebInput::BeginFrame() {
    events.mouseDown = false;
    events.mouseUp = false;
    events.quit = false;
    events.back = false;
    events.zKey = false;
    events.backspaceKey = false;
    events.resized = false;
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

void WebInput::Touch(Phase phase, long id, glm::vec2 css, double nowMs) {
    lastTouchMs = nowMs;
    const glm::vec2 at = ToDrawable(css);
    switch (phase) {
    case Phase::Start: {
        if (Find(id) || fingerCount == static_cast<int>(fingers.size())) break;
        Finger& f = fingers[fingerCount++];
        f = Finger{};
        f.id = id;
        f.position = at;
        f.began = true;
        break;
    }
    case Phase::Move:
        if (Finger* f = Find(id)) {
            f->position = at;
            f->moved = true;
        }
        break;
    case Phase::End:
        if (Finger* f = Find(id)) {
            f->position = at;
            if (f->began) f->endNextFrame = true;
            else f->ended = true;
        }
        break;
    case Phase::Cancel:
        if (Finger* f = Find(id)) {
            f->canceled = true;
            f->endNextFrame = false;
        }
        break;
    }
    UpdateFirstTouch();
}

void WebInput::MouseDown(glm::vec2 css, double nowMs) {
    if (MouseIsEcho(nowMs)) return;
    events.mousePosition = ToDrawable(css);
    events.mouseDown = true;
    events.mouseHeld = true;
    mouseUpNextFrame = false;
}

void WebInput::MouseMove(glm::vec2 css, double nowMs) {
    if (MouseIsEcho(nowMs)) return;
    events.mousePosition = ToDrawable(css);
}

void WebInput::MouseUp(glm::vec2 css, double nowMs) {
    if (MouseIsEcho(nowMs)) return;
    events.mousePosition = ToDrawable(css);
    if (events.mouseDown) {
        mouseUpNextFrame = true;
    } else if (events.mouseHeld) {
        events.mouseUp = true;
        events.mouseHeld = false;
    }
}

void WebInput::CancelAll() {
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

void WebInput::UpdateFirstTouch() {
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

}  // namespace railslide::platform::web
