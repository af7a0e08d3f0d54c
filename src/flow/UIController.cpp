#include "flow/UIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/GameController.h"
#include "flow/KeyActions.h"
#include "flow/LevelShare.h"
#include "flow/RatingManager.h"
#include "flow/SceneNames.h"
#include "flow/SettingsKeys.h"
#include "flow/SpecialLevels.h"
#include "grid/LevelsDatabase.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/motion/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareService.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ILevelFlow.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

InstanceSlot<UIController> UIController::instance;
bool UIController::hintsWait = true;

namespace {

void Show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void PlayButtonClip() {
    AudioService& audio = AudioService::Instance();
    audio.Play(audio.buttonClip, 1.0f, 1.0f);
}

// Only when it changes: a button is looked up on its object.
void SetInteractable(GameObject* object, bool on, int& shown) {
    if (!object || shown == static_cast<int>(on)) return;
    shown = static_cast<int>(on);
    if (Button* button = object->GetComponent<Button>()) button->interactable = on;
}

// Into the list, so the buttons' steps of one neither overflow nor leave it.
int StoredCurrentLevel() {
    const int stored = SettingsKeys::ReadLevelNumber(SettingsStore::Instance(), SettingsKeys::CurrentLevel);
    return std::min(stored, std::max(1, LevelsDatabase::LevelsCount()));
}

}  // namespace

void UIController::Awake() {
    instance.Set(*this);
    LevelController::levelInterface.Set(*this, *this);
    Show(shareButton, ShareService::Instance().IsEnabled());
}

void UIController::OnDestroy() {
    instance.ClearIf(*this);
    LevelController::levelInterface.ClearIf(*this);
}

void UIController::Update() {
    UpdateKeys();

    UpdateHint();

    // The guide goes with the first swipe, and with anything else that changes the board.
    if (guideShown && (!levelController || levelController->BoardVersion() != guideVersion ||
                       levelController->LevelCompleteStarted())) {
        HideGuide();
    }

    const int moves = levelController ? levelController->Moves() : 0;
    SetInteractable(undoButton, moves > 0, shownUndo);
    SetInteractable(redoButton, levelController && levelController->CanRedo(), shownRedo);
    if (moves != shownMoves && movesText) {
        shownMoves = moves;
        movesText->text = "SWIPES " + std::to_string(moves);
    }
    const std::optional<int> fewest = FewestSwipes();
    if ((!fewestShown || fewest != shownFewest) && bestText) {
        fewestShown = true;
        shownFewest = fewest;
        bestText->text = fewest ? "FEWEST " + std::to_string(*fewest) : "FEWEST -";
    }
}

void UIController::UpdateKeys() {
    // The word after the pack is a modal card of this interface's own, over the rest of it.
    if (allLevelsDonePanel && allLevelsDonePanel->ActiveInHierarchy()) {
        const bool heard = KeyActions::Heard(*allLevelsDonePanel);
        if (heard && (KeyActions::Press() || KeyActions::Back())) AllLevelsDoneButton();
        return;
    }
    // A prompt or a video over the board answers the keys itself.
    if (!KeyActions::Heard(gameObject)) return;
    // Z (Ctrl+Z too) and Backspace take a swipe back, as the undo button does.
    if (Input::GetKeyDown(Key::Z) || Input::GetKeyDown(Key::Backspace)) UndoButton();
    if (Input::GetKeyDown(Key::Y)) RedoButton();
    const bool slideKey = Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Up) ||
                          Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::W) || Input::GetKeyDown(Key::A) ||
                          Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::D);
    const bool overlay = menuPanel && menuPanel->ActiveInHierarchy();
    if (KeyActions::Back()) {
        MainMenuButton();
    } else if (KeyActions::Press()) {
        if (overlay) {
            GameController::OnTapPerformed();
        } else if (levelCompletePanel && levelCompletePanel->ActiveInHierarchy() && nextLevelButton &&
                   nextLevelButton->interactable && nextLevelButton->gameObject.ActiveInHierarchy()) {
            NextLevelButton();
        }
    } else if (Input::TakeKeyDown(Key::R)) {
        if (reloadButton && reloadButton->ActiveInHierarchy()) ReloadButton();
    } else if (slideKey && overlay) {
        // A slide key starts the level as a finger's swipe on the overlay does; the board
        // takes the same key as its swipe.
        GameController::OnTapPerformed();
    }
}

std::optional<int> UIController::FewestSwipes() {
    const ILevelFlow* game = LevelController::flow.Get();
    return game ? game->FewestSwipes() : std::nullopt;
}

void UIController::UndoButton() {
    if (levelController && !RoadComplete()) levelController->Undo();
}

void UIController::RedoButton() {
    if (levelController && !RoadComplete()) levelController->Redo();
}

void UIController::NextMoveButton() {
    LevelController* field = levelController;
    if (!field || !field->level || field->LevelCompleteStarted() || hintWanted) return;
    hintWanted = true;
    hintVersion = field->BoardVersion();
    if (planValid && planVersion == hintVersion) return;
    field->FillBoard(board);
    hints.Request(board, hintVersion);
}

void UIController::UpdateHint() {
    LevelController* field = levelController;
    if (!field) return;
    const std::uint64_t version = field->BoardVersion();
    // A plan stays good while the player makes the swipe it says next.
    if (planValid && version != planVersion) {
        const auto& history = field->SwipeHistory();
        const bool followed = version == planVersion + 1 && field->Moves() == planMoves + 1 && planStep < plan.size() &&
                              history.back() == plan[planStep];
        if (followed) {
            ++planStep;
            ++planVersion;
            ++planMoves;
        } else {
            planValid = false;
        }
    }
    if (!hintWanted) return;
    if (version != hintVersion || field->LevelCompleteStarted()) {
        hintWanted = false;
        HideHint();
        return;
    }
    if (!shownHint.empty()) return;
    if (!planValid || planVersion != version) {
        std::vector<Index2> answer;
        if (!hints.Answer(version, hintsWait, answer)) return;
        plan = std::move(answer);
        planStep = 0;
        planVersion = version;
        planMoves = field->Moves();
        planValid = true;
    }
    if (planStep >= plan.size()) {
        hintWanted = false;
        return;
    }
    ShowHint(plan[planStep]);
}

void UIController::ShowHint(Index2 direction) {
    LevelController* field = levelController;
    CellBehaviour* tile = field ? field->CellAt(CellBehaviour::EmptyCellPosition() - direction) : nullptr;
    if (!tile) return;
    shownHint = direction == Index2::left    ? "left"
                : direction == Index2::right ? "right"
                : direction == Index2::up    ? "up"
                                             : "down";
    pulsingTile = &tile->transform;
    pulse = StartRoutine(PulseRoutine(tile->transform));
    if (!hintArrow) return;
    hintArrow->sprite = direction == Index2::left    ? "ArrowLeft"
                        : direction == Index2::right ? "ArrowRight"
                        : direction == Index2::up    ? "ArrowUp"
                                                     : "ArrowDown";
    const Camera* camera = Camera::Main();
    const Canvas* canvas = GetComponent<Canvas>();
    if (camera && canvas) {
        // Over the seam between the tile and the gap, where the slide will go.
        const Vec3 middle = tile->Position() + Vec3(static_cast<float>(direction.x), 0.0f, static_cast<float>(direction.y)) * 0.5f;
        const Vec3 screen = camera->WorldToScreenPoint(middle);
        const float scale = canvas->ScaleFactor();
        // Centred there: the anchor alone would put the arrow's corner on the seam.
        RectTransform& rect = RectTransform::Of(hintArrow->gameObject);
        rect.SetAnchor({0.0f, 0.0f}).SetPosition({screen.x / scale, screen.y / scale});
        rect.pivot = Vec2(0.5f, 0.5f);
    }
    hintArrow->gameObject.SetActive(true);
}

void UIController::HideHint() {
    shownHint = {};
    pulse.Stop();
    if (pulsingTile) pulsingTile->SetLocalScale(Vec3(1.0f));
    pulsingTile = nullptr;
    if (hintArrow) hintArrow->gameObject.SetActive(false);
}

bool UIController::GuideWanted() const {
    const LevelController* field = levelController;
    if (!field || !field->level || field->LevelCompleteStarted() || field->Moves() != 0) return false;
    const ILevelFlow* game = LevelController::flow.Get();
    if (!game || !game->StoresProgress() || game->PlayedLevelNumber() != 1) return false;
    const SettingsStore& store = SettingsStore::Instance();
    // A player whose progress is past level 1 has finished a level already.
    return store.GetInt(SettingsKeys::GuideDone) != 1 &&
           SettingsKeys::ReadLevelNumber(store, SettingsKeys::LastLevel) <= 1;
}

void UIController::ShowGuide() {
    if (guideShown) return;
    guideShown = true;
    guideVersion = levelController->BoardVersion();
    if (guideCaption) guideCaption->SetActive(true);
    if (guideFinger) {
        guideFinger->gameObject.SetActive(true);
        guideMotion = StartRoutine(GuideRoutine());
    }
}

void UIController::HideGuide() {
    guideShown = false;
    guideMotion.Stop();
    Show(guideCaption, false);
    if (guideFinger) guideFinger->gameObject.SetActive(false);
}

// Over and over: the finger lands on a tile beside the gap, drags it into the gap, lifts.
Routine UIController::GuideRoutine() {
    constexpr float Land = 0.25f;
    constexpr float Drag = 0.7f;
    constexpr float Lift = 0.3f;
    constexpr float Rest = 0.45f;
    constexpr float Cycle = Land + Drag + Lift + Rest;
    RectTransform& rect = RectTransform::Of(guideFinger->gameObject);
    rect.SetAnchor({0.0f, 0.0f});
    // The fingertip is the point that moves.
    rect.pivot = Vec2(0.5f, 0.9f);
    for (float t = 0.0f;; t = std::fmod(t + Time::DeltaTime(), Cycle)) {
        const LevelController* field = levelController;
        const Camera* camera = Camera::Main();
        const Canvas* canvas = GetComponent<Canvas>();
        const Index2 gap = CellBehaviour::EmptyCellPosition();
        const CellBehaviour* tile = nullptr;
        // The tile beside the gap that may slide, looked for in a fixed order.
        for (const Index2 side : {Index2::right, Index2::left, Index2::down, Index2::up}) {
            const CellBehaviour* candidate = field ? field->CellAt(gap + side) : nullptr;
            if (candidate && candidate->IsMovable()) {
                tile = candidate;
                break;
            }
        }
        if (tile && camera && canvas) {
            const float scale = canvas->ScaleFactor();
            const Vec3 from = camera->WorldToScreenPoint(tile->Position());
            const Vec3 to = camera->WorldToScreenPoint(gap.ToVector3XZ(0.0f));
            const float drag = std::clamp((t - Land) / Drag, 0.0f, 1.0f);
            const float f = drag * drag * (3.0f - 2.0f * drag);
            rect.SetPosition(Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f) / scale);
            const float alpha = t < Land ? t / Land : t < Land + Drag ? 1.0f : std::max(0.0f, 1.0f - (t - Land - Drag) / Lift);
            guideFinger->colour.a = alpha;
        } else {
            guideFinger->colour.a = 0.0f;
        }
        co_await NextFrame();
    }
}

Routine UIController::PulseRoutine(Transform& tile) {
    for (float t = 0.0f;; t += Time::DeltaTime()) {
        const float s = 1.0f + 0.07f * std::sin(t * 8.0f);
        tile.SetLocalScale(Vec3(s, 1.0f, s));
        co_await NextFrame();
    }
}

void UIController::UpdateLevelText(int levelNumber) {
    if (levelText1) levelText1->text = "LEVEL " + std::to_string(levelNumber);
}

void UIController::ShowMenu() {
    HideGuide();
    Show(menuPanel, true);
    ShowPlayButtons(false);
}

void UIController::HideMenu() {
    Show(menuPanel, false);
    Show(goldTutorialPanel, false);
    Show(minesTutorialPanel, false);
    // A level solved as it loads has nothing left to press but its panel.
    ShowPlayButtons(!RoadComplete());
    if (GuideWanted()) ShowGuide();
}

void UIController::ShowPlayButtons(bool visible) {
    for (GameObject* button : {undoButton, redoButton, nextMoveButton, reloadButton, menuButton}) Show(button, visible);
    const ILevelFlow* game = LevelController::flow.Get();
    Show(skipButton, visible && (!game || game->MaySkip()));
}

bool UIController::RoadComplete() const { return levelController && levelController->LevelCompleteStarted(); }

void UIController::ShowGoldTutorialPanel() {
    Show(minesTutorialPanel, false);
    Show(goldTutorialPanel, true);
}

// The playfield asks for the mines hint before the gold hint, so a level with both keeps gold.
void UIController::ShowMinesTutorialPanel() {
    if (goldTutorialPanel && goldTutorialPanel->ActiveSelf()) return;
    Show(minesTutorialPanel, true);
}

void UIController::ShowLevelComplete() {
    levelCompleteFade.Kill();
    if (levelCompleteCanvasGroup) {
        levelCompleteCanvasGroup->alpha = 0.0f;
        levelCompleteFade = Tweens::Alpha(*levelCompleteCanvasGroup, 1.0f, 0.3f);
    }
    if (nextLevelButton) nextLevelButton->interactable = true;
    if (const ILevelFlow* game = LevelController::flow.Get(); game && nextLevelCaption) {
        nextLevelCaption->text = game->NextCaption();
    }
    const int moves = levelController ? levelController->Moves() : 0;
    const std::optional<int> fewest = FewestSwipes();
    if (levelCompleteSwipesText) {
        levelCompleteSwipesText->text =
            "SWIPES " + std::to_string(moves) + (fewest ? " / FEWEST " + std::to_string(*fewest) : std::string());
    }
    if (levelCompletePraiseText) levelCompletePraiseText->gameObject.SetActive(fewest && moves <= *fewest);
    Show(levelCompletePanel, true);
    Show(levelCompleteParticle, true);
    ShowPlayButtons(false);
}

void UIController::HideLevelComplete() {
    levelCompleteFade.Kill();
    if (!levelCompleteCanvasGroup) {
        Show(levelCompletePanel, false);
        return;
    }
    levelCompleteFade = Tweens::Alpha(*levelCompleteCanvasGroup, 0.0f, 0.2f).OnComplete([this] {
        Show(levelCompletePanel, false);
    });
}

// The panel may still be on its way in (a skip's reward or a jump from the development panel
// lands in the middle of an ending): it goes, its stars start from nothing next time, and its
// button is dead until the next ending shows it.
void UIController::LevelLoaded() {
    if (nextLevelButton) nextLevelButton->interactable = false;
    starsMotion.Stop();
    for (Transform* star : stars) {
        if (!star) continue;
        Tweens::KillAll(star->GetGameObject());
        star->SetLocalScale(Vec3(0.0f));
    }
    Show(levelCompleteParticle, false);
    if (levelCompletePanel && levelCompletePanel->ActiveSelf()) HideLevelComplete();
}

void UIController::RoadCompleted() { ShowPlayButtons(false); }

void UIController::ShowAllLevelsDone(int finished, int levels, int inFewest) {
    if (allLevelsDoneText) {
        allLevelsDoneText->text = std::to_string(finished) + " of " + std::to_string(levels) +
                                  (levels == 1 ? " level finished" : " levels finished");
    }
    if (allLevelsDoneFewestText) {
        allLevelsDoneFewestText->text = std::to_string(inFewest) + " in the fewest swipes";
    }
    Show(allLevelsDonePanel, true);
}

void UIController::AllLevelsDoneButton() {
    PlayButtonClip();
    Show(allLevelsDonePanel, false);
}

void UIController::EnableStars(int amount) { starsMotion = StartRoutine(StarsRoutine(amount)); }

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

void UIController::NextLevelButton() {
    PlayButtonClip();
    if (levelController) levelController->NextLevel();
    // A second press of the same panel must not skip a level the player never saw.
    if (nextLevelButton) nextLevelButton->interactable = false;
}

// The buttons of a level being played go with its completed road, even where a tap lands in
// the frame they go in; Escape still leaves, since the ending is kept by then.
void UIController::OpenMenuButton() {
    if (!RoadComplete()) MainMenuButton();
}

void UIController::MainMenuButton() {
    const ILevelFlow* game = LevelController::flow.Get();
    SceneLoader::Instance().LoadScene(game ? game->LeaveScene() : SceneNames::Menu);
}

void UIController::ReloadButton() {
    if (RoadComplete()) return;
    if (ILevelFlow* game = LevelController::flow.Get()) game->ReloadLevel();
    PlayButtonClip();
}

void UIController::SkipLevelButton() {
    if (RoadComplete()) return;
    if (ILevelFlow* game = LevelController::flow.Get()) game->SkipLevel();
    PlayButtonClip();
}

void UIController::ShareButton() {
    PlayButtonClip();
    if (GameController::PlayingSpecial()) {
        const auto text = SpecialLevels::ShareText(SettingsStore::Instance(), ServiceSettings::Instance().makersPageUrl);
        if (text) {
            ShareService::Instance().Share(*text);
            return;
        }
    }
    // A play-test's drawing, like a designer's pack, shares its link; the shipped pack its text.
    const ILevelFlow* game = LevelController::flow.Get();
    const bool playTest = game && !game->StoresProgress();
    const Level* level = levelController ? levelController->level : nullptr;
    if (level && (playTest || LevelShare::PackSharesLinks()) && levelController) {
        const std::optional<std::string> text = LevelShare::Text(*level, LevelShare::LinkBase(), levelController->Moves(),
                                                                 FewestSwipes(), levelController->LevelCompleteStarted());
        if (text) return ShareService::Instance().Share(*text);
    }
    ShareService::Instance().Share();
}

// The development panel jumps through the player's own levels only.
void UIController::LoadDevLevel(int number) {
    if (!GameController::instance) return;
    SettingsStore::Instance().SetInt(SettingsKeys::CurrentLevel, number);
    GameController::LoadLevelDev(number);
    HideMenu();
}

void UIController::ResetProgressButton() { LoadDevLevel(1); }

void UIController::PrevLevelButton() {
    int n = StoredCurrentLevel() - 1;
    if (n <= 0) n = LevelsDatabase::LevelsCount();
    LoadDevLevel(n);
}

void UIController::NextLevelButtonDev() {
    int n = StoredCurrentLevel() + 1;
    if (n > LevelsDatabase::LevelsCount()) n = 1;
    LoadDevLevel(n);
}

void UIController::HideDevPanelButton() { Show(devPanel, false); }

}  // namespace railslide
