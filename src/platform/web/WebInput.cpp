/*
 * Converts page positions to drawable pixels and passes touch and mouse events to the tracker.
 * Each touch event also stamps the time by which later mouse events are judged to be echoes.
 */
#include "platform/web/WebInput.h"

#include <glm/common.hpp>

namespace railslide::platform::web {

void WebInput::SetSizes(glm::vec2 css, glm::ivec2 drawable) {
    // At least 1 each way, since ToDrawable divides by the CSS size.
    cssSize = glm::max(css, glm::vec2(1.0f));
    drawableSize = glm::max(drawable, glm::ivec2(1));
    tracker.Events().drawableSize = drawableSize;
}

// On a 400 x 300 canvas drawn at 800 x 600, the CSS point (100, 50) becomes (200, 500): doubled,
// then flipped.
glm::vec2 WebInput::ToDrawable(glm::vec2 css) const {
    const glm::vec2 scale = glm::vec2(drawableSize) / cssSize;
    return {css.x * scale.x, static_cast<float>(drawableSize.y) - css.y * scale.y};
}

void WebInput::Touch(Phase phase, long id, glm::vec2 css, double nowMs) {
    // Moves and releases count too, so the echo time runs from the finger's last event: after one
    // at 1000 ms, mouse events before 1800 ms are dropped.
    lastTouchMs = nowMs;
    const glm::vec2 at = ToDrawable(css);
    switch (phase) {
    case Phase::Start:
        tracker.FingerDown(id, at);
        break;
    case Phase::Move:
        tracker.FingerMove(id, at);
        break;
    case Phase::End:
        tracker.FingerUp(id, at);
        break;
    case Phase::Cancel:
        tracker.FingerCancel(id);
        break;
    }
}

void WebInput::MouseDown(glm::vec2 css, double nowMs) {
    if (!MouseIsEcho(nowMs)) tracker.MouseDown(ToDrawable(css));
}

void WebInput::MouseMove(glm::vec2 css, double nowMs) {
    if (!MouseIsEcho(nowMs)) tracker.MouseMove(ToDrawable(css));
}

void WebInput::MouseUp(glm::vec2 css, double nowMs) {
    if (!MouseIsEcho(nowMs)) tracker.MouseUp(ToDrawable(css));
}

}  // namespace railslide::platform::web
