#pragma once

#include "platform/Math.h"

namespace railslide::content {

// Colours both scenes share, so the menu's preview board matches the game's.
inline constexpr Color PathColor{0.96f, 0.89f, 0.72f, 1.0f};

}  // namespace railslide::content
