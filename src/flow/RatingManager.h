#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

// Asks the player to rate the game after a run of finished levels and sends a player who
// rates to the game's store page. The game controller counts the levels and decides when to
// ask; this keeps the thresholds, the prompt and the answers. One lives across scene changes.
class RatingManager : public platform::Component {
public:
    static platform::InstanceSlot<RatingManager> Instance;

    // Set in the scene: the prompt, hidden except while it is open, and its star buttons from
    // one star up, each with a button and an image.
    platform::GameObject* canvas = nullptr;
    std::vector<platform::GameObject*> starButtons;

    std::int32_t gameOverCount = 0;
    std::int32_t showFirstPromptAfterGames = 5;
    std::int32_t showRegularPromptAfterGames = 10;

    // Opens the prompt unless a rating was submitted.
    void PrepareRatingPrompt();
    // Chooses id + 1 stars, id counted from 0.
    void selectStar(int id);
    void OnClickCancel();
    void OnClickSubmit();

    int CurrentRating() const { return currentRating; }
    bool IsOpen() const { return canvas && canvas->ActiveInHierarchy(); }

protected:
    // While the prompt is open, Escape and Back answer "not now", Enter and Space rate with
    // the stars chosen.
    void Update() override;
    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t currentRating = 0;
};

}  // namespace railslide
