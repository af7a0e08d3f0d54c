#include "playfield/Swipe.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Runtime.h"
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

    if (!isDragging) return;
    swipeDelta = Vec2(0.0f, 0.0f);
    if (Input::TouchCount() > 0) {
        swipeDelta = Input::GetTouch(0).position - startTouch;
    } else if (Input::GetMouseButton(0)) {
        swipeDelta = Input::MousePosition() - startTouch;
    }
    const float length = std::sqrt(swipeDelta.x * swipeDelta.x + swipeDelta.y * swipeDelta.y);
    if (length <= static_cast<float>(magnitude)) return;
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
        swipeRight = swipeDelta.x > 0.0f;
        swipeLeft = !swipeRight;
    } else {
        swipeTop = swipeDelta.y > 0.0f;
        swipeBottom = !swipeTop;
    }
    Reset();
}

void Swipe::Begin(Vec2 position) {
    InterfaceSystem* ui = InterfaceSystem::Find(Runtime::Current());
    if (ui && ui->IsModalAt(position)) {
        Reset();
        return;
    }
    isDragging = true;
    startTouch = position;
}

void Swipe::Reset() {
    startTouch = Vec2(0.0f, 0.0f);
    swipeDelta = Vec2(0.0f, 0.0f);
    isDragging = false;
}

}  // namespace railslide
