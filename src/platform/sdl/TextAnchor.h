#pragma once

namespace railslide::platform::sdl {

// Which point of a text block sits on the position it is drawn at. "Middle" centres the block
// from the top of its tallest letters to the bottom of its descenders.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace railslide::platform::sdl
