#include "flow/GameController.h"

#include <algorithm>

#include "flow/SettingsKeys.h"
#include "flow/UIController.h"
#include "grid/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

InstanceSlot<GameController> GameController::instance;

int GameController::CurrentLevelNumber() { return instance ? instance->currentLevelNumber : 0; }

void GameController::Awake() {
    instance.Set(*this);
    uiController = UIController::instance.Get();
    Screen::SetTargetFrameRate(60);
}

void GameController::Start() { StartGame(); }

void GameController::OnDestroy() { instance.ClearIf(*this); }

void GameController::StartGame() {
    currentLevelNumber = GetCurrentLevelNumber();
    const Level* level = LevelsDatabase::GetLevel(currentLevelNumber);
    if (!level) {
        Log::Error("There is no level to play");
        return;
    }
    LevelController::Load(*level);
    if (uiController) uiController->UpdateLevelText(currentLevelNumber);
}

int GameController::GetCurrentLevelNumber() const {
    const int stored = SettingsStore::instance ? SettingsStore::instance->GetInt(SettingsKeys::CurrentLevel) : 1;
    return std::clamp(stored, 1, std::max(1, LevelsDatabase::LevelsCount()));
}

void GameController::IncreaseCurrentLevel() {
    SettingsStore* store = SettingsStore::instance;
    if (!store) return;
    if (store->GetInt(SettingsKeys::LastLevel) < currentLevelNumber + 1) {
        store->SetInt(SettingsKeys::LastLevel, currentLevelNumber + 1);
    }
    store->SetInt(SettingsKeys::CurrentLevel,
                  currentLevelNumber < LevelsDatabase::LevelsCount() ? currentLevelNumber + 1 : 1);
}

void GameController::OnLevelComplete() {
    GameController* c = instance.Get();
    if (!c) return;
    c->IncreaseCurrentLevel();
    if (c->uiController) c->uiController->ShowMenu();
    Log::Info("Game Over!!!");
    c->StartGame();
}

}  // namespace railslide
