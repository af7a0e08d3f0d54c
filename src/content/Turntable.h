#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::content {

// Turns its object slowly about the vertical axis, so a preview shows every side. Left alone
// for `turnSeconds` (no touch, click, key or mouse movement) it slows to rest and the screen
// stands still, so an untouched menu costs nothing to show; any input sets it turning again.
// Coming to rest and getting up to speed each take `easeSeconds`.
class Turntable : public platform::Component {
public:
    float degreesPerSecond = 30.0f;
    float turnSeconds = 12.0f;
    float easeSeconds = 1.5f;

    // Share of full speed now, 0 at rest.
    float Speed() const;

protected:
    void Update() override;

private:
    bool InputThisFrame();

    float angle = 0.0f;
    float untouched = 0.0f;
    // From 0 (at rest) to 1 (full speed), eased when turned into a speed.
    float momentum = 1.0f;
    Vec2 lastMouse{0.0f};
    bool mouseSeen = false;
};

}  // namespace railslide::content
