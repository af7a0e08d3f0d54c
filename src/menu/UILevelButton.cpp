/*
 * Sets up one level cell from its id, open state and swipe counts, and starts the level when it is
 * clicked. Init may run again on the same cell, as both of its branches set the sprite, tint,
 * number and button. ButtonClick hands the chosen level over through the settings store before it
 * asks for the game scene.
 */
#include "menu/UILevelButton.h"

#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SceneLoader.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace railslide {

using namespace platform;

void UILevelButton::Init(std::int32_t levelId, bool opened, std::optional<std::int32_t> best,
                         std::optional<std::int32_t> fewest) {
    id = levelId;
    isOpened = opened;
    // Fewer swipes than the level needs cannot have been played: a hand-edited file.
    bestSwipes = opened && best && !(fewest && *best < *fewest) ? best : std::nullopt;
    // A best of 3 with a fewest of 3 is perfect; a best of 4 is not, and neither is a cell where
    // either count is unknown.
    perfect = bestSwipes && fewest && *bestSwipes == *fewest;
    button = GetComponent<Button>();
    if (bestText) {
        if (bestSwipes) bestText->text = std::to_string(*bestSwipes) + (*bestSwipes == 1 ? " SWIPE" : " SWIPES");
        bestText->gameObject.SetActive(bestSwipes.has_value());
    }
    if (perfectBadge) perfectBadge->SetActive(perfect);
    if (isOpened) {
        if (backgroundImage) {
            backgroundImage->sprite = unlockedSprite;
            backgroundImage->colour = unlockedColor;
        }
        if (numberText) {
            // The grid's ids run from 0 up to the database size, so id + 1 cannot overflow.
            numberText->text = std::to_string(static_cast<std::int64_t>(id) + 1);
            numberText->gameObject.SetActive(true);
        }
        if (button) button->enabled = true;
        return;
    }
    if (button) button->enabled = false;
    if (backgroundImage) {
        backgroundImage->sprite = lockedSprite;
        backgroundImage->colour = lockedColor;
    }
    if (numberText) numberText->gameObject.SetActive(false);
}

void UILevelButton::ButtonClick() {
    if (!isOpened) return;
    // Levels are stored counting from 1 while ids count from 0: id 4 stores 5, the number shown on
    // the cell.
    SettingsStore::Instance().SetInt(SettingsKeys::CurrentLevel, id + 1);
    if (openedClickSound) AudioService::Instance().Play(openedClickSound, 1.0f, 1.0f);
    SceneLoader::Instance().LoadScene(SceneNames::Game);
}

}  // namespace railslide
