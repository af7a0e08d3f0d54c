#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

// Raises onClick when a press that began on it is released over it. A button that is not
// interactable (or under a group that is not) still takes the press but ignores it, and shows
// its disabled tint; a button that is not enabled is out of the way entirely, so the press
// goes on to whatever holds it. The tint multiplies the colour of the graphic on the same
// object.
class Button : public Component {
public:
    bool interactable = true;
    bool enabled = true;
    Event<> onClick;

    Color normalColour{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColour{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down by the pointer that pressed it.
    bool IsPressed() const { return pressed; }
    Color Tint(bool groupsInteractable) const;

protected:
    void OnDisable() override { pressed = false; }

private:
    friend class InterfaceSystem;
    bool pressed = false;
};

}  // namespace railslide::platform
