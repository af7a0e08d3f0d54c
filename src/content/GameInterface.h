#pragma once

namespace railslide {
class UIController;
}  // namespace railslide

namespace railslide::content {

// The game scene's interface, on a portrait canvas: the level caption, the corner buttons,
// the tap-to-play overlay with its tutorial hints, the level-complete panel and, when the
// services' settings ask for it, the development panel. Every element a script may tap is
// named after the field or handler it belongs to.
UIController& BuildGameInterface();

// The rows the corner buttons and the caption take along the top and bottom of the game's
// canvas, in its reference pixels, or on a short wide screen the column along its right edge:
// the grid is framed in the rest.
struct GameInterfaceRows {
    float top;
    float bottom;
    float side;
    float right;
};
GameInterfaceRows GameInterfaceClearance(bool sideBySide);

// The rating prompt and its manager, which outlive the scene. A manager made while one
// exists removes itself, so every game scene can ask for one.
void BuildRatingPrompt();

}  // namespace railslide::content
