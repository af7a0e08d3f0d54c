#include "flow/UIController.h"

#include <string>

#include "platform/AudioService.h"
#include "platform/Tweens.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

InstanceSlot<UIController> UIController::instance;

namespace {
void Show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

void UIController::Awake() { instance.Set(*this); }

void UIController::OnDestroy() { instance.ClearIf(*this); }

void UIController::UpdateLevelText(int levelNumber) {
    if (levelText1) levelText1->text = "LEVEL " + std::to_string(levelNumber);
}

void UIController::ShowMenu() {
    Show(menuPanel, true);
    Show(reloadButton, false);
    Show(skipButton, false);
    Show(menuButton, false);
}

void UIController::HideMenu() {
    Show(menuPanel, false);
    Show(goldTutorialPanel, false);
    Show(minesTutorialPanel, false);
    Show(reloadButton, true);
    Show(skipButton, true);
    Show(menuButton, true);
}

void UIController::ShowGoldTutorialPanel() {
    Show(minesTutorialPanel, false);
    Show(goldTutorialPanel, true);
}

void UIController::ShowMinesTutorialPanel() {
    if (goldTutorialPanel && goldTutorialPanel->ActiveSelf()) return;
    Show(minesTutorialPanel, true);
}

void UIController::ShowLevelComplete() {
    levelCompleteFade.Kill();
    if (levelCompleteCanvasGroup) {
        levelCompleteCanvasGroup->alpha = 0.0f;
        levelCompleteFade = Tweens::Alpha(*levelCompleteCanvasGroup, levelCompleteCanvasGroup->alpha, 1.0f, 0.3f);
    }
    if (nextLevelButton) nextLevelButton->interactable = true;
    Show(levelCompletePanel, true);
    Show(levelCompleteParticle, true);
    Show(reloadButton, false);
    Show(skipButton, false);
    Show(menuButton, false);
}

void UIController::HideLevelComplete() {
    levelCompleteFade.Kill();
    if (!levelCompleteCanvasGroup) {
        Show(levelCompletePanel, false);
        return;
    }
    levelCompleteFade = Tweens::Alpha(*levelCompleteCanvasGroup, levelCompleteCanvasGroup->alpha, 0.0f, 0.2f)
                            .OnComplete([this] { Show(levelCompletePanel, false); });
}

void UIController::NextLevelButton() {
    AudioService& audio = AudioService::Instance();
    audio.Play(audio.buttonClip, 1.0f, 1.0f);
    if (levelController) levelController->NextLevel();
    if (nextLevelButton) nextLevelButton->interactable = false;
}

void UIController::EnableStars(int amount) { StartRoutine(StarsRoutine(amount)); }

Routine UIController::StarsRoutine(int amount) {
    for (Transform* star : stars) {
        if (star) star->SetLocalScale(Vec3(0.0f));
    }
    AudioService& audio = AudioService::Instance();
    for (int i = 0; i < amount && i < static_cast<int>(stars.size()); ++i) {
        audio.Play(audio.starClip, 1.0f, 1.0f);
        if (Transform* star = stars[static_cast<std::size_t>(i)]) {
            Tweens::Scale(*star, 1.3f, 0.4f).SetEase(Ease::CircOut).OnComplete([star] { Tweens::Scale(*star, 0.9f, 0.1f); });
        }
        co_await Seconds(0.1f);
    }
}

}  // namespace railslide
