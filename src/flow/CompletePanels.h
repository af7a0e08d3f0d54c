#pragma once

#include "platform/motion/Routine.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/motion/TweenHandle.h"

namespace railslide {

class UIController;

// The panels of an ending: the level-complete panel, which fades in with the swipes against the
// fewest and its stars, and the card after the pack's last level with what the run came to,
// which stays until it is pressed. Their objects are the interface's.
class CompletePanels {
public:
    explicit CompletePanels(UIController& ui) : ui(ui) {}
    CompletePanels(const CompletePanels&) = delete;
    CompletePanels& operator=(const CompletePanels&) = delete;

    void ShowLevelComplete();
    void HideLevelComplete();
    void EnableStars(int amount);
    // A level loaded: whatever an ending left on screen goes at once.
    void LevelLoaded();
    // Of `levels`, `finished` have a best count and `inFewest` of them match the fewest.
    void ShowAllLevelsDone(int finished, int levels, int inFewest);
    void HideAllLevelsDone();

private:
    platform::Routine StarsRoutine(int amount);

    UIController& ui;
    platform::TweenHandle fade;
    platform::RoutineHandle starsMotion;
};

}  // namespace railslide
