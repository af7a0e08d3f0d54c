#include "flow/UIController.h"

#include <algorithm>

#include "flow/GameController.h"
#include "flow/SettingsKeys.h"
#include "grid/LevelsDatabase.h"
#include "platform/storage/SettingsStore.h"

namespace railslide {

using namespace platform;

namespace {

// Into the list, so the buttons' steps of one neither overflow nor leave it.
int StoredCurrentLevel() {
    const int stored = SettingsKeys::ReadLevelNumber(SettingsStore::Instance(), SettingsKeys::CurrentLevel);
    return std::min(stored, std::max(1, LevelsDatabase::LevelsCount()));
}

}  // namespace

// The development panel jumps through the player's own levels only.
void UIController::LoadDevLevel(int number) {
    if (!GameController::instance) return;
    SettingsStore::Instance().SetInt(SettingsKeys::CurrentLevel, number);
    GameController::LoadLevelDev(number);
    HideMenu();
}

void UIController::ResetProgressButton() { LoadDevLevel(1); }

void UIController::PrevLevelButton() {
    int n = StoredCurrentLevel() - 1;
    if (n <= 0) n = LevelsDatabase::LevelsCount();
    LoadDevLevel(n);
}

void UIController::NextLevelButtonDev() {
    int n = StoredCurrentLevel() + 1;
    if (n > LevelsDatabase::LevelsCount()) n = 1;
    LoadDevLevel(n);
}

void UIController::HideDevPanelButton() {
    if (devPanel) devPanel->SetActive(false);
}

}  // namespace railslide
