#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

// What an interface element shows: an Image or a Text, one per object (a button's caption is
// a child of the button). Its colour is multiplied by the canvas groups above it and by the
// tint of a button on the same object.
class Graphic : public Component {
public:
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether a press over it stops here. A press that stops on an element goes to the
    // nearest button or pointer-down handler on it or above it.
    bool raycastTarget = true;
};

}  // namespace railslide::platform
