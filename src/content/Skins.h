#pragma once

#include "player/SkinCatalogue.h"

namespace railslide::content {

// The skin every player starts with.
inline constexpr const char* DefaultSkin = "Cart0";

// Adds the skins the game ships with to the catalogue unless it holds them already: page 0
// holds the four carts, the default first, and a placeholder for the carts still to come.
void AddDefaultSkins(SkinCatalogue& catalogue);

}  // namespace railslide::content
