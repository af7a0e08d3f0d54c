/*
 * Each frame Update resets or advances the idle time, moves momentum linearly toward 1 or 0, and
 * turns the object by the eased speed.
 */
#include "content/Turntable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace railslide::content {

using platform::Input;

// Smoothstep, gentle at both ends: momentum 0.25 gives about 0.16 and 0.5 gives 0.5.
float Turntable::Speed() const { return momentum * momentum * (3.0f - 2.0f * momentum); }

bool Turntable::InputThisFrame() {
    bool touched = Input::TouchCount() > 0 || Input::ScrollDelta() != Vec2(0.0f, 0.0f);
    for (int key = 0; key < platform::KeyCount; ++key) touched = touched || Input::GetKeyDown(static_cast<platform::Key>(key));
    for (int button = 0; button < Input::MouseButtons; ++button) touched = touched || Input::GetMouseButton(button);
    const Vec2 mouse = Input::MousePosition();
    // The first position has nothing to be compared with, so it doesn't count as movement.
    if (mouseSeen && mouse != lastMouse) touched = true;
    lastMouse = mouse;
    mouseSeen = true;
    return touched;
}

void Turntable::Update() {
    const float dt = platform::Time::DeltaTime();
    untouched = InputThisFrame() ? 0.0f : untouched + dt;
    const float wanted = untouched < turnSeconds ? 1.0f : 0.0f;
    // With 1.5 s of easing, a frame of 0.3 s moves momentum by 0.2; zero easing jumps at once.
    const float change = easeSeconds > 0.0f ? dt / easeSeconds : 1.0f;
    momentum = wanted > momentum ? std::min(wanted, momentum + change) : std::max(wanted, momentum - change);
    // At rest the transform is left as it is: nothing on screen changes.
    if (momentum <= 0.0f) return;
    // Wrapping keeps the angle small, so float precision holds however long it turns.
    angle = std::fmod(angle + degreesPerSecond * Speed() * dt, 360.0f);
    transform.SetLocalEulerAngles(Vec3(0.0f, angle, 0.0f));
}

}  // namespace railslide::content
