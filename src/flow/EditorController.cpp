/*
 * Turns the editor's buttons and frames into calls on the document, then brings the board and the
 * text lines up to date. A handler gets the document from Document(), which is null without a
 * session, and passes the answer to Changed or Show. Update handles the pointer or the close
 * question first, then the solver, the answer being played and the cells. The session holds what
 * must outlast this component, such as the status, the solver's answer and a pending close
 * request.
 */
#include "flow/EditorController.h"

#include <string>

#include "flow/KeyActions.h"
#include "flow/SceneNames.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

InstanceSlot<EditorController> EditorController::instance;

namespace {

void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

}  // namespace

void EditorController::Awake() {
    instance.Set(*this);
    // The copy comes before the draw on the next line, which moves the shared generator on.
    decorationDraws = Random::Shared();
    seeds.Seed(Random::Shared().NextUInt());
}

EditorDocument* EditorController::Document() {
    if (!session) return nullptr;
    // Sessions are compared by address, so a different session gets a new document instead of
    // edits landing in the old one.
    if (!document || &document->Session() != session) document.emplace(*session, seeds);
    return &*document;
}

// True does not force a rebuild: Changed still compares versions, and an unchanged drawing only
// has its lines refreshed.
void EditorController::Show(bool drawingChanged) {
    if (drawingChanged) {
        Changed();
    } else {
        Refresh();
    }
}

void EditorController::OnDestroy() {
    instance.ClearIf(*this);
    LevelController* field = LevelController::instance.Get();
    // The playfield holds a pointer into this component, which would dangle once it is gone. A
    // pointer set by someone else is left alone.
    if (field && field->decorationDraws == &shownDraws) field->decorationDraws = nullptr;
}

void EditorController::Start() {
    if (LevelController* field = LevelController::instance.Get()) field->acceptsSwipes = false;
    ShowDrawing();
    Refresh();
    // MayClose may have set this flag while no editor existed to ask.
    if (session && session->closeAsked) AskClose();
}

void EditorController::Update() {
    if (!session) return;
    // While the question is up the pointer paints nothing and the back key means cancel; the
    // solver is still polled.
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
            // Refreshing here makes the play-answer button pressable again. With three swipes,
            // indices 0 to 2 are played and the frame that finds 3 ends the run.
            Refresh();
        } else if (field->PlaySwipe(session->solved->swipes[nextSwipe])) {
            ++nextSwipe;
        }
    }
    PlaceCells();
}

void EditorController::SelectBrush(Brush brush) {
    if (!session) return;
    session->brush = brush;
    Refresh();
}

void EditorController::UndoButton() {
    if (EditorDocument* doc = Document(); doc && doc->Undo()) Changed();
}

void EditorController::RedoButton() {
    if (EditorDocument* doc = Document(); doc && doc->Redo()) Changed();
}

void EditorController::Resize(int dx, int dy) {
    if (EditorDocument* doc = Document(); doc && doc->Resize(dx, dy)) Changed();
}

void EditorController::SeedStep(int step) {
    if (EditorDocument* doc = Document()) Show(doc->SeedStep(step));
}

void EditorController::NewSeedButton() {
    if (EditorDocument* doc = Document()) Show(doc->NewSeed());
}

void EditorController::SeedTyped() {
    if (!seedField) return;
    if (EditorDocument* doc = Document()) Show(doc->SeedTyped(seedField->text));
}

void EditorController::ShuffleButton() {
    if (EditorDocument* doc = Document()) Show(doc->Shuffle());
}

// Needs a session: Document() is used unchecked, so callers test session first. A shuffle made on
// the way is shown even when the answer is still no.
bool EditorController::ReadyToPlay() {
    const EditorDocument::Readiness answer = Document()->ReadyToPlay();
    if (answer.changed) {
        Changed();
    } else if (!answer.ready) {
        Refresh();
    }
    return answer.ready;
}

void EditorController::SolveButton() {
    // Running is tested before ReadyToPlay, so a press during a search cannot shuffle the drawing.
    if (!session || solve.Running() || !ReadyToPlay()) return;
    solve.Start(*session);
    session->status.clear();
    Refresh();
    PollSolve();
}

void EditorController::PollSolve() {
    if (session && solve.Poll(*session)) Refresh();
}

void EditorController::PlayAnswerButton() {
    // An answer counts only for the draft version it was found for; after an edit its swipes may
    // not fit.
    if (!session || !session->solved || session->solvedVersion != session->draft.Version()) return;
    // Taken afresh, because ShowDrawing may have overwritten the shuffled layout in view with the
    // solved one.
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
    // The session carries the level into the game scene, so it is filled before the load starts.
    Document()->HandToPlayTest();
    SceneLoader::Instance().LoadScene(SceneNames::Game);
}

void EditorController::SaveButton() {
    if (EditorDocument* doc = Document()) Show(doc->Save());
}

void EditorController::ShareLevelButton() {
    if (!session || !ReadyToPlay()) return;
    if (const std::optional<std::string> link = Document()->ShareLink()) ShareService::Instance().Share(*link);
    Refresh();
}

void EditorController::CopyPictureButton() {
    EditorDocument* doc = Document();
    if (!doc) return;
    session->status = ShareService::Instance().CopyText(doc->Picture()) ? "copied the drawing as a picture" : "no clipboard to copy to";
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
    if (EditorDocument* doc = Document()) Show(doc->TakePicture(text));
}

void EditorController::StartLayoutToggle() {
    showStart = !showStart;
    shownVersion = 0;
    // Called directly, as the toggle leaves the draft's version alone and Changed would see
    // nothing to rebuild.
    ShowDrawing();
    Refresh();
}

bool EditorController::MayClose(EditorSession& session) {
    if (!session.draft.Modified()) return true;
    // Set before either branch, so the request survives a scene change until the editor can ask.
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
    // UpdateDrawing, which normally ends a stroke, does not run while the question is up, so an
    // open stroke is closed here.
    if (stroking) session->draft.EndStroke();
    stroking = false;
    session->closeAsked = true;
    SetText(closeText, "Save changes to " + session->file.filename().string() + "?");
    closePanel->SetActive(true);
}

void EditorController::CloseSaveButton() {
    if (!session) return;
    SaveButton();
    // Success is judged by the draft no longer being modified, since the document's Save returns
    // true even when it fails.
    if (session->draft.Modified()) {
        SetText(closeText, session->status);
        return;
    }
    SystemServices::Instance().Quit();
}

void EditorController::CloseDiscardButton() { SystemServices::Instance().Quit(); }

void EditorController::CloseCancelButton() {
    // Without this the next editor to start on this session would ask again.
    if (session) session->closeAsked = false;
    if (closePanel) closePanel->SetActive(false);
}

}  // namespace railslide
