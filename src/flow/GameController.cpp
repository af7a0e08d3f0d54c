#include "flow/GameController.h"

#include <algorithm>
#include <limits>

#include "flow/AdsService.h"
#include "flow/RatingManager.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "flow/SpecialLevels.h"
#include "flow/UIController.h"
#include "grid/LevelsDatabase.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/services/SceneLoader.h"
#include "platform/storage/SettingsStore.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

InstanceSlot<GameController> GameController::instance;

const char* GameController::LeaveScene() const { return SceneNames::Menu; }

const char* GameController::NextCaption() const {
    return PlayingSpecial() && SpecialLevels::Mode() == PlayMode::Daily ? "MENU" : "NEXT LEVEL";
}

std::optional<int> GameController::FewestSwipes() const {
    if (PlayingSpecial()) return SpecialLevels::Fewest();
    LevelsDatabase* database = LevelsDatabase::instance;
    if (!database || database->LevelsAmount() == 0) return std::nullopt;
    const LevelDBItem* item = database->GetLevelDBItem(currentLevelNumber);
    return item ? item->fewestSwipes : std::nullopt;
}

int GameController::CurrentLevelNumber() { return instance ? instance->currentLevelNumber : 0; }

void GameController::Awake() {
    instance.Set(*this);
    LevelController::flow.Set(*this, *this);
    uiController = UIController::instance.Get();
    Screen::SetTargetFrameRate(60);
}

void GameController::Start() { StartGame(); }

void GameController::OnDestroy() {
    instance.ClearIf(*this);
    LevelController::flow.ClearIf(*this);
}

void GameController::StartGame() { LoadLevelNumber(GetCurrentLevelNumber()); }

void GameController::LoadLevelNumber(int number) {
    const Level* special = SpecialLevels::CurrentLevel();
    currentLevelNumber = special ? 1 : number;
    const Level* level = special ? special : LevelsDatabase::GetLevel(currentLevelNumber);
    if (!level) {
        Log::Error("There is no level to play");
        return;
    }
    LevelController::Load(*level);
    if (uiController) uiController->UpdateLevelText(currentLevelNumber);
    if (special && uiController && uiController->levelText1) uiController->levelText1->text = SpecialLevels::Caption();
}

bool GameController::PlayingSpecial() { return SpecialLevels::CurrentLevel() != nullptr; }

int GameController::GetCurrentLevelNumber() const {
    const int stored = SettingsKeys::ReadLevelNumber(SettingsStore::Instance(), SettingsKeys::CurrentLevel);
    return std::clamp(stored, 1, std::max(1, LevelsDatabase::LevelsCount()));
}

// Works on the number that was loaded, not on a fresh read of the setting: the development
// buttons may have stored another one meanwhile, and the level just played is what counts.
void GameController::IncreaseCurrentLevel() {
    SettingsStore& store = SettingsStore::Instance();
    if (SettingsKeys::ReadLevelNumber(store, SettingsKeys::LastLevel) < currentLevelNumber + 1) {
        store.SetInt(SettingsKeys::LastLevel, currentLevelNumber + 1);
    }
    store.SetInt(SettingsKeys::CurrentLevel,
                  currentLevelNumber < LevelsDatabase::LevelsCount() ? currentLevelNumber + 1 : 1);
}

void GameController::CountFinishedLevel() {
    SettingsStore& store = SettingsStore::Instance();
    RatingManager* rating = RatingManager::Instance.Get();
    if (!rating) return;
    const bool answered = store.GetInt(SettingsKeys::FirstCheck) == 1;
    // A stored count at the top of the range stays there; it is only ever compared upward.
    if (rating->gameOverCount < std::numeric_limits<int>::max()) rating->gameOverCount += 1;
    const int threshold = answered ? rating->showRegularPromptAfterGames : rating->showFirstPromptAfterGames;
    if (rating->gameOverCount >= threshold) {
        rating->PrepareRatingPrompt();
        rating->gameOverCount = 0;
    }
    store.SetInt(SettingsKeys::GameOverCount, rating->gameOverCount);
}

void GameController::OnLevelSolved() {
    GameController* c = instance.Get();
    if (!c) return;
    SettingsStore& store = SettingsStore::Instance();
    // The progress, the level to play next and the best count are one write: a kill between
    // writes must not keep one without the others.
    const SettingsStore::Batch finish(store);
    if (PlayingSpecial()) {
        const LevelController* field = LevelController::instance.Get();
        SpecialLevels::RecordFinish(store, field ? field->Moves() : 0);
        if (store.GetInt(SettingsKeys::GuideDone) != 1) store.SetInt(SettingsKeys::GuideDone, 1);
        return;
    }
    c->IncreaseCurrentLevel();
    if (const LevelController* field = LevelController::instance.Get()) {
        SettingsKeys::RecordSwipes(store, c->currentLevelNumber, field->Moves());
    }
    if (store.GetInt(SettingsKeys::GuideDone) != 1) store.SetInt(SettingsKeys::GuideDone, 1);
}

// The progress was stored when the road was completed; this only moves on.
void GameController::OnLevelComplete() {
    GameController* c = instance.Get();
    if (!c) return;
    if (PlayingSpecial()) {
        // A daily level ends on the menu; endless goes on to the next level.
        if (SpecialLevels::Mode() != PlayMode::Endless || !SpecialLevels::StartNextEndless()) {
            SceneLoader::Instance().LoadScene(SceneNames::Menu);
            return;
        }
        if (c->uiController) c->uiController->ShowMenu();
        c->CountFinishedLevel();
        c->StartGame();
        return;
    }
    const bool packDone = c->currentLevelNumber >= LevelsDatabase::LevelsCount();
    if (c->uiController) c->uiController->ShowMenu();
    Log::Info("Game Over!!!");
    c->CountFinishedLevel();
    c->StartGame();
    // The stored values stay as they are (level 1 next, every level open), so a pack that
    // grows later simply opens its new levels.
    if (packDone && c->uiController) c->ShowPackSummary();
}

void GameController::ShowPackSummary() {
    const SettingsStore& store = SettingsStore::Instance();
    const int levels = LevelsDatabase::LevelsCount();
    int finished = 0;
    int inFewest = 0;
    for (int n = 1; n <= levels; ++n) {
        const std::optional<std::int32_t> best = SettingsKeys::ReadBestSwipes(store, n);
        if (!best) continue;
        ++finished;
        const LevelDBItem* item = LevelsDatabase::instance ? LevelsDatabase::instance->GetLevelDBItem(n) : nullptr;
        if (item && item->fewestSwipes && *best <= *item->fewestSwipes) ++inFewest;
    }
    uiController->ShowAllLevelsDone(finished, levels, inFewest);
}

// Whatever flow plays the level: the overlay is the interface's.
void GameController::OnTapPerformed() {
    if (UIController* ui = UIController::instance.Get()) ui->HideMenu();
}

// The level on screen, not the stored one: a level solved a moment ago has already moved the
// stored progress on.
void GameController::Reload() {
    GameController* c = instance.Get();
    if (!c) return;
    if (c->uiController) c->uiController->ShowMenu();
    if (PlayingSpecial()) {
        c->StartGame();
        return;
    }
    c->LoadLevelNumber(std::clamp(c->currentLevelNumber, 1, std::max(1, LevelsDatabase::LevelsCount())));
}

void GameController::Skip() {
    // A daily or endless level is not the pack's to skip: the pack's progress stays as it is.
    if (!instance || PlayingSpecial()) return;
    // The video may end after the player has left the scene; the reward then goes nowhere
    // rather than to a controller that is gone.
    AdsService::Instance().ShowRewardedVideo([](bool hasReward) {
        GameController* c = instance.Get();
        if (!hasReward || !c) return;
        if (c->uiController) c->uiController->ShowMenu();
        c->IncreaseCurrentLevel();
        c->StartGame();
    });
}

void GameController::LoadLevelDev(int number) {
    GameController* c = instance.Get();
    if (!c) return;
    c->levelNumberDev = number;
    c->LoadLevelDev();
}

void GameController::LoadLevelDev() {
    currentLevelNumber = levelNumberDev;
    const Level* level = LevelsDatabase::GetLevel(levelNumberDev);
    if (!level) {
        Log::Error("There is no level to play");
        return;
    }
    LevelController::Load(*level);
    if (uiController) uiController->UpdateLevelText(currentLevelNumber);
}

}  // namespace railslide
