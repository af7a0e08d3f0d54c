#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace railslide::platform {

// One line of the interface font, set inside the element's rectangle.
class Text : public Graphic {
public:
    // Captions sit on buttons and panels; they let presses through to what they label.
    Text() { raycastTarget = false; }

    std::string text;
    // Height of the letters in reference pixels.
    float fontSize = 60.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // A line too long for its box is drawn smaller, so that it fits the box's width with a
    // little room at each side, rather than running past it. Button captions do this.
    bool shrinkToFit = false;
    // Whether a line shrunk to fit may be broken in two at a space instead, when that draws it
    // larger. A caption in a one-line badge keeps to one line.
    bool mayBreak = true;
};

}  // namespace railslide::platform
