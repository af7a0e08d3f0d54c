#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "playfield/ILevelFlow.h"

namespace railslide {

class UIController;

// The player's own game: turns the stored progress into a level, hands it to the playfield,
// advances the progress when a level is finished or skipped, and counts finished levels for
// the rating prompt. The progress itself lives only in the settings store. A play-test of a
// drawing is a flow of its own (PlayTestFlow).
class GameController : public platform::Component, public ILevelFlow {
public:
    static platform::InstanceSlot<GameController> instance;

    UIController* uiController = nullptr;
    std::int32_t currentLevelNumber = 0;
    std::int32_t levelNumberDev = 0;

    // A daily or endless level is in play rather than the pack's.
    static bool PlayingSpecial();
    // 0 while there is no game controller.
    static int CurrentLevelNumber();
    // The road of the level in play is complete: the progress it earns is stored now, so a
    // player who closes the game on the level-complete panel keeps it, with the level's best
    // count of swipes.
    static void OnLevelSolved();
    // Next level was pressed: counts the level for the rating prompt and loads the next one.
    static void OnLevelComplete();
    static void OnTapPerformed();
    static void Reload();
    // Offers a rewarded video; only a rewarded one moves the progress on.
    static void Skip();
    static void LoadLevelDev(int number);

    // Loads level `levelNumberDev` without reading or writing the settings store.
    void LoadLevelDev();

    int PlayedLevelNumber() const override { return currentLevelNumber; }
    void LevelSolved() override { OnLevelSolved(); }
    void LevelFinished() override { OnLevelComplete(); }
    void ReloadLevel() override { Reload(); }
    void SkipLevel() override { Skip(); }
    bool MaySkip() const override { return !PlayingSpecial(); }
    // A daily level ends on the menu.
    const char* NextCaption() const override;
    const char* LeaveScene() const override;
    // The levels database's count for the level in play.
    std::optional<int> FewestSwipes() const override;
    bool StoresProgress() const override { return true; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartGame();
    void LoadLevelNumber(int number);
    int GetCurrentLevelNumber() const;
    void IncreaseCurrentLevel();
    void CountFinishedLevel();
    // The word after the pack: how many levels have a best, and how many of those the fewest.
    void ShowPackSummary();
};

}  // namespace railslide
