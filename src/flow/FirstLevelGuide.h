#pragma once

#include <cstdint>

#include "platform/motion/Routine.h"
#include "platform/motion/RoutineHandle.h"

namespace railslide {

class UIController;

// The first level's guide: a finger that swipes a tile next to the gap into it, over and over,
// and the goal in one line. Shown until the first swipe (or anything else that changes the
// board), and never again once a level is finished. Its objects are the interface's
// `guideFinger` and `guideCaption`.
class FirstLevelGuide {
public:
    explicit FirstLevelGuide(UIController& ui) : ui(ui) {}
    FirstLevelGuide(const FirstLevelGuide&) = delete;
    FirstLevelGuide& operator=(const FirstLevelGuide&) = delete;

    // Level 1 of the player's own game, untouched, by a player who has finished no level.
    bool Wanted() const;
    void Show();
    void Hide();
    bool Shown() const { return shown; }
    // Every frame: the guide goes with the first swipe.
    void Update();

private:
    platform::Routine GuideRoutine();

    UIController& ui;
    bool shown = false;
    std::uint64_t shownVersion = 0;
    platform::RoutineHandle motion;
};

}  // namespace railslide
