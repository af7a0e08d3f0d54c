#pragma once

#include "platform/scene/Component.h"

namespace railslide::platform {

// Fades and locks a whole branch of an interface. Groups nest: alphas multiply, and a group
// that is not interactable or does not block presses makes everything beneath it so. A branch
// faded to nothing takes no presses either: a page the player cannot see must not catch taps
// meant for the page shown over or under it, unless the group says otherwise.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // For a panel that fades in over something the player is waiting for: its buttons take
    // presses from the frame it is shown, while its alpha still starts from nothing.
    bool pressableWhileFaded = false;
};

}  // namespace railslide::platform
