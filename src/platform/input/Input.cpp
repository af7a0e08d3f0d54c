/*
 * Queues raw mouse, touch, key and wheel events as they arrive and replays them, in order, into
 * per-frame state when BeginFrame runs. The static accessors read that state from the current
 * Runtime's input. Apply takes one event at a time and refuses one that would hide a change the
 * frame already shows; BeginFrame stops there, and the refused event and those behind it wait for
 * the next frame. Typed text bypasses the queue through a buffer of its own.
 */
#include "platform/input/Input.h"

#include "platform/Runtime.h"

namespace railslide::platform {

namespace {

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtons; }

// A finished touch stays listed for the frame that reports it, and the next BeginFrame removes it.
bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return Runtime::Current().input.ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Runtime::Current().input.ButtonUp(button); }
bool Input::GetMouseButton(int button) { return Runtime::Current().input.ButtonHeld(button); }
Vec2 Input::MousePosition() { return Runtime::Current().input.Mouse(); }
int Input::TouchCount() { return Runtime::Current().input.Touches(); }
Touch Input::GetTouch(int index) { return Runtime::Current().input.TouchAt(index); }

bool Input::GetKeyDown(Key key) { return Runtime::Current().input.KeyDown(key); }

std::string_view Input::TypedText() { return Runtime::Current().input.Typed(); }

void Input::TypeText(std::string_view text) {
    for (const char c : text) {
        // Bytes of multi-byte UTF-8 characters fail this test too: they are negative where char is
        // signed and above 0x7e where it is not.
        if (c < 0x20 || c > 0x7e || typingCount >= typing.size()) continue;
        typing[typingCount++] = c;
    }
}

bool Input::TakeKeyDown(Key key) { return Runtime::Current().input.TakeKey(key); }
bool Input::TakeKeyDown(std::initializer_list<Key> keys) {
    bool any = false;
    // The call stands left of || so that it runs for each key; the other way round, the first key
    // taken would leave the others untaken.
    for (const Key key : keys) any = TakeKeyDown(key) || any;
    return any;
}

Vec2 Input::ScrollDelta() { return Runtime::Current().input.Scrolled(); }

bool Input::KeyDown(Key key) const {
    const auto k = static_cast<std::size_t>(key);
    return k < keysDown.size() && keysDown[k];
}

bool Input::TakeKey(Key key) {
    const auto k = static_cast<std::size_t>(key);
    // keysDown stays set, so KeyDown still answers true for a key that was taken.
    if (k >= keysDown.size() || !keysDown[k] || keysTaken[k]) return false;
    keysTaken[k] = true;
    return true;
}

bool Input::ButtonDown(int button) const { return ValidButton(button) && down[static_cast<std::size_t>(button)]; }
bool Input::ButtonUp(int button) const { return ValidButton(button) && up[static_cast<std::size_t>(button)]; }
bool Input::ButtonHeld(int button) const { return ValidButton(button) && held[static_cast<std::size_t>(button)]; }

Touch Input::TouchAt(int index) const {
    if (index < 0 || index >= touchCount) return {};
    return touches[static_cast<std::size_t>(index)];
}

void Input::PressMouse(Vec2 position, int button) { Queue(Kind::Press, button, position); }
void Input::ReleaseMouse(Vec2 position, int button) { Queue(Kind::Release, button, position); }
void Input::MoveMouse(Vec2 position) { Queue(Kind::Move, 0, position); }
void Input::BeginTouch(int fingerId, Vec2 position) { Queue(Kind::TouchBegin, fingerId, position); }
void Input::MoveTouch(int fingerId, Vec2 position) { Queue(Kind::TouchMove, fingerId, position); }
void Input::EndTouch(int fingerId, Vec2 position) { Queue(Kind::TouchEnd, fingerId, position); }
void Input::CancelTouch(int fingerId) { Queue(Kind::TouchCancel, fingerId, Vec2(0.0f, 0.0f)); }
void Input::PressKey(Key key) { Queue(Kind::KeyPress, static_cast<int>(key), Vec2(0.0f, 0.0f)); }
void Input::Scroll(Vec2 notches) {
    // PointerFeed passes the wheel on in each frame, so without this test an idle wheel would fill
    // a slot of the queue.
    if (notches == Vec2(0.0f, 0.0f)) return;
    // Turns between two frames add up into one.
    for (std::size_t i = 0; i < queued; ++i) {
        if (queue[i].kind == Kind::Scroll) {
            queue[i].position += notches;
            return;
        }
    }
    Queue(Kind::Scroll, 0, notches);
}

void Input::Queue(Kind kind, int id, Vec2 position) {
    // Only neighbouring moves merge. With a move, a press at (5, 5) and a move to (9, 9), merging
    // across the press would leave the mouse at (5, 5).
    if (kind == Kind::Move && queued > 0 && queue[queued - 1].kind == Kind::Move) {
        queue[queued - 1].position = position;
        return;
    }
    // A runtime that feeds more than this between two frames has stalled; the oldest moves
    // matter least, but presses must keep their order, so the newest event is dropped.
    if (queued == QueueCapacity) return;
    queue[queued++] = {kind, id, position};
}

Touch* Input::FindTouch(int fingerId) {
    for (int i = 0; i < touchCount; ++i) {
        if (touches[static_cast<std::size_t>(i)].fingerId == fingerId) return &touches[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

bool Input::Apply(const Pending& e) {
    // A negative id becomes a huge index here, so the button and key cases check the range before
    // they use it.
    const auto b = static_cast<std::size_t>(e.id);
    switch (e.kind) {
        case Kind::Move:
            mousePosition = e.position;
            return true;
        case Kind::Press:
            if (!ValidButton(e.id)) return true;
            // A button changes once a frame at most: press, release, press queued together show as
            // down, up and down in three successive frames.
            if (down[b] || up[b]) return false;
            mousePosition = e.position;
            // A press of a button already held moves the pointer but does not count as a second
            // press.
            if (held[b]) return true;
            held[b] = true;
            down[b] = true;
            return true;
        case Kind::Release:
            if (!ValidButton(e.id)) return true;
            if (down[b] || up[b]) return false;
            mousePosition = e.position;
            if (!held[b]) return true;
            held[b] = false;
            up[b] = true;
            return true;
        case Kind::TouchBegin: {
            // An id whose touch has finished in this frame makes the new begin wait until
            // BeginFrame has removed the old entry.
            if (Touch* t = FindTouch(e.id)) return !Finished(t->phase);  // a repeated begin is dropped
            // A touch that finds no room is dropped whole, since its later moves and its end find
            // no entry either.
            if (touchCount == MaxTouches) return true;
            touches[static_cast<std::size_t>(touchCount++)] = {e.id, e.position, Vec2(0.0f, 0.0f), TouchPhase::Began};
            return true;
        }
        case Kind::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t || Finished(t->phase)) return true;
            // Several moves in one frame add up, so x going from 10 to 13 to 18 gives a delta of
            // 8. This must come before the position is overwritten.
            t->deltaPosition += e.position - t->position;
            // Began outlasts a move in the same frame, so the game still sees the touch start.
            if (t->phase != TouchPhase::Began && e.position != t->position) t->phase = TouchPhase::Moved;
            t->position = e.position;
            return true;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t || Finished(t->phase)) return true;
            if (t->phase == TouchPhase::Began) return false;
            if (e.kind == Kind::TouchEnd) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                // The position stays where the finger was last seen, as CancelTouch queues only a
                // placeholder of (0, 0).
                t->phase = TouchPhase::Canceled;
            }
            return true;
        }
        case Kind::Scroll:
            scrolled += e.position;
            return true;
        case Kind::KeyPress: {
            if (b >= keysDown.size()) return true;
            // Two presses of one key before a frame are two frames' presses.
            if (keysDown[b]) return false;
            keysDown[b] = true;
            return true;
        }
    }
    return true;
}

void Input::BeginFrame() {
    // Apply refuses events by these flags, so they are cleared before the queue is read; a down
    // left set would hold its button's release back for good.
    down.fill(false);
    up.fill(false);
    keysDown.fill(false);
    // Only the first typedCount characters count, so the old contents of either buffer need no
    // clearing.
    typed = typing;
    typedCount = typingCount;
    typingCount = 0;
    keysTaken.fill(false);
    scrolled = Vec2(0.0f, 0.0f);
    int kept = 0;
    for (int i = 0; i < touchCount; ++i) {
        Touch t = touches[static_cast<std::size_t>(i)];
        if (Finished(t.phase)) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f, 0.0f);
        // Packing in place is sound because kept never passes i, and it keeps the touches in the
        // order they began.
        touches[static_cast<std::size_t>(kept++)] = t;
    }
    touchCount = kept;

    std::size_t applied = 0;
    while (applied < queued && Apply(queue[applied])) ++applied;
    // The waiting events move to the front: with 5 queued and 2 applied, slots 2 to 4 become 0 to
    // 2.
    for (std::size_t i = applied; i < queued; ++i) queue[i - applied] = queue[i];
    queued -= applied;
}

}  // namespace railslide::platform
