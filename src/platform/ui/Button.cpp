/*
 * Chooses the tint in order: not enabled is normal, then not interactable, then pressed.
 */
#include "platform/ui/Button.h"

namespace railslide::platform {

Color Button::Tint(bool groupsInteractable) const {
    if (!enabled) return normalColour;
    if (!interactable || !groupsInteractable) return disabledColour;
    return pressed ? pressedColour : normalColour;
}

}  // namespace railslide::platform
