/*
 * Runs the panels that close a level: the fade in and out, the result texts and the stars popping
 * up one by one. The widgets belong to the UI controller, and most are checked for null, so a
 * scene may lack some. Two handles carry state between calls: the running fade and the running
 * star routine. LevelLoaded uses both to clear up an ending that was interrupted.
 */
#include "flow/CompletePanels.h"

#include <optional>
#include <string>

#include "flow/UIController.h"
#include "platform/audio/AudioService.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "playfield/ILevelFlow.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

namespace {

void Show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void CompletePanels::ShowLevelComplete() {
    // A fade-out still running would go on lowering alpha and then hide the panel just shown.
    fade.Kill();
    if (ui.levelCompleteCanvasGroup) {
        ui.levelCompleteCanvasGroup->alpha = 0.0f;
        fade = Tweens::Alpha(*ui.levelCompleteCanvasGroup, 1.0f, 0.3f);
    }
    if (ui.nextLevelButton) ui.nextLevelButton->interactable = true;
    if (const ILevelFlow* game = LevelController::flow.Get(); game && ui.nextLevelCaption) {
        ui.nextLevelCaption->text = game->NextCaption();
    }
    const int moves = ui.levelController ? ui.levelController->Moves() : 0;
    const std::optional<int> fewest = UIController::FewestSwipes();
    if (ui.levelCompleteSwipesText) {
        // With 7 swipes and a known best of 5 this reads "SWIPES 7 / FEWEST 5"; with no known
        // best, just "SWIPES 7".
        ui.levelCompleteSwipesText->text =
            "SWIPES " + std::to_string(moves) + (fewest ? " / FEWEST " + std::to_string(*fewest) : std::string());
    }
    // Praise needs a known best; a tie counts.
    if (ui.levelCompletePraiseText) ui.levelCompletePraiseText->gameObject.SetActive(fewest && moves <= *fewest);
    Show(ui.levelCompletePanel, true);
    Show(ui.levelCompleteParticle, true);
}

void CompletePanels::HideLevelComplete() {
    fade.Kill();
    if (!ui.levelCompleteCanvasGroup) {
        Show(ui.levelCompletePanel, false);
        return;
    }
    // The panel stays active until the fade ends. The callback holds this object's pointer, so the
    // object must outlive the tween.
    fade = Tweens::Alpha(*ui.levelCompleteCanvasGroup, 0.0f, 0.2f).OnComplete([this] {
        Show(ui.levelCompletePanel, false);
    });
}

// The panel may still be on its way in (a skip's reward or a jump from the development panel
// lands in the middle of an ending): it goes, its stars start from nothing next time, and its
// button is dead until the next ending shows it.
void CompletePanels::LevelLoaded() {
    if (ui.nextLevelButton) ui.nextLevelButton->interactable = false;
    // The routine stops first, or it could start another star after the loop has reset it. Each
    // star's tweens are then killed before its scale is set, or they would overwrite the zero.
    starsMotion.Stop();
    for (Transform* star : ui.stars) {
        if (!star) continue;
        Tweens::KillAll(star->GetGameObject());
        star->SetLocalScale(Vec3(0.0f));
    }
    Show(ui.levelCompleteParticle, false);
    if (ui.levelCompletePanel && ui.levelCompletePanel->ActiveSelf()) HideLevelComplete();
}

// The handle is kept so that LevelLoaded can stop the routine midway.
void CompletePanels::EnableStars(int amount) { starsMotion = ui.StartRoutine(StarsRoutine(amount)); }

Routine CompletePanels::StarsRoutine(int amount) {
    for (Transform* star : ui.stars) {
        if (star) star->SetLocalScale(Vec3(0.0f));
    }
    AudioService& audio = AudioService::Instance();
    // An amount above the number of stars is capped, and zero lights none. A null star still takes
    // its sound and its wait.
    for (int i = 0; i < amount && i < static_cast<int>(ui.stars.size()); ++i) {
        audio.Play(audio.starClip, 1.0f, 1.0f);
        if (Transform* star = ui.stars[static_cast<std::size_t>(i)]) {
            // Each star overshoots to 1.3 and settles at 0.9 after 0.5 seconds. The next starts
            // after 0.1, so their motions overlap.
            Tweens::Scale(*star, 1.3f, 0.4f).SetEase(Ease::CircOut).OnComplete([star] { Tweens::Scale(*star, 0.9f, 0.1f); });
        }
        co_await Seconds(0.1f);
    }
}

void CompletePanels::ShowAllLevelsDone(int finished, int levels, int inFewest) {
    if (ui.allLevelsDoneText) {
        // The plural follows the total, not the finished count: "1 of 5 levels finished".
        ui.allLevelsDoneText->text = std::to_string(finished) + " of " + std::to_string(levels) +
                                     (levels == 1 ? " level finished" : " levels finished");
    }
    if (ui.allLevelsDoneFewestText) {
        ui.allLevelsDoneFewestText->text = std::to_string(inFewest) + " in the fewest swipes";
    }
    Show(ui.allLevelsDonePanel, true);
}

void CompletePanels::HideAllLevelsDone() { Show(ui.allLevelsDonePanel, false); }

}  // namespace railslide
