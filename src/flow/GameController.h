#pragma once

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "playfield/ILevelFlow.h"

namespace railslide {

class Level;
class UIController;

// Decides which level is played: turns the stored progress into a level, hands it to the
// playfield, advances the progress when a level is finished or skipped, and counts finished
// levels for the rating prompt. The progress itself lives only in the settings store.
class GameController : public platform::Component, public ILevelFlow {
public:
    static platform::InstanceSlot<GameController> instance;

    // A level played by itself, outside the levels database: the editor's play-test. While a
    // level is set the game plays it as level 1, stores no progress, counts nothing for the
    // rating prompt and shows no first-level guide; its best is `fewestSwipes` (the solver's,
    // when the drawing was solved), and the level's end and the menu button go to `returnScene`.
    struct PlayTest {
        const Level* level = nullptr;
        const char* returnScene = nullptr;
        std::optional<int> fewestSwipes;
    };
    static PlayTest playTest;
    // Where the menu button goes: the menu, or back from a play-test.
    static const char* MenuScene();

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
    static void ReloadLevel();
    // Offers a rewarded video; only a rewarded one moves the progress on.
    static void SkipLevel();
    static void LoadLevelDev(int number);

    // Loads level `levelNumberDev` without reading or writing the settings store.
    void LoadLevelDev();

    int PlayedLevelNumber() const override { return currentLevelNumber; }
    void LevelSolved() override { OnLevelSolved(); }
    void LevelFinished() override { OnLevelComplete(); }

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
};

}  // namespace railslide
