#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/EditorDocument.h"
#include "flow/EditorSolve.h"
#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/LevelDraft.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

namespace platform {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class TextField;
}  // namespace platform

// A cell of the board's overlay: the interface element over one grid position, which takes
// the presses that paint it.
class EditorCell : public platform::Component {
public:
    Index2 at;
};

// The level editor: paints the drawing from the pointer (mouse or finger, click or drag) over
// the board the playfield shows, and answers its buttons: the palette, the size, undo and
// redo, the seed and the shuffle, the solver and its answer played on the board, the
// play-test in the game scene, and save. Every change shows at once on the board and in the
// validator's and the rulebook's lines. What a button does to the drawing is the document's
// (EditorDocument), the search the solve's (EditorSolve); this is their view: the pointer,
// the board, the lines, the colours and the answer played.
class EditorController : public platform::Component {
public:
    static platform::InstanceSlot<EditorController> instance;

    // Set by the scene.
    EditorSession* session = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::RectTransform* board = nullptr;
    std::vector<EditorCell*> cells;
    std::array<platform::Button*, 6> brushButtons{};
    // The brush in hand stands out in the palette; the others wait in the buttons' own face.
    Color brushFace{1.0f, 1.0f, 1.0f, 1.0f};
    Color brushChosen{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Button* undoButton = nullptr;
    platform::Button* redoButton = nullptr;
    platform::Button* playAnswerButton = nullptr;
    platform::Button* playTestButton = nullptr;
    platform::Text* startToggleText = nullptr;
    platform::Text* fileText = nullptr;
    platform::Text* messageText = nullptr;
    platform::Text* verdictText = nullptr;
    platform::Text* fewestText = nullptr;
    platform::Text* sizeText = nullptr;
    // The seed as typed; its text is the seed's digits.
    platform::TextField* seedField = nullptr;
    platform::Text* statusText = nullptr;
    // "Save changes to FILE?", with its answers.
    platform::GameObject* closePanel = nullptr;
    platform::Text* closeText = nullptr;

    // The system's close request: true when nothing is unsaved. Otherwise the editor asks
    // first (coming back from a play-test to do so) and the answer ends the game or not.
    static bool MayClose(EditorSession& session);
    // Escape too asks, while the drawing has unsaved changes.
    void AskClose();
    // SAVE saves as the SAVE button does, then closes; a save that fails keeps the question up
    // with the reason.
    void CloseSaveButton();
    void CloseDiscardButton();
    void CloseCancelButton();

    void SelectBrush(Brush brush);
    void UndoButton();
    void RedoButton();
    void Resize(int dx, int dy);
    void SeedStep(int step);
    void NewSeedButton();
    // The seed field's text changed: a whole number becomes the seed and shuffles again.
    void SeedTyped();
    void ShuffleButton();
    void SolveButton();
    void PlayAnswerButton();
    void PlayTestButton();
    void SaveButton();
    // Shares the link of the level as it would be written, once a player can win it; until
    // then the status line says why not.
    void ShareLevelButton();
    // The drawing as a picture (the format of `railslide-levels show`) to the clipboard, and
    // one from it in its place, as one edit; a text that is no picture changes nothing.
    void CopyPictureButton();
    void PastePictureButton();
    // Takes a pasted text (nothing: the paste was cancelled).
    void TakePicture(const std::optional<std::string>& text);
    // Shows the start on the board instead of the solved drawing, or the drawing again.
    void StartLayoutToggle();
    bool ShowingStart() const { return showStart; }

    // What the state line reports of the editor.
    bool Solving() const { return solve.Running(); }
    bool PlayingAnswer() const { return playing; }
    bool CloseQuestionOpen() const { return closePanel && closePanel->ActiveSelf(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The document over the session, made once the scene has handed the session over.
    EditorDocument* Document();
    void Changed();
    // After a document's answer: the drawing again where it may look different, else the lines.
    void Show(bool drawingChanged);
    void ShowDrawing();
    void Refresh();
    void PlaceCells();
    void TrackPointer();
    // The pointer and the keys on the drawing, while no question is up.
    void UpdateDrawing();
    // The cell under a screen point, as a press there would find it.
    EditorCell* CellUnder(Vec2 point) const;
    void PollSolve();
    // A playable, shuffled level of the drawing, shuffling it first; false after saying why.
    bool ReadyToPlay();

    std::optional<EditorDocument> document;
    EditorSolve solve;
    Level view;
    std::uint64_t shownVersion = 0;
    // Where the shared generator stood when the editor opened, the draws of the drawing on
    // show, which start from there every time, and the editor's own draws of new seeds.
    platform::Random decorationDraws;
    platform::Random shownDraws;
    platform::Random seeds;
    bool playing = false;
    std::size_t nextSwipe = 0;
    bool stroking = false;
    bool seedTyping = false;
    bool showStart = false;
};

}  // namespace railslide
