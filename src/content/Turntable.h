#pragma once

#include "platform/Component.h"

namespace railslide::content {

// Turns its object slowly about the vertical axis, so a preview shows every side.
class Turntable : public platform::Component {
public:
    float degreesPerSecond = 30.0f;

protected:
    void Update() override;

private:
    float angle = 0.0f;
};

}  // namespace railslide::content
