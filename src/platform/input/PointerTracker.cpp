/*
 * Keeps a list of fingers and the state of one mouse button, and folds each change into a shared
 * PointerEvents. BeginFrame comes before a frame's events: it clears the flags, drops fingers that
 * finished in the last frame and delivers the releases held back. Finger changes end in
 * UpdateFirstTouch, which copies the first entry's state to the events.
 */
#include "platform/input/PointerTracker.h"

namespace railslide::platform {

// Finished fingers are skipped, so an id used again within the frame gets a new entry.
PointerTracker::Finger* PointerTracker::Find(FingerId id) {
    for (int i = 0; i < fingerCount; ++i)
        if (fingers[i].id == id && !fingers[i].ended && !fingers[i].canceled) return &fingers[i];
    return nullptr;
}

void PointerTracker::BeginFrame() {
    events.mouseDown = false;
    events.mouseUp = false;
    events.quit = false;
    events.keys.fill(false);
    events.wheel = glm::vec2(0.0f);
    events.textLength = 0;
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
            // Set after the test above, so the finger lives one frame more: a tap within frame 1
            // shows Began in 1, Ended in 2 and is gone in 3.
            f.ended = true;
        }
        fingers[kept++] = f;
    }
    fingerCount = kept;
    UpdateFirstTouch();
}

void PointerTracker::FingerDown(FingerId id, glm::vec2 at) {
    if (Find(id) || fingerCount == static_cast<int>(fingers.size())) return;
    Finger& f = fingers[fingerCount++];
    f = Finger{};
    f.id = id;
    f.position = at;
    f.began = true;
    UpdateFirstTouch();
}

void PointerTracker::FingerMove(FingerId id, glm::vec2 at) {
    Finger* f = Find(id);
    if (!f) return;
    f->position = at;
    f->moved = true;
    UpdateFirstTouch();
}

void PointerTracker::FingerUp(FingerId id, glm::vec2 at) {
    Finger* f = Find(id);
    if (!f) return;
    f->position = at;
    if (f->began) f->endNextFrame = true;
    else f->ended = true;
    UpdateFirstTouch();
}

void PointerTracker::FingerCancel(FingerId id) {
    Finger* f = Find(id);
    if (!f) return;
    f->canceled = true;
    f->endNextFrame = false;
    UpdateFirstTouch();
}

void PointerTracker::MouseDown(glm::vec2 at) {
    events.mousePosition = at;
    events.mouseDown = true;
    events.mouseHeld = true;
    // A new press withdraws a release still held back, so press, release, press in one frame
    // leaves the button held.
    mouseUpNextFrame = false;
}

void PointerTracker::MouseMove(glm::vec2 at) { events.mousePosition = at; }

void PointerTracker::MouseUp(glm::vec2 at) {
    events.mousePosition = at;
    if (events.mouseDown) {
        mouseUpNextFrame = true;
    } else if (events.mouseHeld) {
        events.mouseUp = true;
        events.mouseHeld = false;
    }
}

void PointerTracker::CancelAll() {
    for (int i = 0; i < fingerCount; ++i) {
        if (!fingers[i].ended) fingers[i].canceled = true;
        fingers[i].endNextFrame = false;
    }
    if (events.mouseHeld) {
        events.mouseHeld = false;
        // If the press came in this same frame, mouseDown and mouseUp are both set, and
        // PointerFeed sends a press, then a release.
        events.mouseUp = true;
    }
    mouseUpNextFrame = false;
    UpdateFirstTouch();
}

void PointerTracker::UpdateFirstTouch() {
    events.touchCount = fingerCount;
    // Phase and position keep their old values here, so they mean something only while touchCount
    // is above 0.
    if (fingerCount == 0) return;
    const Finger& first = fingers[0];
    events.touchPosition = first.position;
    // The order ranks the flags: a finger that lands and moves within one frame shows as Began.
    if (first.canceled) events.touchPhase = TouchPhase::Canceled;
    else if (first.began) events.touchPhase = TouchPhase::Began;
    else if (first.ended) events.touchPhase = TouchPhase::Ended;
    else if (first.moved) events.touchPhase = TouchPhase::Moved;
    else events.touchPhase = TouchPhase::Stationary;
}

}  // namespace railslide::platform
