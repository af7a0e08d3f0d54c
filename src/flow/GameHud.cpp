/*
 * Copies the playfield's state onto the interface's objects, skipping those that are absent.
 * Update compares the moves, the two button states and the fewest count with what it last wrote,
 * and touches a text or button only on a difference. The level caption and the buttons' visibility
 * change only when their own methods are called.
 */
#include "flow/GameHud.h"

#include <string>

#include "flow/UIController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "playfield/ILevelFlow.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

namespace {

void Show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// Only when it changes: a button is looked up on its object.
void SetInteractable(GameObject* object, bool on, int& shown) {
    // `shown` starts at -1, which equals neither 0 nor 1, so the first call with an object goes
    // through whichever state is asked for.
    if (!object || shown == static_cast<int>(on)) return;
    shown = static_cast<int>(on);
    if (Button* button = object->GetComponent<Button>()) button->interactable = on;
}

}  // namespace

void GameHud::UpdateLevelText(int levelNumber) {
    if (ui.levelText1) ui.levelText1->text = "LEVEL " + std::to_string(levelNumber);
}

void GameHud::ShowPlayButtons(bool visible) {
    for (GameObject* button : {ui.undoButton, ui.redoButton, ui.nextMoveButton, ui.reloadButton, ui.menuButton}) {
        Show(button, visible);
    }
    const ILevelFlow* game = LevelController::flow.Get();
    Show(ui.skipButton, visible && (!game || game->MaySkip()));
}

void GameHud::Update() {
    const LevelController* field = ui.levelController;
    const int moves = field ? field->Moves() : 0;
    SetInteractable(ui.undoButton, moves > 0, shownUndo);
    SetInteractable(ui.redoButton, field && field->CanRedo(), shownRedo);
    if (moves != shownMoves && ui.movesText) {
        shownMoves = moves;
        ui.movesText->text = "SWIPES " + std::to_string(moves);
    }
    const std::optional<int> fewest = UIController::FewestSwipes();
    // An empty `shownFewest` equals an empty count, so without `fewestShown` the first "FEWEST -"
    // would not be written.
    if ((!fewestShown || fewest != shownFewest) && ui.bestText) {
        fewestShown = true;
        shownFewest = fewest;
        ui.bestText->text = fewest ? "FEWEST " + std::to_string(*fewest) : "FEWEST -";
    }
}

}  // namespace railslide
