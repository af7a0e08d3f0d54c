/*
 * Builds the level editor's screen in code and registers the scenes the editor runs on.
 * BuildEditorScene makes the playfield world, then a canvas carrying the EditorController; the
 * Build functions hang widgets under it, bind the controls to controller methods and store in the
 * controller the widgets it has to change later. The board's cells come first and the close
 * question last, as later siblings stand above earlier ones. The playfield is created at the end,
 * once the framing knows how much room the rows take.
 */
#include "content/EditorScene.h"

#include <string>

#include "content/GameScene.h"
#include "content/Palette.h"
#include "flow/EditorController.h"
#include "flow/SceneNames.h"
#include "grid/Rulebook.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widgets.h"
#include "playfield/CameraController.h"
#include "playfield/LevelController.h"

namespace railslide::content {

using namespace platform;

namespace {

// Reference pixels of the 1080 x 1920 portrait canvas: the lines and the size row along the
// top, the palette and the buttons along the bottom, the board between them.
constexpr float TopRows = 410.0f;
constexpr float BottomRows = 690.0f;
constexpr float RowHeight = 124.0f;

// The game's own captions and button faces, whose captions keep 3:1.
constexpr Color White = CaptionWhite;
constexpr Color Ink = GameInk;
constexpr Color Face{ButtonCream.x, ButtonCream.y, ButtonCream.z, 0.96f};
constexpr Color Go = ButtonGreen;
constexpr Color Action = ButtonBlue;
constexpr Color Backing{0.12f, 0.08f, 0.05f, 0.62f};
constexpr Color Gold = ButtonGold;
constexpr Color Dim{0.0f, 0.0f, 0.0f, 0.6f};
// Faint, so the board shows through, yet a press finds it.
constexpr Color CellVeil{1.0f, 1.0f, 1.0f, 0.08f};

// Centres the pivot, so `centre` is where the middle of the element lies, measured from the anchor
// with y upwards: rows hung from the top have negative y.
RectTransform& Place(Component& c, Vec2 anchor, Vec2 centre, Vec2 size) {
    RectTransform& rect = RectTransform::Of(c.gameObject);
    rect.SetAnchor(anchor).SetPosition(centre).SetSize(size);
    rect.pivot = Vec2(0.5f, 0.5f);
    return rect;
}

Text& Line(Transform& parent, std::string name, float size, Color colour, Vec2 anchor, Vec2 centre, Vec2 box) {
    Text& text = Widgets::CreateText(parent, std::move(name), {}, size, colour);
    Place(text, anchor, centre, box);
    text.alignment = TextAlignment::MiddleLeft;
    text.shrinkToFit = true;
    return text;
}

// A placed button whose caption is 0.36 of its height: a 124 high button gets letters of about
// 44.6, a 110 high one 39.6. The handler receives the controller when pressed, so the lambdas at
// the calls need not capture it.
template <typename Handler>
Button& Control(Transform& parent, std::string name, std::string caption, Color face, Color captionColour,
                Vec2 anchor, Vec2 centre, Vec2 size, EditorController& editor, Handler handler) {
    Button& button = Widgets::CreateButton(parent, std::move(name), "RoundedRect", face, size, std::move(caption),
                                           size.y * 0.36f, captionColour);
    Place(button, anchor, centre, size);
    // The handler is copied into the listener but the controller is held by reference, so the
    // button must not outlive it. The controller sits on the canvas object and the buttons hang
    // below it.
    button.onClick.Add(&editor, [&editor, handler] { handler(editor); });
    return button;
}

// A band of the reference width that holds the top or the bottom rows: across the top and the
// bottom of a portrait screen, or stacked at the right edge of a landscape one, beside the board.
Transform& Band(Transform& root, const char* name, Vec2 anchor, float height) {
    // The children anchor to the band's own edge, so their offsets stay the same whether the band
    // spans a portrait screen or stands in the right-hand column.
    GameObject& band = GameObject::Create(name, &root);
    RectTransform::Of(band).SetAnchor(anchor).SetSize({1080.0f, height}).SetPosition({0.0f, 0.0f});
    return band.transform;
}

void BuildTop(Transform& root, EditorController& editor) {
    const Vec2 top(0.5f, 1.0f);
    Image& backing = Widgets::CreateImage(root, {}, "RoundedRect", Backing, {1040.0f, TopRows - 24.0f});
    Place(backing, top, {0.0f, -TopRows * 0.5f}, {1040.0f, TopRows - 24.0f});
    backing.raycastTarget = false;
    editor.fileText = &Line(root, "fileText", 50.0f, Gold, top, {0.0f, -56.0f}, {980.0f, 64.0f});
    // The validator's longer messages take two lines.
    editor.messageText = &Line(root, "messageText", 34.0f, White, top, {0.0f, -131.0f}, {980.0f, 80.0f});
    editor.verdictText = &Line(root, "verdictText", 34.0f, White, top, {-150.0f, -196.0f}, {680.0f, 50.0f});
    editor.fewestText = &Line(root, "fewestText", 34.0f, White, top, {-150.0f, -241.0f}, {680.0f, 50.0f});
    // The drawing as a picture, to and from the clipboard.
    Control(root, "copyPictureButton", "COPY", Face, Ink, top, {282.0f, -218.0f}, {150.0f, 86.0f}, editor,
            [](EditorController& e) { e.CopyPictureButton(); });
    Control(root, "pastePictureButton", "PASTE", Face, Ink, top, {442.0f, -218.0f}, {150.0f, 86.0f}, editor,
            [](EditorController& e) { e.PastePictureButton(); });

    // One row from -510 to 515: the size buttons around the size text, then the layout toggle.
    // Each size button passes a change of one in width or height, not a new size, and no limit is
    // checked here.
    const float y = -326.0f;
    const Vec2 small(150.0f, 110.0f);
    Control(root, "widthMinusButton", "W -", Face, Ink, top, {-435.0f, y}, small, editor,
            [](EditorController& e) { e.Resize(-1, 0); });
    Control(root, "widthPlusButton", "W +", Face, Ink, top, {-275.0f, y}, small, editor,
            [](EditorController& e) { e.Resize(1, 0); });
    Text& size = Widgets::CreateText(root, "sizeText", {}, 54.0f, White);
    Place(size, top, {-130.0f, y}, {130.0f, 110.0f});
    size.shrinkToFit = true;
    editor.sizeText = &size;
    Control(root, "heightMinusButton", "H -", Face, Ink, top, {15.0f, y}, small, editor,
            [](EditorController& e) { e.Resize(0, -1); });
    Control(root, "heightPlusButton", "H +", Face, Ink, top, {175.0f, y}, small, editor,
            [](EditorController& e) { e.Resize(0, 1); });
    // Which layout the board shows: the drawing (solved) or the start a player gets.
    Button& toggle = Control(root, "startToggleButton", {}, Face, Ink, top, {390.0f, y}, {250.0f, 110.0f}, editor,
                             [](EditorController& e) { e.StartLayoutToggle(); });
    // The button's own caption is empty; the controller gets this separate text instead, so that
    // it can name the layout on show.
    Text& shows = Widgets::CreateText(toggle.transform, "startToggleText", {}, 30.0f, Ink);
    Place(shows, {0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 90.0f});
    shows.shrinkToFit = true;
    editor.startToggleText = &shows;
}

void BuildBottom(Transform& root, EditorController& editor) {
    const Vec2 bottom(0.5f, 0.0f);
    Image& backing = Widgets::CreateImage(root, {}, "RoundedRect", Backing, {1060.0f, BottomRows - 16.0f});
    Place(backing, bottom, {0.0f, BottomRows * 0.5f}, {1060.0f, BottomRows - 16.0f});
    backing.raycastTarget = false;
    // Centre of the nth row counted from the bottom: row(0) is 86 and each row is 138 further up,
    // so row(4) is 638. The status line, at 646 and 56 high, ends at 674, within BottomRows.
    const auto row = [](int n) { return 24.0f + RowHeight * 0.5f + static_cast<float>(n) * (RowHeight + 14.0f); };

    editor.statusText = &Line(root, "statusText", 34.0f, Gold, bottom, {0.0f, row(4) + 8.0f}, {1000.0f, 56.0f});

    struct Entry {
        const char* name;
        const char* caption;
        Brush brush;
    };
    static constexpr Entry brushes[] = {{"gapBrush", "GAP", Brush::Gap},       {"plainBrush", "PLAIN", Brush::Plain},
                                        {"roadBrush", "ROAD", Brush::Road},    {"fixedBrush", "FIXED", Brush::Fixed},
                                        {"goldBrush", "GOLD", Brush::Gold},    {"mineBrush", "MINE", Brush::Mine}};
    // Every brush button is created in Face; Gold is handed over as the colour of the chosen one,
    // and nothing in this function paints it on.
    editor.brushFace = Face;
    editor.brushChosen = Gold;
    // The count, the table and the controller's brushButtons go together: button i stands for
    // brushes[i], and a seventh brush needs all three changed. Buttons 160 wide at a step of 172
    // have centres from -430 to 430 and gaps of 12.
    for (int i = 0; i < 6; ++i) {
        const Entry& entry = brushes[i];
        const Brush brush = entry.brush;
        Button& button = Control(root, entry.name, entry.caption, Face, Ink, bottom,
                                 {-430.0f + 172.0f * static_cast<float>(i), row(3)}, {160.0f, RowHeight}, editor,
                                 [brush](EditorController& e) { e.SelectBrush(brush); });
        editor.brushButtons[static_cast<std::size_t>(i)] = &button;
    }

    Control(root, "seedMinusButton", "-", Face, Ink, bottom, {-455.0f, row(2)}, {130.0f, RowHeight}, editor,
            [](EditorController& e) { e.SeedStep(-1); });
    // The seed as digits the designer may type; a press on it takes the keyboard.
    Image& box = Widgets::CreateImage(root, "seedField", "RoundedRect", White, {290.0f, RowHeight});
    Place(box, bottom, {-235.0f, row(2)}, {290.0f, RowHeight});
    Text& caption = Widgets::CreateText(box.transform, {}, "SEED", 26.0f, Ink);
    Place(caption, {0.5f, 1.0f}, {0.0f, -18.0f}, {260.0f, 30.0f});
    Text& digits = Widgets::CreateText(box.transform, "seedText", {}, 48.0f, Ink);
    Place(digits, {0.5f, 0.5f}, {0.0f, -10.0f}, {270.0f, 70.0f});
    TextField& field = box.gameObject.AddComponent<TextField>();
    field.label = &digits;
    field.maxLength = 20;
    field.replaceOnFocus = true;
    // Digits alone are accepted, so a typed seed holds no sign, space or letter.
    field.accepts = [](char c) { return c >= '0' && c <= '9'; };
    field.onChanged.Add(&editor, [&editor] { editor.SeedTyped(); });
    editor.seedField = &field;
    Control(root, "seedPlusButton", "+", Face, Ink, bottom, {-15.0f, row(2)}, {130.0f, RowHeight}, editor,
            [](EditorController& e) { e.SeedStep(1); });
    Control(root, "newSeedButton", "NEW SEED", Face, Ink, bottom, {185.0f, row(2)}, {250.0f, RowHeight}, editor,
            [](EditorController& e) { e.NewSeedButton(); });
    Control(root, "shuffleButton", "SHUFFLE", Action, White, bottom, {415.0f, row(2)}, {190.0f, RowHeight}, editor,
            [](EditorController& e) { e.ShuffleButton(); });

    Control(root, "solveButton", "SOLVE", Action, White, bottom, {-345.0f, row(1)}, {320.0f, RowHeight}, editor,
            [](EditorController& e) { e.SolveButton(); });
    editor.playAnswerButton = &Control(root, "playAnswerButton", "PLAY ANSWER", Action, White, bottom,
                                       {0.0f, row(1)}, {340.0f, RowHeight}, editor,
                                       [](EditorController& e) { e.PlayAnswerButton(); });
    editor.playTestButton = &Control(root, "playTestButton", "PLAY TEST", Go, White, bottom, {355.0f, row(1)},
                                     {320.0f, RowHeight}, editor, [](EditorController& e) { e.PlayTestButton(); });

    editor.undoButton = &Control(root, "undoButton", "UNDO", Face, Ink, bottom, {-376.0f, row(0)},
                                 {235.0f, RowHeight}, editor, [](EditorController& e) { e.UndoButton(); });
    editor.redoButton = &Control(root, "redoButton", "REDO", Face, Ink, bottom, {-125.0f, row(0)}, {235.0f, RowHeight},
                                 editor, [](EditorController& e) { e.RedoButton(); });
    Control(root, "shareLevelButton", "SHARE", Action, White, bottom, {126.0f, row(0)}, {235.0f, RowHeight}, editor,
            [](EditorController& e) { e.ShareLevelButton(); });
    Control(root, "saveButton", "SAVE", Go, White, bottom, {377.0f, row(0)}, {235.0f, RowHeight}, editor,
            [](EditorController& e) { e.SaveButton(); });
}

// One element over each grid position the rulebook allows; the controller places the ones
// inside the drawing over their tiles every frame and puts the rest away.
void BuildBoardOverlay(Transform& root, EditorController& editor) {
    // The full MaxSide square is built up front, so resizing the drawing needs no new widgets.
    // Cells are created row by row: the cell for (x, y) is at index y * MaxSide + x in
    // editor.cells, and (2, 1) is at MaxSide + 2.
    GameObject& board = GameObject::Create("board", &root);
    editor.board = &RectTransform::Of(board).Stretch();
    editor.cells.reserve(Rulebook::MaxSide * Rulebook::MaxSide);
    for (int y = 0; y < Rulebook::MaxSide; ++y) {
        for (int x = 0; x < Rulebook::MaxSide; ++x) {
            Button& cell = Widgets::CreateButton(board.transform, "cell " + std::to_string(x) + " " + std::to_string(y),
                                                 "RoundedRect", CellVeil, {10.0f, 10.0f});
            // Anchored to the overlay's lower left corner with a central pivot, so a position set
            // later is the cell's centre counted from that corner. The size of 10 by 10 stands
            // until the cell is placed.
            RectTransform::Of(cell.gameObject).SetAnchor({0.0f, 0.0f}).pivot = Vec2(0.5f, 0.5f);
            EditorCell& marker = cell.gameObject.AddComponent<EditorCell>();
            marker.at = Index2(x, y);
            editor.cells.push_back(&marker);
            cell.gameObject.SetActive(false);
        }
    }
}

// "Save changes to FILE?" over the whole editor, with its answers; hidden until asked.
void BuildCloseQuestion(Transform& root, EditorController& editor) {
    // The panel keeps its raycastTarget, unlike the backings of the rows, so the editor underneath
    // gets no presses while the question is open.
    Image& backdrop = Widgets::CreatePanel(root, "closePanel", Dim);
    Image& card = Widgets::CreateImage(backdrop.transform, {}, "RoundedRect", White, {1000.0f, 520.0f});
    Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 520.0f});
    Text& caption = Line(card.transform, "closeText", 60.0f, Ink, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 160.0f});
    caption.alignment = TextAlignment::MiddleCenter;
    editor.closeText = &caption;
    const Vec2 bottom(0.5f, 0.0f);
    const Vec2 size(290.0f, RowHeight);
    // The answers hang from the card, not the backdrop, so their offsets count from the card's
    // bottom edge. Widths of 290 at a step of 310 leave gaps of 20.
    Control(card.transform, "closeSaveButton", "SAVE", Go, White, bottom, {-310.0f, 120.0f}, size, editor,
            [](EditorController& e) { e.CloseSaveButton(); });
    Control(card.transform, "closeDiscardButton", "DON'T SAVE", Action, White, bottom, {0.0f, 120.0f}, size, editor,
            [](EditorController& e) { e.CloseDiscardButton(); });
    Control(card.transform, "closeCancelButton", "CANCEL", Face, Ink, bottom, {310.0f, 120.0f}, size, editor,
            [](EditorController& e) { e.CloseCancelButton(); });
    backdrop.gameObject.SetActive(false);
    editor.closePanel = &backdrop.gameObject;
}

}  // namespace

void RegisterEditorScene(SceneManager& scenes, EditorSession& session) {
    // Both lambdas keep a reference to the session, which must therefore live as long as either
    // scene may be loaded.
    scenes.Register(SceneNames::Editor, [&session](Scene&) { BuildEditorScene(session); });
    // playTestLevel and playTestFewest are read when the scene is built, not at registration, so
    // they must be filled in before the play-test is loaded.
    scenes.Register(SceneNames::Game,
                    [&session](Scene&) { BuildPlayTestScene(session.playTestLevel, session.playTestFewest); });
}

void BuildEditorScene(EditorSession& session) {
    const PlayfieldWorld world = BuildPlayfieldWorld();

    Canvas& canvas = Widgets::CreateCanvas("editorInterface");
    EditorController& editor = canvas.gameObject.AddComponent<EditorController>();
    editor.session = &session;
    editor.canvas = &canvas;
    // The board first, so that every panel and button stands above it.
    BuildBoardOverlay(canvas.transform, editor);
    // A screen wider than tall has the rows beside the board, the board taking the rest.
    const bool beside = Screen::Width() > Screen::Height();
    // Side by side, both bands stand at the right edge, one from the top and one from the bottom.
    // Together they are 1100 high, so a lower canvas would make them overlap. The choice is made
    // once, when the scene is built.
    BuildTop(Band(canvas.transform, "editorTop", beside ? Vec2(1.0f, 1.0f) : Vec2(0.5f, 1.0f), TopRows), editor);
    BuildBottom(Band(canvas.transform, "editorBottom", beside ? Vec2(1.0f, 0.0f) : Vec2(0.5f, 0.0f), BottomRows), editor);
    BuildCloseQuestion(canvas.transform, editor);

    // The clearances repeat the bands' sizes so that the board is fitted into what is left: 410
    // above and 690 below in portrait, or the bands' width of 1080 on the right with 24 elsewhere.
    // They are set before CreatePlayfield, which receives the same world.
    world.framing.interfaceCanvas = &canvas;
    world.framing.topClearance = beside ? 24.0f : TopRows;
    world.framing.bottomClearance = beside ? 24.0f : BottomRows;
    world.framing.sideClearance = 24.0f;
    world.framing.rightClearance = beside ? 1080.0f : 0.0f;

    // The drawing is edited here, not played, so swipes on the board are turned off.
    CreatePlayfield(world).acceptsSwipes = false;
}

}  // namespace railslide::content
