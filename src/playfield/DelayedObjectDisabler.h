#pragma once

#include "platform/scene/Component.h"

namespace railslide {

// Switches its own object off a set time after it is switched on.
class DelayedObjectDisabler : public platform::Component {
public:
    float delay = 0.0f;

protected:
    void OnEnable() override;

private:
    platform::Routine DelayedDisable(float seconds);
};

}  // namespace railslide
