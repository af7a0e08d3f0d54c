/*
 * Turns a text alignment into a point of the screen rectangle, reading the enum's value as row * 3
 * + column, rows from the top.
 */
#include "platform/ui/InterfaceDrawItem.h"

namespace railslide::platform {

Vec2 InterfaceDrawItem::TextAnchorPoint() const {
    const Rect& r = screenRect;
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    const float x = r.x + r.width * 0.5f * static_cast<float>(column);
    const float y = r.y + r.height * (1.0f - 0.5f * static_cast<float>(row));
    return {x, y};
}

}  // namespace railslide::platform
