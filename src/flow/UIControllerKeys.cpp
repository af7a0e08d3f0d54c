#include "flow/UIController.h"

#include "flow/GameController.h"
#include "flow/KeyActions.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace railslide {

using namespace platform;

void UIController::UpdateKeys() {
    // The word after the pack is a modal card of this interface's own, over the rest of it.
    if (allLevelsDonePanel && allLevelsDonePanel->ActiveInHierarchy()) {
        const bool heard = KeyActions::Heard(*allLevelsDonePanel);
        if (heard && (KeyActions::Press() || KeyActions::Back())) AllLevelsDoneButton();
        return;
    }
    // A prompt or a video over the board answers the keys itself.
    if (!KeyActions::Heard(gameObject)) return;
    // Z (Ctrl+Z too) and Backspace take a swipe back, as the undo button does.
    if (Input::GetKeyDown(Key::Z) || Input::GetKeyDown(Key::Backspace)) UndoButton();
    if (Input::GetKeyDown(Key::Y)) RedoButton();
    const bool slideKey = Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Up) ||
                          Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::W) || Input::GetKeyDown(Key::A) ||
                          Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::D);
    const bool overlay = menuPanel && menuPanel->ActiveInHierarchy();
    if (KeyActions::Back()) {
        MainMenuButton();
    } else if (KeyActions::Press()) {
        if (overlay) {
            GameController::OnTapPerformed();
        } else if (levelCompletePanel && levelCompletePanel->ActiveInHierarchy() && nextLevelButton &&
                   nextLevelButton->interactable && nextLevelButton->gameObject.ActiveInHierarchy()) {
            NextLevelButton();
        }
    } else if (Input::TakeKeyDown(Key::R)) {
        if (reloadButton && reloadButton->ActiveInHierarchy()) ReloadButton();
    } else if (slideKey && overlay) {
        // A slide key starts the level as a finger's swipe on the overlay does; the board
        // takes the same key as its swipe.
        GameController::OnTapPerformed();
    }
}

}  // namespace railslide
