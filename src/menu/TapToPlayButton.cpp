/*
 * Passes a press on the overlay straight to GameController::OnTapPerformed, wherever it lands.
 */
#include "menu/TapToPlayButton.h"

#include "flow/GameController.h"

namespace railslide {

void TapToPlayButton::OnPointerDown(Vec2) { GameController::OnTapPerformed(); }

}  // namespace railslide
