#pragma once

#include "platform/SkinCatalogue.h"

namespace railslide::content {

// The skin every player starts with; the store brings the others.
inline constexpr const char* DefaultSkin = "Cart0";

// Adds the default skin to the catalogue unless it holds it already.
void AddDefaultSkins(platform::SkinCatalogue& catalogue);

}  // namespace railslide::content
