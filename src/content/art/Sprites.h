#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/render/ImageData.h"

namespace railslide::content {

// The interface sprites, drawn in code as white shapes on transparent texels so that an
// image's colour tints them: "RoundedRect" (nine-slice), "Circle", "Star", "StarEmpty",
// "Lock", "IconReload", "IconSkip", "IconMenu", "IconShare", "IconStore", "IconCart",
// "IconGear", "IconBack", "LockedTile", "IconUndo", "IconRedo", "IconHint", "ArrowLeft", "ArrowRight",
// "ArrowUp", "ArrowDown", and "Finger" (a pointing hand). The arrows and the hand carry a dark
// outline drawn in, which a tint leaves dark.
class Sprites {
public:
    static std::span<const std::string_view> Names();
    static std::optional<platform::ImageData> Build(std::string_view name);
};

}  // namespace railslide::content
