/*
 * Turns a finger or mouse drag, or a key press, into one of four swipe flags. The flags are
 * cleared at the start of each update, so a swipe shows for a single frame and must be read before
 * the next. A drag is measured from where it began, and keys are asked while no drag has gone far
 * enough.
 */
#include "playfield/Swipe.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide {

using namespace platform;

void Swipe::Update() {
    swipeLeft = swipeRight = swipeTop = swipeBottom = false;

    if (Input::GetMouseButtonDown(0)) {
        Begin(Input::MousePosition());
    } else if (Input::GetMouseButtonUp(0)) {
        Reset();
    }

    if (Input::TouchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            Begin(touch.position);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Reset();
        }
    }

    if (!isDragging) {
        KeySwipe();
        return;
    }
    swipeDelta = Vec2(0.0f, 0.0f);
    if (Input::TouchCount() > 0) {
        swipeDelta = Input::GetTouch(0).position - startTouch;
    } else if (Input::GetMouseButton(0)) {
        swipeDelta = Input::MousePosition() - startTouch;
    }
    const float length = std::sqrt(swipeDelta.x * swipeDelta.x + swipeDelta.y * swipeDelta.y);
    // A drag of exactly this length is still too short; it stays open and can grow into a swipe in
    // a later frame.
    if (length <= static_cast<float>(magnitude)) {
        KeySwipe();
        return;
    }
    // The longer axis wins and a tie counts as vertical: (30, -40) is a swipe to the bottom.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
        swipeRight = swipeDelta.x > 0.0f;
        swipeLeft = !swipeRight;
    } else {
        swipeTop = swipeDelta.y > 0.0f;
        swipeBottom = !swipeTop;
    }
    // Ends the drag, so holding on and moving further gives no second swipe until a new press.
    Reset();
}

void Swipe::KeySwipe() {
    const bool left = Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A);
    const bool right = Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D);
    const bool up = Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W);
    const bool down = Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S);
    if (!left && !right && !up && !down) return;
    // The fade between scenes and a prompt over the board take the keys from it, as they take
    // the finger: the board lies under every canvas.
    if (SceneLoader::Instance().IsLoading()) return;
    InterfaceSystem* ui = InterfaceSystem::Find(Runtime::Current());
    if (ui && !ui->KeysReach(gameObject)) return;
    // Keys pressed in one frame make one swipe, sideways before up and down.
    if (left || right) {
        // Opposite keys cancel out: left, right and up together give up, while right and up give
        // right.
        swipeRight = right && !left;
        swipeLeft = left && !right;
    }
    if (!swipeLeft && !swipeRight) {
        swipeTop = up && !down;
        swipeBottom = down && !up;
    }
}

void Swipe::Begin(Vec2 position) {
    InterfaceSystem* ui = InterfaceSystem::Find(Runtime::Current());
    // A press on a modal prompt also drops a drag already under way.
    if (ui && ui->IsModalAt(position)) {
        Reset();
        return;
    }
    isDragging = true;
    startTouch = position;
}

// Leaves the four swipe flags alone, since Update calls this right after setting one.
void Swipe::Reset() {
    startTouch = Vec2(0.0f, 0.0f);
    swipeDelta = Vec2(0.0f, 0.0f);
    isDragging = false;
}

}  // namespace railslide
