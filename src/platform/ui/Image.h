#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace railslide::platform {

// A sprite stretched over the element's rectangle and tinted by its colour. The sprites are
// the interface art's names ("RoundedRect", "Circle", "Star", "StarEmpty", "Lock",
// "IconReload", "IconSkip", "IconMenu", "IconShare", "IconStore", "IconCart", "IconGear",
// "IconBack", "LockedTile"); an empty name fills the rectangle with the colour.
class Image : public Graphic {
public:
    std::string sprite;
};

}  // namespace railslide::platform
