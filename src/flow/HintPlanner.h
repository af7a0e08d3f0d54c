#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "flow/HintSearch.h"
#include "grid/Index2.h"
#include "grid/RoadSearch.h"
#include "platform/motion/Routine.h"
#include "platform/motion/RoutineHandle.h"

namespace railslide {

namespace platform {
class Component;
class Image;
class Transform;
}  // namespace platform

class LevelController;

// The game's side of a hint: asks the search for a shortest solution of the board in play,
// keeps that solution while the player follows it, and shows its next swipe: the tile to move
// pulses and an arrow lies over the seam between it and the gap. A hint goes with any other
// change of the board and with the completed road.
class HintPlanner {
public:
    // The pulse runs on `owner`, and the arrow is placed by the canvas on `owner`'s object.
    explicit HintPlanner(platform::Component& owner) : owner(owner) {}
    HintPlanner(const HintPlanner&) = delete;
    HintPlanner& operator=(const HintPlanner&) = delete;

    // The hint button: a hint for the board as it is now, unless one is already wanted.
    void Ask(LevelController& field);
    // Every frame: follows the player's swipes along the plan, takes the search's answer when
    // it comes (or waits for it, on frames that wait), and shows or hides the hint.
    void Update(LevelController& field, platform::Image* arrow);
    // The direction of the hint on show ("left", "right", "up", "down"), or empty.
    std::string_view Shown() const { return shownHint; }

private:
    void Show(LevelController& field, platform::Image* arrow, Index2 direction);
    void Hide(platform::Image* arrow);
    platform::Routine PulseRoutine(platform::Transform& tile);

    platform::Component& owner;
    std::string_view shownHint;
    HintSearch hints;
    // A hint was asked for the board of this version and is on its way or on show.
    bool hintWanted = false;
    std::uint64_t hintVersion = 0;
    // The solution the hints follow, from the board of planVersion, planMoves swipes in.
    std::vector<Index2> plan;
    std::size_t planStep = 0;
    std::uint64_t planVersion = 0;
    int planMoves = 0;
    bool planValid = false;
    platform::Transform* pulsingTile = nullptr;
    platform::RoutineHandle pulse;
    RoadGrid board;
};

}  // namespace railslide
