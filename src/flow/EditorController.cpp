#include "flow/EditorController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/KeyActions.h"
#include "flow/LevelShare.h"
#include "flow/SceneNames.h"
#include "grid/LevelCode.h"
#include "grid/LevelPicture.h"
#include "grid/RoadSearch.h"
#include "platform/Runtime.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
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

InstanceSlot<EditorController> EditorController::instance;
bool EditorController::solveWaits = true;

namespace {

void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

// A picture of the largest level is a few hundred bytes.
constexpr std::size_t MaxPastedPicture = 64 * 1024;

std::string Swipes(std::size_t n) { return std::to_string(n) + (n == 1 ? " swipe" : " swipes"); }

}  // namespace

void EditorController::Awake() {
    instance.Set(*this);
    decorationDraws = Random::Shared();
    seeds.Seed(Random::Shared().NextUInt());
}

void EditorController::OnDestroy() {
    instance.ClearIf(*this);
    LevelController* field = LevelController::instance.Get();
    if (field && field->decorationDraws == &shownDraws) field->decorationDraws = nullptr;
}

void EditorController::Start() {
    if (LevelController* field = LevelController::instance.Get()) field->acceptsSwipes = false;
    ShowDrawing();
    Refresh();
    if (session && session->closeAsked) AskClose();
}

void EditorController::Update() {
    if (!session) return;
    if (CloseQuestionOpen()) {
        if (KeyActions::Heard(gameObject) && KeyActions::Back()) CloseCancelButton();
    } else {
        UpdateDrawing();
    }
    PollSolve();
    if (playing) {
        LevelController* field = LevelController::instance.Get();
        if (!field || !session->solved || nextSwipe >= session->solved->swipes.size()) {
            playing = false;
            Refresh();
        } else if (field->PlaySwipe(session->solved->swipes[nextSwipe])) {
            ++nextSwipe;
        }
    }
    PlaceCells();
}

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
    if (solving) {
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

void EditorController::SelectBrush(Brush brush) {
    if (!session) return;
    session->brush = brush;
    Refresh();
}

void EditorController::UndoButton() {
    if (session && session->draft.Undo()) Changed();
}

void EditorController::RedoButton() {
    if (session && session->draft.Redo()) Changed();
}

void EditorController::Resize(int dx, int dy) {
    if (!session) return;
    const Index2 size = session->draft.Size();
    if (session->draft.Resize(Index2(size.x + dx, size.y + dy))) Changed();
}

void EditorController::SeedStep(int step) {
    if (!session) return;
    LevelDraft& draft = session->draft;
    const std::uint64_t seed = draft.Seed();
    if (step < 0 && seed == 0) return;
    draft.SetSeed(step < 0 ? seed - 1 : seed + 1);
    if (draft.IsCorrect()) {
        ShuffleButton();
    } else {
        Refresh();
    }
}

void EditorController::NewSeedButton() {
    if (!session) return;
    session->draft.SetSeed(1 + seeds.NextUInt() % 999999u);
    if (session->draft.IsCorrect()) {
        ShuffleButton();
    } else {
        Refresh();
    }
}

void EditorController::SeedTyped() {
    if (!session || !seedField || seedField->text.empty()) return;
    std::uint64_t seed = 0;
    for (const char c : seedField->text) {
        if (c < '0' || c > '9' || seed > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return;
        seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
    }
    session->draft.SetSeed(seed);
    if (session->draft.IsCorrect()) {
        ShuffleButton();
    } else {
        Refresh();
    }
}

void EditorController::ShuffleButton() {
    if (!session) return;
    std::string reason;
    session->status = session->draft.Shuffle(reason) ? "shuffled, seed " + std::to_string(session->draft.Seed())
                                                     : "cannot shuffle: " + reason;
    Changed();
}

bool EditorController::ReadyToPlay() {
    LevelDraft& draft = session->draft;
    if (!draft.IsCorrect()) {
        session->status = "not yet a level: " + draft.Message();
        Refresh();
        return false;
    }
    if (!draft.IsShuffled()) {
        std::string reason;
        if (!draft.Shuffle(reason)) {
            session->status = "cannot shuffle: " + reason;
            Changed();
            return false;
        }
        Changed();
    }
    if (!draft.IsPlayable()) {
        session->status = draft.Verdict();
        Refresh();
        return false;
    }
    return true;
}

void EditorController::SolveButton() {
    if (!session || solving || !ReadyToPlay()) return;
    searched = session->draft.Version();
    search.Request(RoadGrid::FromLevel(session->draft.Current()), searched);
    solving = true;
    session->status.clear();
    Refresh();
    PollSolve();
}

void EditorController::PollSolve() {
    if (!solving) return;
    SolveResult result;
    if (!search.Result(searched, solveWaits, result)) return;
    solving = false;
    if (searched == session->draft.Version()) {
        session->solved = std::move(result);
        session->solvedVersion = searched;
    }
    Refresh();
}

void EditorController::PlayAnswerButton() {
    if (!session || !session->solved || session->solvedVersion != session->draft.Version()) return;
    view = session->draft.Current();
    LevelController::Load(view);
    // The board now plays: the drawing comes back with the next change.
    shownVersion = 0;
    playing = true;
    nextSwipe = 0;
    Refresh();
}

void EditorController::PlayTestButton() {
    if (!session || !ReadyToPlay()) return;
    session->playTestLevel = session->draft.Current();
    std::optional<int> fewest;
    if (session->solved && session->solvedVersion == session->draft.Version() &&
        session->solved->outcome == SolveResult::Outcome::Solved && session->solved->proven) {
        fewest = static_cast<int>(session->solved->swipes.size());
    }
    session->playTestFewest = fewest;
    SceneLoader::Instance().LoadScene(SceneNames::Game);
}

void EditorController::SaveButton() {
    if (!session) return;
    std::string said;
    const bool saved = session->draft.Save(session->file, said);
    session->status = saved ? said : "not saved: " + said;
    Changed();
}

void EditorController::ShareLevelButton() {
    if (!session || !ReadyToPlay()) return;
    // The link carries the level as SAVE would write it, and only one the game would open.
    std::string why;
    const std::optional<std::string> code = LevelCode::Encode(session->draft.Current(), &why);
    const LevelCodeResult read = code ? LevelCode::Read(*code) : LevelCodeResult{};
    if (!read) {
        session->status = "not shared: " + (code ? read.error : why);
        Refresh();
        return;
    }
    ShareService::Instance().Share(LevelCode::Link(LevelShare::LinkBase(), read.code));
    session->status = "shared its link";
    Refresh();
}

void EditorController::CopyPictureButton() {
    if (!session) return;
    std::string text;
    for (const std::string& row : LevelPicture::Draw(session->draft.Current(), session->draft.Current().items)) {
        text += row + '\n';
    }
    session->status = ShareService::Instance().CopyText(text) ? "copied the drawing as a picture" : "no clipboard to copy to";
    Refresh();
}

void EditorController::PastePictureButton() {
    if (!session) return;
    // The answer may come in a later frame (a page asks the player), when this editor may be gone.
    const bool asked = SystemServices::Instance().AskForPaste([](std::optional<std::string> text) {
        if (EditorController* editor = instance.Get()) editor->TakePicture(text);
    });
    if (!asked) {
        session->status = "no clipboard to paste from";
        Refresh();
    }
}

void EditorController::TakePicture(const std::optional<std::string>& text) {
    if (!session || !text) return;
    if (text->size() > MaxPastedPicture) {
        session->status = "not pasted: far too long for a picture";
        Refresh();
        return;
    }
    // A one-line question (a page's) takes the rows apart with spaces or slashes.
    std::string picture;
    if (text->find('\n') == std::string::npos) {
        bool apart = false;
        for (const char c : *text) {
            if (c == ' ' || c == '/') {
                apart = !picture.empty();
            } else {
                if (apart) picture += '\n';
                apart = false;
                picture += c;
            }
        }
    } else {
        picture = *text;
    }
    const PictureParseResult parsed = LevelPicture::Parse(picture);
    if (!parsed) {
        session->status = "not pasted: " + parsed.error;
    } else if (session->draft.Replace(*parsed.level)) {
        session->status = "pasted a picture";
        Changed();
        return;
    } else {
        session->status = "the picture is the drawing already";
    }
    Refresh();
}

void EditorController::StartLayoutToggle() {
    showStart = !showStart;
    shownVersion = 0;
    ShowDrawing();
    Refresh();
}

bool EditorController::MayClose(EditorSession& session) {
    if (!session.draft.Modified()) return true;
    session.closeAsked = true;
    if (EditorController* editor = instance.Get()) {
        editor->AskClose();
    } else if (!SceneLoader::Instance().IsLoading()) {
        // In a play-test: the editor comes back and asks there.
        SceneLoader::Instance().LoadScene(SceneNames::Editor);
    }
    return false;
}

void EditorController::AskClose() {
    if (!session || !closePanel) return;
    if (stroking) session->draft.EndStroke();
    stroking = false;
    session->closeAsked = true;
    SetText(closeText, "Save changes to " + session->file.filename().string() + "?");
    closePanel->SetActive(true);
}

void EditorController::CloseSaveButton() {
    if (!session) return;
    SaveButton();
    if (session->draft.Modified()) {
        SetText(closeText, session->status);
        return;
    }
    SystemServices::Instance().Quit();
}

void EditorController::CloseDiscardButton() { SystemServices::Instance().Quit(); }

void EditorController::CloseCancelButton() {
    if (session) session->closeAsked = false;
    if (closePanel) closePanel->SetActive(false);
}

}  // namespace railslide
