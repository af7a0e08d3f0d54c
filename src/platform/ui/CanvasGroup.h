#pragma once

#include "platform/Component.h"

namespace railslide::platform {

// Fades and locks a whole branch of an interface. Groups nest: alphas multiply, and a group
// that is not interactable or does not block presses makes everything beneath it so. A branch
// faded to nothing takes no presses either: a page the player cannot see must not catch taps
// meant for the page shown over or under it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace railslide::platform
