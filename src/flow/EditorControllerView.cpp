#include "flow/EditorController.h"

#include <algorithm>
#include <string>

#include "flow/KeyActions.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

namespace {

void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

std::string Swipes(std::size_t n) { return std::to_string(n) + (n == 1 ? " swipe" : " swipes"); }

}  // namespace

void EditorController::UpdateDrawing() {
    TrackPointer();
    // Escape asks about unsaved changes before the editor closes; with none it does nothing.
    if (KeyActions::Heard(gameObject) && !TextField::AnyHasKeyboard() && session->draft.Modified() &&
        KeyActions::Back()) {
        AskClose();
        return;
    }
    // Z (Ctrl+Z too) and Backspace take the last stroke back, as in the game they take a swipe,
    // and Y (Ctrl+Y, Shift+Z) makes it again, unless a field has the keyboard.
    if (KeyActions::Heard(gameObject) && !TextField::AnyHasKeyboard()) {
        if (Input::GetKeyDown(Key::Z) || Input::GetKeyDown(Key::Backspace)) UndoButton();
        if (Input::GetKeyDown(Key::Y)) RedoButton();
    }
    // The field shows the seed in use again once it lets the keyboard go.
    const bool typing = seedField && seedField->HasKeyboard();
    if (seedTyping && !typing) Refresh();
    seedTyping = typing;
}

void EditorController::ShowDrawing() {
    if (!session) return;
    playing = false;
    view = session->draft.Current();
    // The drawing is the solved layout; the start shows only when asked for.
    if (!showStart) view.itemsShuffled = view.items;
    // A drawing without both ends still shows the roads in and out at the usual places.
    if (!view.isLevelCorrect) {
        view.start = Index2(std::clamp(view.start.x, 0, view.size.x - 1), 0);
        if (view.finish.y != view.size.y - 1) view.finish = Index2(0, view.size.y - 1);
    }
    // Every shown drawing draws its decoration from the same point of the editor's own
    // generator, so that painting one cell leaves the trees around the board where they stood.
    shownDraws = decorationDraws;
    if (LevelController* field = LevelController::instance.Get()) field->decorationDraws = &shownDraws;
    LevelController::Show(view);
    shownVersion = session->draft.Version();
}

void EditorController::Changed() {
    // The board is built again only when it would look different.
    if (!session) return;
    if (shownVersion != session->draft.Version()) ShowDrawing();
    Refresh();
}

void EditorController::Refresh() {
    if (!session) return;
    const LevelDraft& draft = session->draft;
    SetText(fileText, session->file.filename().string() + (draft.Modified() ? "  (not saved)" : "  (saved)"));
    SetText(messageText, "check: " + draft.Message());
    SetText(verdictText, "rulebook: " + draft.Verdict());
    SetText(startToggleText, showStart ? "SHOWING START" : "SHOWING SOLVED");
    const bool current = session->solved && session->solvedVersion == draft.Version();
    std::string fewest = draft.IsShuffled() ? "fewest: press SOLVE" : "fewest: press SOLVE (not shuffled yet)";
    if (solve.Running()) {
        fewest = "fewest: solving...";
    } else if (current) {
        const SolveResult& r = *session->solved;
        if (r.outcome == SolveResult::Outcome::Solved) {
            fewest = "fewest: " + Swipes(r.swipes.size()) + (r.proven ? "" : " (not proven fewest)") + " (" +
                     std::to_string(r.states) + " states)";
        } else if (r.outcome == SolveResult::Outcome::Unsolvable) {
            fewest = "fewest: unsolvable";
        } else {
            fewest = "fewest: no answer within " + std::to_string(r.states) + " states";
        }
    }
    SetText(fewestText, fewest);
    SetText(sizeText, std::to_string(draft.Size().x) + "x" + std::to_string(draft.Size().y));
    if (seedField && !seedField->HasKeyboard()) {
        const std::string seed = std::to_string(draft.Seed());
        if (seedField->text != seed) seedField->SetText(seed);
    }
    SetText(statusText, session->status);

    for (std::size_t i = 0; i < brushButtons.size(); ++i) {
        if (!brushButtons[i]) continue;
        if (Image* face = brushButtons[i]->GetComponent<Image>()) {
            face->colour = static_cast<std::size_t>(session->brush) == i ? brushChosen : brushFace;
        }
    }
    if (undoButton) undoButton->interactable = draft.CanUndo();
    if (redoButton) redoButton->interactable = draft.CanRedo();
    if (playAnswerButton) {
        playAnswerButton->interactable = current && session->solved->outcome == SolveResult::Outcome::Solved &&
                                         !session->solved->swipes.empty() && !playing;
    }
}

void EditorController::PlaceCells() {
    const Camera* camera = Camera::Main();
    if (!camera || !canvas || !session) return;
    const float scale = canvas->ScaleFactor();
    if (scale <= 0.0f) return;
    const Index2 size = session->draft.Size();
    for (EditorCell* cell : cells) {
        const Index2 p = cell->at;
        const bool inside = p.x < size.x && p.y < size.y;
        if (cell->gameObject.ActiveSelf() != inside) cell->gameObject.SetActive(inside);
        if (!inside) continue;
        // The tile's top face seen through the camera: its near and far edges at their middles.
        const float x = static_cast<float>(p.x);
        const float z = static_cast<float>(p.y);
        const Vec3 nearLeft = camera->WorldToScreenPoint(Vec3(x - 0.5f, 0.0f, z - 0.5f));
        const Vec3 nearRight = camera->WorldToScreenPoint(Vec3(x + 0.5f, 0.0f, z - 0.5f));
        const Vec3 farLeft = camera->WorldToScreenPoint(Vec3(x - 0.5f, 0.0f, z + 0.5f));
        const Vec3 farRight = camera->WorldToScreenPoint(Vec3(x + 0.5f, 0.0f, z + 0.5f));
        const float width = 0.5f * ((nearRight.x - nearLeft.x) + (farRight.x - farLeft.x));
        const float height = 0.5f * ((farLeft.y - nearLeft.y) + (farRight.y - nearRight.y));
        const Vec2 centre(0.25f * (nearLeft.x + nearRight.x + farLeft.x + farRight.x),
                          0.25f * (nearLeft.y + nearRight.y + farLeft.y + farRight.y));
        RectTransform& rect = RectTransform::Of(cell->gameObject);
        // A hair apart, so that each press lands in one cell.
        rect.anchoredPosition = centre / scale;
        rect.sizeDelta = Vec2(std::max(width / scale - 6.0f, 1.0f), std::max(height / scale - 6.0f, 1.0f));
    }
}

EditorCell* EditorController::CellUnder(Vec2 point) const {
    InterfaceSystem* ui = InterfaceSystem::Find(Runtime::Current());
    GameObject* hit = ui ? ui->ElementAt(point) : nullptr;
    return hit ? hit->GetComponent<EditorCell>() : nullptr;
}

void EditorController::TrackPointer() {
    bool pressed = false;
    bool held = false;
    Vec2 at;
    if (Input::TouchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        at = touch.position;
        pressed = touch.phase == TouchPhase::Began;
        held = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    } else {
        at = Input::MousePosition();
        pressed = Input::GetMouseButtonDown(0);
        held = Input::GetMouseButton(0) || pressed;
    }
    LevelDraft& draft = session->draft;
    if (pressed) {
        if (stroking) draft.EndStroke();
        stroking = false;
        if (EditorCell* cell = CellUnder(at)) {
            stroking = true;
            draft.BeginStroke(cell->at, session->brush);
            if (draft.Paint(cell->at, session->brush)) {
                session->status.clear();
                Changed();
            }
        }
    } else if (stroking && held) {
        if (EditorCell* cell = CellUnder(at); cell && draft.Paint(cell->at, session->brush)) Changed();
    }
    if (stroking && !held) {
        draft.EndStroke();
        stroking = false;
    }
}

}  // namespace railslide
