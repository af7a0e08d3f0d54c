#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace railslide::platform {

// One thing the window runtime draws for the interface, in screen pixels (origin lower left,
// y up) with its final colour: groups, button tints and alpha already applied. The views point
// into the widgets and hold until the widgets change, so draw the list in the frame it was
// made.
struct InterfaceDrawItem {
    enum class Kind { Sprite, Text };

    Kind kind = Kind::Sprite;
    Rect screenRect;
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    // Kind::Sprite: empty means a plain filled rectangle.
    std::string_view sprite;
    // Kind::Text.
    std::string_view text;
    float pixelHeight = 0.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool shrinkToFit = false;
    bool mayBreak = true;

    // The point of screenRect that the text block is set against, by its alignment.
    Vec2 TextAnchorPoint() const;
};

}  // namespace railslide::platform
