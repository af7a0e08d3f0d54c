#pragma once

#include "platform/motion/Animator.h"
#include "platform/scene/Component.h"

namespace railslide {

// A decoration around the grid: pops up a moment after it is placed, and hides when the level
// has been driven.
class EnvironmentBehaviour : public platform::Component {
public:
    platform::Animator* animator = nullptr;
    int appearParameter = 0;
    int hideParameter = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    platform::Routine DelayedAppearingAnimation();

private:
    void OnEnvironmentHide();
};

}  // namespace railslide
