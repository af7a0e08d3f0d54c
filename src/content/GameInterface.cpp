/*
 * Builds the in-game interface and the rating prompt as widget trees, leaving their behaviour to
 * the controllers. BuildGameInterface creates a canvas with the UIController on it, hangs badges,
 * buttons, guides and end-of-level panels below, and fills the controller's pointers to them;
 * presses go back to its methods through Bind or a lambda. Elements get a portrait place from Pin
 * and a second one for the wide column, registered with ShapeLayout. GameInterfaceClearance gives
 * the room these rows take, from the same constants. BuildRatingPrompt stands apart, with a
 * RatingManager and a modal canvas of its own.
 */
#include "content/GameInterface.h"

#include <array>
#include <string>

#include "content/ConfettiBurst.h"
#include "content/Palette.h"
#include "content/ShapeLayout.h"
#include "flow/RatingManager.h"
#include "flow/StreakLabel.h"
#include "flow/UIController.h"
#include "menu/TapToPlayButton.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "playfield/DelayedObjectDisabler.h"

namespace railslide::content {

using namespace platform;

namespace {

// Reference pixels of the 1080 x 1920 portrait canvas. Corner buttons keep a thumb's width
// from the edges; nothing a finger needs is smaller than 140.
constexpr float Margin = 56.0f;
constexpr float CornerButton = 150.0f;

// A short wide screen keeps the board on the left and the interface in a column of the
// portrait reference's width along the right edge, with the same rows from its top and its
// bottom, closer together: the canvas is 1200 reference pixels high there.
constexpr float Column = 1080.0f;
// Offsets in the wide layout count from the canvas's right edge, so x is negative: the column's
// middle is -540 and its left edge -1080.
constexpr float ColumnMiddle = -Column * 0.5f;
const Vec2 ColumnTop{1.0f, 1.0f};
const Vec2 ColumnBottom{1.0f, 0.0f};
// Centres of the two rows of corner buttons: -131 from the top and 155 from the bottom. Wide spots
// are given by centre, while Pin positions are given by the edge or corner at the anchor.
constexpr float TopRowY = -Margin - CornerButton * 0.5f;
constexpr float BottomRowY = Margin + 24.0f + CornerButton * 0.5f;

constexpr Color Ink = GameInk;
constexpr Color White = CaptionWhite;
constexpr Color Face{ButtonCream.x, ButtonCream.y, ButtonCream.z, 0.96f};
constexpr Color Badge{0.12f, 0.08f, 0.05f, 0.50f};
constexpr Color Go = ButtonGreen;
constexpr Color Video = ButtonOrange;
constexpr Color Gold = ButtonGold;
constexpr Color StarSlot{0.25f, 0.17f, 0.10f, 0.30f};
constexpr Color Night{0.13f, 0.14f, 0.19f, 0.97f};
constexpr Color Muted{0.76f, 0.78f, 0.84f, 1.0f};
constexpr Color Quiet = ButtonSlate;

RectTransform& Rect(Component& c) { return RectTransform::Of(c.gameObject); }

// Keeps the pivot that SetAnchor leaves, so a position is that of the element's edge, not its
// centre. The tap hint shows the relation: pinned 300 above the bottom with a height of 140, it
// has its wide centre at 370.
RectTransform& Pin(Component& c, Vec2 anchor, Vec2 position) {
    return Rect(c).SetAnchor(anchor).SetPosition(position);
}

// Takes no presses, so an icon or pill lying on a button leaves the press to what is beneath.
Image& Decoration(Transform& parent, std::string name, std::string sprite, Color colour, Vec2 size) {
    Image& image = Widgets::CreateImage(parent, std::move(name), std::move(sprite), colour, size);
    image.raycastTarget = false;
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, float size, Color colour, Vec2 anchor,
            Vec2 position, Vec2 box) {
    Text& label = Widgets::CreateText(parent, std::move(name), std::move(text), size, colour);
    Pin(label, anchor, position).SetSize(box);
    return label;
}

// A caption on a dark pill, so it reads over trees, rails and bare ground alike.
Text& BadgeLabel(Transform& parent, std::string name, std::string text, float size, Vec2 anchor, Vec2 position,
                 Vec2 box) {
    // The text is returned, not the pill that carries its position. To move the badge, go through
    // Holder; where its size changes too, both pill and text need a new spot, as the text has a
    // box of its own.
    Image& pill = Decoration(parent, {}, "RoundedRect", Badge, box);
    Pin(pill, anchor, position);
    return Label(pill.transform, std::move(name), std::move(text), size, White, {0.5f, 0.5f}, {0.0f, 0.0f}, box);
}

Button& IconButton(Transform& parent, std::string name, const char* icon, Color face, Color iconColour,
                   Vec2 anchor, Vec2 position, float side) {
    Button& button = Widgets::CreateButton(parent, std::move(name), "RoundedRect", face, {side, side});
    Pin(button, anchor, position);
    Decoration(button.transform, {}, icon, iconColour, {side * 0.55f, side * 0.55f});
    return button;
}

Button& CaptionButton(Transform& parent, std::string name, Color face, Vec2 size, std::string caption,
                      float captionSize, Color captionColour = White) {
    return Widgets::CreateButton(parent, std::move(name), "RoundedRect", face, size, std::move(caption), captionSize,
                                 captionColour);
}

// For elements that hang under a parent, as Parent() is dereferenced as it comes. For a BadgeLabel
// text it yields the pill.
RectTransform& Holder(Component& c) { return RectTransform::Of(c.transform.Parent()->GetGameObject()); }

// Takes a pointer to a UIController method, so it serves handlers without arguments. The
// controller is held by reference and sits on the canvas above its buttons.
template <typename Handler>
void Bind(Button& button, UIController& ui, Handler handler) {
    button.onClick.Add(&ui, [&ui, handler] { (ui.*handler)(); });
}

GameObject& TutorialCard(Transform& canvas, ShapeLayout& layout, const char* name, const char* sprite,
                         Color iconColour, const char* title, const char* body) {
    // Under the level badge and its counts, over the road out: the tiles and the cart stay in
    // sight.
    Image& card = Decoration(canvas, name, "RoundedRect", Face, {920.0f, 170.0f});
    // Top edge at -316 and height 170 put the centre at -401, the same distance below the top as
    // in the wide spot; change the two together.
    Pin(card, {0.5f, 1.0f}, {0.0f, -316.0f});
    layout.Wide(card, Spot::Centred(ColumnTop, {ColumnMiddle, -401.0f}, {920.0f, 170.0f}));
    Image& icon = Decoration(card.transform, {}, sprite, iconColour, {110.0f, 110.0f});
    Pin(icon, {0.0f, 0.5f}, {50.0f, 0.0f});
    Label(card.transform, {}, title, 52.0f, Ink, {0.0f, 0.5f}, {200.0f, 32.0f}, {680.0f, 64.0f}).alignment =
        TextAlignment::MiddleLeft;
    Label(card.transform, {}, body, 40.0f, Quiet, {0.0f, 0.5f}, {200.0f, -34.0f}, {680.0f, 56.0f}).alignment =
        TextAlignment::MiddleLeft;
    card.gameObject.SetActive(false);
    return card.gameObject;
}

void BuildLevelComplete(Transform& canvas, ShapeLayout& layout, UIController& ui) {
    GameObject& panel = GameObject::Create("levelCompletePanel", &canvas);
    RectTransform::Of(panel).Stretch();
    ui.levelCompletePanel = &panel;
    ui.levelCompleteCanvasGroup = &panel.AddComponent<CanvasGroup>();
    ui.levelCompleteCanvasGroup->alpha = 0.0f;
    // The player waits for this button; it works from the panel's first frame.
    ui.levelCompleteCanvasGroup->pressableWhileFaded = true;

    // A light dim: the cart's drive out stays in view behind the panel.
    Widgets::CreatePanel(panel.transform, {}, {0.05f, 0.03f, 0.02f, 0.28f}).raycastTarget = false;
    // Under the level's counts, which stay in sight, and above the tallest star.
    Text& title = BadgeLabel(panel.transform, "levelCompleteTitle", "LEVEL COMPLETE", 88.0f, {0.5f, 1.0f},
                             {0.0f, -316.0f}, {960.0f, 140.0f});
    layout.Wide(Holder(title), Spot::Centred(ColumnTop, {ColumnMiddle, -386.0f}, {960.0f, 140.0f}));

    // The middle star sits higher and larger, as on a podium.
    // The wide column has 720 reference pixels less height: the stars are smaller there and
    // the rows below close up.
    struct Slot {
        // y and wideY are both top edges. In portrait the side stars' middles are at -615 and the
        // centre one's at -600; in the column all three fall at -566, since -486 - 80 equals -466
        // - 100, and the centre star rises above the others by its size alone.
        float x;
        float y;
        float side;
        float wideY;
        float wideSide;
    };
    constexpr std::array<Slot, 3> Slots{{{-250.0f, -520.0f, 190.0f, -486.0f, 160.0f},
                                         {0.0f, -480.0f, 240.0f, -466.0f, 200.0f},
                                         {250.0f, -520.0f, 190.0f, -486.0f, 160.0f}}};
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const Slot& s = Slots[i];
        // Numbered, so a script tells the three stars apart by their slots.
        Image& slot = Decoration(panel.transform, "starSlot " + std::to_string(i + 1), "StarEmpty", StarSlot, {s.side, s.side});
        Pin(slot, {0.5f, 1.0f}, {s.x, s.y});
        layout.Wide(slot, Spot::Centred(ColumnTop, {ColumnMiddle + s.x * 0.85f, s.wideY - s.wideSide * 0.5f},
                                        {s.wideSide, s.wideSide}));
        Image& star = Decoration(slot.transform, "star", "Star", Gold, {s.side, s.side});
        // Scaled to nothing, so the empty slot shows until the star is grown. The pushes run left,
        // middle, right, which makes stars[0] the left one.
        star.transform.SetLocalScale(Vec3(0.0f));
        ui.stars.push_back(&star.transform);
    }

    // The swipes used against the fewest, and a word of praise when they match.
    ui.levelCompleteSwipesText = &BadgeLabel(panel.transform, "levelCompleteSwipesText", "", 60.0f, {0.5f, 1.0f},
                                             {0.0f, -780.0f}, {800.0f, 120.0f});
    ui.levelCompletePraiseText = &Label(panel.transform, "levelCompletePraiseText", "PERFECT!", 84.0f, Gold,
                                        {0.5f, 1.0f}, {0.0f, -920.0f}, {800.0f, 120.0f});
    // Pill and text shrink from 120 to 100 together. In the column, swipes, praise and streak lie
    // edge to edge from -676 to -946; on a canvas 1200 high that ends 254 above the bottom, clear
    // of NEXT LEVEL, whose top is at 230.
    layout.Wide(Holder(*ui.levelCompleteSwipesText), Spot::Centred(ColumnTop, {ColumnMiddle, -726.0f}, {800.0f, 100.0f}));
    layout.Wide(*ui.levelCompleteSwipesText, Spot::Centred(Vec2(0.5f), Vec2(0.0f), {800.0f, 100.0f}));
    layout.Wide(*ui.levelCompletePraiseText, Spot::Centred(ColumnTop, {ColumnMiddle, -821.0f}, {800.0f, 90.0f}));

    // A daily level's streak, under the praise.
    StreakLabel& streak = panel.AddComponent<StreakLabel>();
    streak.text = &BadgeLabel(panel.transform, "levelCompleteStreakText", "", 52.0f, {0.5f, 1.0f}, {0.0f, -1040.0f},
                              {800.0f, 100.0f});
    // The pill rather than the text, so that hiding it takes the caption along.
    streak.shown = streak.text->transform.Parent() ? &streak.text->transform.Parent()->GetGameObject() : nullptr;
    layout.Wide(Holder(*streak.text), Spot::Centred(ColumnTop, {ColumnMiddle, -906.0f}, {800.0f, 80.0f}));
    layout.Wide(*streak.text, Spot::Centred(Vec2(0.5f), Vec2(0.0f), {800.0f, 80.0f}));

    // In the column this button runs from -840 to -160 and the share button beside it ends at
    // -874, so a gap of 34 remains; widening either one narrows it.
    Button& next = CaptionButton(panel.transform, "nextLevelButton", Go, {680.0f, 190.0f}, "NEXT LEVEL", 68.0f);
    Pin(next, {0.5f, 0.0f}, {0.0f, 300.0f});
    // Right of the share button, which stays in the column's corner.
    layout.Wide(next, Spot::Centred(ColumnBottom, {ColumnMiddle + 40.0f, 135.0f}, {680.0f, 190.0f}));
    Bind(next, ui, &UIController::NextLevelButton);
    ui.nextLevelButton = &next;
    // Relies on the caption being the button's first child; something placed ahead of it in the
    // child order would be picked up instead.
    ui.nextLevelCaption = next.transform.GetChild(0).GetGameObject().GetComponent<Text>();
    panel.SetActive(false);
}

void BuildConfetti(Transform& canvas, ShapeLayout& layout, UIController& ui) {
    GameObject& burst = GameObject::Create("levelCompleteParticle", &canvas);
    RectTransform::Of(burst).Stretch();
    // Round the stars in the column.
    layout.Wide(RectTransform::Of(burst), Spot{{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {Column, 0.0f}});
    ConfettiBurst& confetti = burst.AddComponent<ConfettiBurst>();
    constexpr std::array<Color, 4> Colours{{Gold, Go, Video, {0.33f, 0.62f, 0.96f, 1.0f}}};
    // A fixed scatter around the stars; the shared random generator belongs to the level.
    for (int i = 0; i < 16; ++i) {
        // Remainders spread the pieces the same way on each run: x from -450 to 449, tops from
        // -380 to -699, sides of 22, 28, 34 or 40. Piece 7 gives 959 % 900 = 59, so x is -391,
        // with y at -683 and a side of 28.
        const float x = static_cast<float>((i * 137) % 900) - 450.0f;
        const float y = -380.0f - static_cast<float>((i * 89) % 320);
        const float side = 22.0f + static_cast<float>((i * 7) % 4) * 6.0f;
        Image& piece = Decoration(burst.transform, {}, "RoundedRect", Colours[static_cast<std::size_t>(i) % Colours.size()],
                                  {side, side * 1.6f});
        Pin(piece, {0.5f, 1.0f}, {x, y});
        // The order matters: ConfettiBurst delays each piece by its place in this list.
        confetti.pieces.push_back(&piece);
    }
    // Just long enough for the last of the 16 pieces: it starts 0.3 late, so its fade begins at
    // 1.5 and takes 0.5, ending at 2.0. More pieces, or slower tweens in ConfettiBurst, need a
    // longer delay here.
    burst.AddComponent<DelayedObjectDisabler>().delay = 2.0f;
    burst.SetActive(false);
    ui.levelCompleteParticle = &burst;
}

// Over level 1's tap-to-play overlay, on a modal canvas of its own: it stays, taking every
// press, until the player presses it, and says what the run through the pack came to.
void BuildAllLevelsDone(UIController& ui) {
    Canvas& canvas = Widgets::CreateCanvas("allLevelsDone", 5);
    canvas.modal = true;
    // Backdrop and OK call the same method. The card and its lines take no presses, so a press on
    // them goes through to the backdrop and counts as well.
    Button& backdrop = Widgets::CreateButton(canvas.transform, "allLevelsDonePanel", {}, {0.05f, 0.03f, 0.02f, 0.45f},
                                             {0.0f, 0.0f});
    Rect(backdrop).Stretch();
    backdrop.onClick.Add(&ui, [&ui] { ui.AllLevelsDoneButton(); });
    Image& card = Decoration(canvas.transform, {}, "RoundedRect", Face, {920.0f, 620.0f});
    Pin(card, {0.5f, 0.5f}, {0.0f, 160.0f});
    Pin(Decoration(card.transform, {}, "Star", Gold, {150.0f, 150.0f}), {0.0f, 1.0f}, {60.0f, -150.0f});
    Text& title = Label(card.transform, {}, "ALL LEVELS DONE", 64.0f, Ink, {0.0f, 1.0f}, {250.0f, -110.0f},
                        {640.0f, 100.0f});
    Text& finished = Label(card.transform, "allLevelsDoneText", "", 42.0f, Ink, {0.0f, 1.0f}, {250.0f, -200.0f},
                           {640.0f, 64.0f});
    Text& fewest = Label(card.transform, "allLevelsDoneFewestText", "", 42.0f, Ink, {0.0f, 1.0f},
                         {250.0f, -260.0f}, {640.0f, 64.0f});
    Text& open = Label(card.transform, {}, "Every level stays open", 42.0f, Quiet, {0.0f, 1.0f}, {250.0f, -330.0f},
                       {640.0f, 64.0f});
    for (Text* line : {&title, &finished, &fewest, &open}) {
        line->alignment = TextAlignment::MiddleLeft;
        line->raycastTarget = false;
        line->shrinkToFit = true;
    }
    ui.allLevelsDoneText = &finished;
    ui.allLevelsDoneFewestText = &fewest;
    Button& ok = CaptionButton(card.transform, "allLevelsDoneButton", Go, {380.0f, 150.0f}, "OK", 60.0f);
    Pin(ok, {0.5f, 0.0f}, {0.0f, 60.0f});
    ok.onClick.Add(&ui, [&ui] { ui.AllLevelsDoneButton(); });
    canvas.gameObject.SetActive(false);
    ui.allLevelsDonePanel = &canvas.gameObject;
}

void BuildDevPanel(Transform& canvas, ShapeLayout& layout, UIController& ui) {
    Image& panel = Widgets::CreateImage(canvas, "devPanel", "RoundedRect", {0.08f, 0.08f, 0.10f, 0.75f}, {880.0f, 160.0f});
    Pin(panel, {0.5f, 1.0f}, {0.0f, -250.0f});
    layout.Wide(panel, Spot::Centred(ColumnTop, {ColumnMiddle, -330.0f}, {880.0f, 160.0f}));
    struct Entry {
        const char* name;
        const char* caption;
        float x;
        float width;
        void (UIController::*handler)();
    };
    // A table of method pointers, so one loop builds and binds the row. Mind the widths when
    // moving a button: RESET covers -220 to 60, and the one after it starts at 90.
    constexpr std::array<Entry, 4> Entries{{
        {"prevLevelButton", "<", -330.0f, 160.0f, &UIController::PrevLevelButton},
        {"resetProgressButton", "RESET", -80.0f, 280.0f, &UIController::ResetProgressButton},
        {"nextLevelButtonDev", ">", 170.0f, 160.0f, &UIController::NextLevelButtonDev},
        {"hideDevPanelButton", "X", 350.0f, 120.0f, &UIController::HideDevPanelButton},
    }};
    for (const Entry& e : Entries) {
        Button& b = CaptionButton(panel.transform, e.name, Quiet, {e.width, 120.0f}, e.caption, 52.0f);
        Pin(b, {0.5f, 0.5f}, {e.x, 0.0f});
        Bind(b, ui, e.handler);
    }
    // The panel is built and its pointer set in either case; the setting decides whether it starts
    // visible.
    panel.gameObject.SetActive(ServiceSettings::Instance().developmentPanel);
    ui.devPanel = &panel.gameObject;
}

}  // namespace

// Room to keep free of the board, in the order top, bottom, sides, right; the braces fill the
// struct by position, so that order must hold. Portrait gives 206, 230, 24 and 0; side by side,
// the column takes 1080 on the right and 24 is left elsewhere.
GameInterfaceRows GameInterfaceClearance(bool sideBySide) {
    // The corner buttons' outer edges, and a little air beside the grid; or the column.
    if (sideBySide) return {24.0f, 24.0f, 24.0f, Column};
    return {Margin + CornerButton, Margin + 24.0f + CornerButton, 24.0f, 0.0f};
}

// Order of creation is order of standing: what is built later lies above. Elements are placed for
// portrait first, their wide spots are registered with the layout, and the layout is applied once
// at the end.
UIController& BuildGameInterface() {
    Canvas& canvas = Widgets::CreateCanvas("gameInterface");
    Transform& root = canvas.transform;
    UIController& ui = canvas.gameObject.AddComponent<UIController>();
    ShapeLayout& layout = ShapeLayout::Of(canvas);

    // Wide enough for "LEVEL 64" at full size; a daily level's date is drawn smaller to fit.
    ui.levelText1 = &BadgeLabel(root, "levelText1", "LEVEL 1", 72.0f, {0.5f, 1.0f}, {0.0f, -Margin - 10.0f},
                                {600.0f, 130.0f});
    // Shrinking goes with the ban on breaking: a long date gets smaller letters instead of a
    // second line.
    ui.levelText1->shrinkToFit = true;
    ui.levelText1->mayBreak = false;
    layout.Wide(Holder(*ui.levelText1), Spot::Centred(ColumnTop, {ColumnMiddle, TopRowY}, {600.0f, 130.0f}));
    // The count of this board's swipes beside the fewest the level needs, under the level.
    Image& counts = Decoration(root, {}, "RoundedRect", Badge, {600.0f, 90.0f});
    Pin(counts, {0.5f, 1.0f}, {0.0f, -Margin - 160.0f});
    layout.Wide(counts, Spot::Centred(ColumnTop, {ColumnMiddle, -Margin - 205.0f}, {600.0f, 90.0f}));
    // The two counts share the pill: 290 wide at -145 and 145, they meet in the middle and leave
    // 10 free at each end.
    ui.movesText = &Label(counts.transform, "movesText", "SWIPES 0", 46.0f, White, {0.5f, 0.5f}, {-145.0f, 0.0f},
                          {290.0f, 90.0f});
    ui.bestText = &Label(counts.transform, "bestText", "FEWEST -", 46.0f, Gold, {0.5f, 0.5f}, {145.0f, 0.0f},
                         {290.0f, 90.0f});
    ui.movesText->shrinkToFit = true;
    ui.bestText->shrinkToFit = true;

    // A fresh scene opens like a fresh level: under the overlay, with the corner buttons away.
    Image& overlay = Widgets::CreatePanel(root, "menuPanel", {0.05f, 0.03f, 0.02f, 0.12f});
    // The whole overlay takes the tap, so the hint on it is a mere decoration. The buttons created
    // below stand above the overlay, and a press on the share button, visible from the start, goes
    // to that button.
    overlay.gameObject.AddComponent<TapToPlayButton>();
    Image& hint = Decoration(overlay.transform, "tapToPlayHint", "RoundedRect", {0.12f, 0.08f, 0.05f, 0.60f},
                             {640.0f, 140.0f});
    Pin(hint, {0.5f, 0.0f}, {0.0f, 300.0f});
    layout.Wide(hint, Spot::Centred(ColumnBottom, {ColumnMiddle, 370.0f}, {640.0f, 140.0f}));
    Label(hint.transform, {}, "TAP TO PLAY", 66.0f, White, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 140.0f});
    ui.menuPanel = &overlay.gameObject;

    ui.goldTutorialPanel = &TutorialCard(root, layout, "goldTutorialPanel", "Star", Gold, "GOLD",
                                         "Run the rails past every bar");
    ui.minesTutorialPanel = &TutorialCard(root, layout, "minesTutorialPanel", "Circle", Ink, "MINES",
                                          "Enter one, come out the other");

    Button& menu = IconButton(root, "menuButton", "IconMenu", Face, Ink, {0.0f, 1.0f}, {Margin, -Margin}, CornerButton);
    Bind(menu, ui, &UIController::OpenMenuButton);
    // Left edge of the column, not of the screen: -1080 + 56 + 75 = -949, so the board beside it
    // stays free.
    layout.Wide(menu, Spot::Centred(ColumnTop, {-Column + Margin + CornerButton * 0.5f, TopRowY}, Vec2(CornerButton)));
    menu.gameObject.SetActive(false);
    ui.menuButton = &menu.gameObject;

    Button& reload = IconButton(root, "reloadButton", "IconReload", Face, Ink, {1.0f, 1.0f}, {-Margin, -Margin},
                                CornerButton);
    Bind(reload, ui, &UIController::ReloadButton);
    layout.Wide(reload, Spot::Centred(ColumnTop, {-Margin - CornerButton * 0.5f, TopRowY}, Vec2(CornerButton)));
    reload.gameObject.SetActive(false);
    ui.reloadButton = &reload.gameObject;

    Button& skip = Widgets::CreateButton(root, "skipButton", "RoundedRect", Video, {270.0f, CornerButton});
    Pin(skip, {1.0f, 0.0f}, {-Margin, Margin + 24.0f});
    Pin(Decoration(skip.transform, {}, "IconSkip", White, {80.0f, 80.0f}), {0.0f, 0.5f}, {24.0f, 0.0f});
    Label(skip.transform, {}, "SKIP", 58.0f, White, {1.0f, 0.5f}, {-24.0f, 0.0f}, {150.0f, 90.0f});
    Bind(skip, ui, &UIController::SkipLevelButton);
    layout.Wide(skip, Spot::Centred(ColumnBottom, {-Margin - 135.0f, BottomRowY}, {270.0f, CornerButton}));
    skip.gameObject.SetActive(false);
    ui.skipButton = &skip.gameObject;

    // Undo, redo and the hint in the room between share and skip, evenly apart.
    Button& undo = IconButton(root, "undoButton", "IconUndo", Face, Ink, {0.5f, 0.0f}, {-234.0f, Margin + 24.0f},
                              CornerButton);
    Bind(undo, ui, &UIController::UndoButton);
    layout.Wide(undo, Spot::Centred(ColumnBottom, {ColumnMiddle - 234.0f, BottomRowY}, Vec2(CornerButton)));
    undo.gameObject.SetActive(false);
    ui.undoButton = &undo.gameObject;

    Button& redo = IconButton(root, "redoButton", "IconRedo", Face, Ink, {0.5f, 0.0f}, {-60.0f, Margin + 24.0f},
                              CornerButton);
    Bind(redo, ui, &UIController::RedoButton);
    layout.Wide(redo, Spot::Centred(ColumnBottom, {ColumnMiddle - 60.0f, BottomRowY}, Vec2(CornerButton)));
    redo.gameObject.SetActive(false);
    ui.redoButton = &redo.gameObject;

    Button& nextMove = IconButton(root, "nextMoveButton", "IconHint", Face, Ink, {0.5f, 0.0f}, {114.0f, Margin + 24.0f},
                              CornerButton);
    Bind(nextMove, ui, &UIController::NextMoveButton);
    layout.Wide(nextMove, Spot::Centred(ColumnBottom, {ColumnMiddle + 114.0f, BottomRowY}, Vec2(CornerButton)));
    nextMove.gameObject.SetActive(false);
    ui.nextMoveButton = &nextMove.gameObject;

    // No place is set here, nor for the finger below: both start hidden and are handed over as
    // images, to be placed when they are shown.
    Image& arrow = Decoration(root, "hintArrow", "ArrowRight", Gold, {170.0f, 170.0f});
    arrow.gameObject.SetActive(false);
    ui.hintArrow = &arrow;

    // The first level's guide, under the level's counts where the gold and mines cards sit
    // (they go with the tap to play that brings the guide), so the board and the cart at the
    // bottom stay in sight.
    Image& caption = Decoration(root, "guideCaption", "RoundedRect", Badge, {1000.0f, 110.0f});
    Pin(caption, {0.5f, 1.0f}, {0.0f, -330.0f});
    layout.Wide(caption, Spot::Centred(ColumnTop, {ColumnMiddle, -385.0f}, {1000.0f, 110.0f}));
    Label(caption.transform, {}, "Connect the rails from the bottom to the top", 42.0f, White, {0.5f, 0.5f},
          {0.0f, 0.0f}, {1000.0f, 110.0f});
    caption.gameObject.SetActive(false);
    ui.guideCaption = &caption.gameObject;
    Image& finger = Decoration(root, "guideFinger", "Finger", White, {190.0f, 190.0f});
    finger.gameObject.SetActive(false);
    ui.guideFinger = &finger;

    Button& share = IconButton(root, "shareButton", "IconShare", Face, Ink, {0.0f, 0.0f}, {Margin, Margin + 24.0f},
                               CornerButton);
    Bind(share, ui, &UIController::ShareButton);
    layout.Wide(share, Spot::Centred(ColumnBottom, {-Column + Margin + CornerButton * 0.5f, BottomRowY}, Vec2(CornerButton)));
    ui.shareButton = &share.gameObject;

    // These come after the buttons and so lie over them. The level-complete dim takes no presses,
    // which leaves the share button beneath it usable.
    BuildLevelComplete(root, layout, ui);
    BuildConfetti(root, layout, ui);
    BuildAllLevelsDone(ui);
    BuildDevPanel(root, layout, ui);
    // Has to follow the last layout.Wide, so that the spots registered by the panels above are
    // known to it.
    layout.Apply();
    return ui;
}

void BuildRatingPrompt() {
    // The manager sits on an object of its own, apart from the canvas it switches: the canvas
    // alone is turned off at the end, so the manager stays active and can turn it on.
    GameObject& holder = GameObject::Create("RatingManager");
    RatingManager& rating = holder.AddComponent<RatingManager>();

    Canvas& canvas = Widgets::CreateCanvas("ratingPrompt", 10);
    canvas.modal = true;
    canvas.transform.SetParent(&holder.transform);
    rating.canvas = &canvas.gameObject;
    // Takes every press while the prompt is up, swipes included.
    Widgets::CreatePanel(canvas.transform, "ratingBackdrop", {0.0f, 0.0f, 0.0f, 0.62f});

    Image& card = Widgets::CreateImage(canvas.transform, "ratingCard", "RoundedRect", Night, {940.0f, 820.0f});
    Label(card.transform, {}, "ENJOYING RAILSLIDE?", 66.0f, White, {0.5f, 1.0f}, {0.0f, -80.0f}, {860.0f, 100.0f});
    Label(card.transform, {}, "Tap a star to rate the game", 42.0f, Muted, {0.5f, 1.0f}, {0.0f, -190.0f},
          {860.0f, 64.0f});
    // Centres run from -340 to 340 in steps of 170, leaving gaps of 20. Names count from 1 but the
    // list from 0, so "star 1" is starButtons[0]. No press is bound here; the manager gets the
    // objects.
    for (int i = 0; i < 5; ++i) {
        Button& star = Widgets::CreateButton(card.transform, "star " + std::to_string(i + 1), "Star", White,
                                             {150.0f, 150.0f});
        Pin(star, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 170.0f, 20.0f});
        rating.starButtons.push_back(&star.gameObject);
    }
    Button& cancel = CaptionButton(card.transform, "cancelButton", Quiet, {380.0f, 150.0f}, "NOT NOW", 52.0f);
    Pin(cancel, {0.5f, 0.0f}, {-210.0f, 70.0f});
    cancel.onClick.Add(&rating, [&rating] { rating.OnClickCancel(); });
    Button& submit = CaptionButton(card.transform, "submitButton", Go, {380.0f, 150.0f}, "RATE", 56.0f);
    Pin(submit, {0.5f, 0.0f}, {210.0f, 70.0f});
    submit.onClick.Add(&rating, [&rating] { rating.OnClickSubmit(); });
    canvas.gameObject.SetActive(false);
}

}  // namespace railslide::content
