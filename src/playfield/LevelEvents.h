#pragma once

#include "platform/core/Event.h"

namespace railslide {

// What the tiles and the things on them listen to while a level ends; raised by the
// LevelController, kept apart from it so a tile needs to know nothing else of the board.
struct LevelEvents {
    // The board has been solved: every tile plays its final clip.
    static inline platform::Event<> OnFinalAnimation;
    // The cart has left: rails, mines and decoration hide.
    static inline platform::Event<> OnDisableEnvironment;
};

}  // namespace railslide
