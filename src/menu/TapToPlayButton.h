#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/IPointerDownHandler.h"

namespace railslide {

// Sits on the game scene's tap-to-play overlay. It answers the press itself, not a click, so
// the finger that starts a swipe over a fresh level also lifts the overlay.
class TapToPlayButton : public platform::Component, public platform::IPointerDownHandler {
public:
    void OnPointerDown(Vec2 screenPosition) override;
};

}  // namespace railslide
