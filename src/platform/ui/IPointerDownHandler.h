#pragma once

#include "platform/core/Math.h"

namespace railslide::platform {

// For components that react to a press itself rather than to a click (the tap-to-play
// overlay): a component deriving from this gets OnPointerDown when a press stops on its
// element or on one beneath it, in the frame of the press.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(Vec2 screenPosition) = 0;
};

}  // namespace railslide::platform
