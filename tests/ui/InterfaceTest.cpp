/*
 * Drives the interface through a headless runtime and checks what a player would get: which
 * element takes a press or the keys, where elements land on the screen, and what is drawn in which
 * order and colour. Each test builds its own tree on the fixture's canvas, queues pointer input
 * and steps frames so that the input is dispatched. It then reads click counts, screen rectangles
 * or the draw list. Layout sizes are given in reference pixels while input and screen rectangles
 * are in screen pixels, so most expected numbers carry the canvas scale. The y axis points up in
 * both.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

const Color White(1.0f, 1.0f, 1.0f, 1.0f);

// Notes how often it was pressed and in which frame, so a test can tell a press handled at once
// from one handled later or at the release.
class PressCounter : public Component, public IPointerDownHandler {
public:
    int presses = 0;
    // -1 stands for no press so far.
    int framePressed = -1;
    void OnPointerDown(Vec2) override {
        ++presses;
        framePressed = Time::FrameCount();
    }
};

// The headless screen is 540 x 960, half the reference resolution: one screen pixel is two
// reference pixels.
class InterfaceTest : public ::testing::Test {
protected:
    // Must stay above canvas: members are initialised in declaration order, and the canvas is
    // created with the runtime already in place.
    HeadlessRuntime runtime;
    Canvas& canvas = Widgets::CreateCanvas("interface");

    // Each test keeps its counters as locals and hands them to AddButton by reference.
    struct Clicks {
        int count = 0;
    };

    // The position is in reference pixels from the anchor. The click callback holds a reference to
    // clicks, so the counter must still exist whenever the button can be clicked.
    Button& AddButton(Transform& parent, const std::string& name, Vec2 position, Vec2 size, Clicks& clicks) {
        Button& b = Widgets::CreateButton(parent, name, "RoundedRect", White, size);
        RectTransform::Of(b.gameObject).SetPosition(position);
        b.onClick.Add(&clicks, [&clicks] { ++clicks.count; });
        return b;
    }

    // The result is in screen pixels, so an offset added to it is too: Vec2(50, 0) here equals 100
    // reference pixels.
    static Vec2 Centre(const Component& c) { return RectTransform::Of(c.gameObject).ScreenRect().Center(); }
    // The event is only queued by the input call; the step dispatches it. Press and Release
    // therefore take one frame each, which lets a test look at the state in between.
    void Press(Vec2 at) {
        runtime.input.PressMouse(at);
        runtime.Step();
    }
    void Release(Vec2 at) {
        runtime.input.ReleaseMouse(at);
        runtime.Step();
    }
};

// The counters are not reset between taps, so lower.count is expected to run 0, 1, 2, 2, 3 as
// elements are hidden or put on top.
TEST_F(InterfaceTest, PressGoesToTheTopmostActiveTarget) {
    Clicks lower, upper;
    Button& a = AddButton(canvas.transform, "a", {0, 0}, {300, 300}, lower);
    Button& b = AddButton(canvas.transform, "b", {100, 0}, {300, 300}, upper);
    // Button a is 150 screen pixels wide around x 270, so it reaches to 345. The point at 320 lies
    // inside it and is also the centre of b, which sits 100 reference pixels to the right.
    const Vec2 overlap = Centre(a) + Vec2(50, 0);

    runtime.Tap(overlap);
    EXPECT_EQ(upper.count, 1) << "the later sibling is on top";
    EXPECT_EQ(lower.count, 0);

    b.gameObject.SetActive(false);
    runtime.Tap(overlap);
    EXPECT_EQ(lower.count, 1) << "an inactive element takes nothing";

    // A later canvas covers everything; one with a lower sort order, though made later, does not.
    Canvas& under = Widgets::CreateCanvas("under", -1);
    Widgets::CreatePanel(under.transform, "underPanel", White);
    runtime.Tap(overlap);
    EXPECT_EQ(lower.count, 2);
    Canvas& over = Widgets::CreateCanvas("over", 5);
    Image& cover = Widgets::CreatePanel(over.transform, "cover", Color(0, 0, 0, 0.5f));
    runtime.Tap(overlap);
    EXPECT_EQ(lower.count, 2) << "a raycast target on an upper canvas blocks";
    cover.raycastTarget = false;
    runtime.Tap(overlap);
    EXPECT_EQ(lower.count, 3) << "one that is not a raycast target lets the press through";
}

// The keys go as the presses do: to the top-most modal canvas that shows something, wherever
// on the screen it shows it, then to what lies beneath.
TEST_F(InterfaceTest, KeysGoToTheTopModalCanvasFirstThenBeneath) {
    Clicks clicks;
    Button& game = AddButton(canvas.transform, "game", {0, 0}, {300, 300}, clicks);
    GameObject& world = GameObject::Create("board");
    Canvas& prompt = Widgets::CreateCanvas("prompt", 5);
    prompt.modal = true;
    // A corner card: nothing of it lies at the screen's centre.
    Button& card = AddButton(prompt.transform, "card", {-400, 800}, {200, 200}, clicks);
    // This canvas sorts above the prompt but is not modal, so its cover must not change who gets
    // the keys.
    Canvas& note = Widgets::CreateCanvas("note", 8);
    Widgets::CreatePanel(note.transform, "noteCover", Color(0, 0, 0, 0.5f));
    InterfaceSystem& ui = InterfaceSystem::Current();

    EXPECT_FALSE(ui.KeysReach(game.gameObject)) << "the modal card above has them";
    EXPECT_FALSE(ui.KeysReach(world)) << "the world lies under every canvas";
    EXPECT_TRUE(ui.KeysReach(card.gameObject)) << "a canvas above that is no modal takes none";
    Canvas& over = Widgets::CreateCanvas("over", 9);
    over.modal = true;
    Image& overCover = Widgets::CreatePanel(over.transform, "overCover", Color(0, 0, 0, 0.5f));
    EXPECT_FALSE(ui.KeysReach(card.gameObject)) << "a modal above the card has them first";
    // The canvas stays modal and its panel stays active; losing its only raycast target is enough
    // to make it give up the keys.
    overCover.raycastTarget = false;
    EXPECT_TRUE(ui.KeysReach(card.gameObject)) << "one that shows nothing to press takes none";

    // Now both modal canvases have nothing to press, one because its card is inactive and the
    // other because its cover is no raycast target, so the keys fall through to the game and the
    // world.
    card.gameObject.SetActive(false);
    EXPECT_TRUE(ui.KeysReach(game.gameObject)) << "a modal canvas with nothing shown takes none";
    EXPECT_TRUE(ui.KeysReach(world));
}

// A button remembers the press and clicks only if the release also lands on it. The first three
// pairs each break one half of that rule and must leave both counters at zero.
TEST_F(InterfaceTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Clicks first, second;
    Button& a = AddButton(canvas.transform, "a", {-300, 0}, {200, 200}, first);
    Button& b = AddButton(canvas.transform, "b", {300, 0}, {200, 200}, second);
    // 300 screen pixels above the centre of a, which is itself only 100 screen pixels high, so no
    // element lies there.
    const Vec2 nowhere = Centre(a) + Vec2(0, 300);

    Press(Centre(a));
    EXPECT_TRUE(a.IsPressed());
    Release(Centre(b));
    Press(Centre(a));
    Release(nowhere);
    Press(nowhere);
    Release(Centre(a));
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 0);
    // The releases elsewhere must have cleared the held state, or the button would stay pressed.
    EXPECT_FALSE(a.IsPressed());

    Press(Centre(a));
    EXPECT_EQ(first.count, 0) << "the click comes with the release";
    Release(Centre(a));
    EXPECT_EQ(first.count, 1);

    // A touch works the same way.
    runtime.Tap(Centre(b), HeadlessRuntime::Pointer::Touch);
    EXPECT_EQ(second.count, 1);
}

// Both buttons share a centre, and the larger one lies beneath. A press that slipped through the
// blocked top button would show up in the count of the lower one.
TEST_F(InterfaceTest, NonInteractableAndDisabledButtonsDoNotClick) {
    Clicks below, clicks;
    AddButton(canvas.transform, "below", {0, 0}, {400, 400}, below);
    Button& b = AddButton(canvas.transform, "b", {0, 0}, {200, 200}, clicks);
    const Vec2 at = Centre(b);

    // The two ways to switch a button off are tried one at a time; interactable is restored first
    // so that the second tap tests enabled alone.
    b.interactable = false;
    runtime.Tap(at);
    b.interactable = true;
    b.enabled = false;
    runtime.Tap(at);
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(below.count, 0) << "the press stops on the top button's image either way";

    // Made non-interactable between press and release: no click.
    b.enabled = true;
    // The press is accepted here, so this checks that the button's state is looked at again when
    // the pointer is released.
    Press(at);
    b.interactable = false;
    Release(at);
    EXPECT_EQ(clicks.count, 0);
}

// The icon and the number both lie over the button's centre and have no press handling of their
// own here. Whichever child is hit, the press has to climb to the parent that carries the button.
TEST_F(InterfaceTest, PressOnAChildReachesTheButtonAboveIt) {
    Clicks clicks;
    Button& b = AddButton(canvas.transform, "levelButton", {0, 0}, {300, 300}, clicks);
    Image& icon = Widgets::CreateImage(b.transform, "lock", "Lock", White, {100, 100});
    Widgets::CreateText(b.transform, "number", "7", 80);
    runtime.Tap(Centre(icon));
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(InterfaceTest, CanvasGroupsFadeAndLockTheirBranch) {
    Clicks below, above;
    AddButton(canvas.transform, "below", {0, 0}, {400, 400}, below);
    GameObject& page = Widgets::CreatePanel(canvas.transform, "page", Color(0, 0, 0, 0)).gameObject;
    // Without this the page's own image would take the press even though its colour is fully
    // transparent, and the case that lets presses through to the lower button would fail.
    page.GetComponent<Image>()->raycastTarget = false;
    CanvasGroup& outer = page.AddComponent<CanvasGroup>();
    GameObject& inner = GameObject::Create("inner", &page.transform);
    RectTransform::Of(inner).Stretch();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    Button& b = AddButton(inner.transform, "above", {0, 0}, {200, 200}, above);
    const Vec2 at = Centre(b);

    outer.alpha = 0.5f;
    innerGroup.alpha = 0.5f;
    const auto& items = InterfaceSystem::Current().BuildDrawList();
    ASSERT_FALSE(items.empty());
    // The upper button is the last thing drawn. Its white image has alpha 1, and the two groups
    // make it 1 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(items.back().colour.a, 0.25f) << "alphas multiply down the hierarchy";

    // Settings for the outer group, and the clicks expected on each button from one tap at their
    // shared centre. At most one button may get the tap.
    struct Case {
        float alpha;
        bool interactable;
        bool blocks;
        int belowClicks;
        int aboveClicks;
    };
    const Case cases[] = {
        {1.0f, true, true, 0, 1},
        {1.0f, true, false, 1, 0},   // presses pass through the group
        {0.0f, true, true, 1, 0},    // faded out: gone for the player
        {1.0f, false, true, 0, 0},   // takes the press and ignores it
    };
    for (const Case& c : cases) {
        // Counters and the inner group's alpha are reset for each case, so the result depends on
        // the outer group alone.
        below.count = above.count = 0;
        outer.alpha = c.alpha;
        innerGroup.alpha = 1.0f;
        outer.interactable = c.interactable;
        outer.blocksRaycasts = c.blocks;
        runtime.Tap(at);
        EXPECT_EQ(below.count, c.belowClicks) << c.alpha << c.interactable << c.blocks;
        EXPECT_EQ(above.count, c.aboveClicks) << c.alpha << c.interactable << c.blocks;
    }

    // Non-interactable shows the disabled tint.
    const auto& locked = InterfaceSystem::Current().BuildDrawList();
    // The last case left the outer group non-interactable with alpha 1. The button's own
    // interactable flag is untouched, so the tint can only come from the group, and no fade alters
    // it.
    EXPECT_EQ(locked.back().colour, b.disabledColour);
}

TEST_F(InterfaceTest, AlphaTweenFadesAGroupOut) {
    Clicks clicks;
    GameObject& page = GameObject::Create("page", &canvas.transform);
    RectTransform::Of(page).Stretch();
    CanvasGroup& group = page.AddComponent<CanvasGroup>();
    Button& b = AddButton(page.transform, "b", {0, 0}, {200, 200}, clicks);
    bool done = false;
    Tweens::Alpha(group, 0.0f, 0.3f).OnComplete([&done] { done = true; });
    // Eighteen steps cover the 0.3 seconds at 60 steps a second, so the fade must have ended and
    // called back by now.
    runtime.Step(18);
    EXPECT_TRUE(done);
    // An exact comparison: the tween has to land on its target, not merely close to it, since the
    // checks below rely on the group being fully faded.
    EXPECT_EQ(group.alpha, 0.0f);
    // The page has no image of its own, so with its button faded out nothing on the canvas is left
    // to draw.
    EXPECT_TRUE(InterfaceSystem::Current().BuildDrawList().empty());
    runtime.Tap(Centre(b));
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(InterfaceTest, PointerDownHandlerHearsThePressItself) {
    GameObject& overlay = Widgets::CreatePanel(canvas.transform, "menuPanel", Color(0, 0, 0, 0.3f)).gameObject;
    PressCounter& counter = overlay.AddComponent<PressCounter>();
    // The middle of the 540 x 960 screen, which the panel covers.
    runtime.input.PressMouse({270, 480});
    runtime.Step();
    EXPECT_EQ(counter.presses, 1);
    // The frame count still has the value the handler saw, so the press was delivered within the
    // same step that took the input.
    EXPECT_EQ(counter.framePressed, Time::FrameCount());
    runtime.input.ReleaseMouse({270, 480});
    runtime.Step();
    // The release must not count as a second press.
    EXPECT_EQ(counter.presses, 1);

    overlay.SetActive(false);
    runtime.Tap({270, 480});
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(InterfaceTest, GridLaysOutActiveChildrenInRows) {
    GameObject& container = GameObject::Create("levelsContainer", &canvas.transform);
    // The anchor also serves as the pivot: with {0.5, 1} the position gives the middle of the top
    // edge, so the -200 below puts the container's top 200 reference pixels under the canvas top.
    RectTransform& rect = RectTransform::Of(container).SetAnchor({0.5f, 1.0f}).SetSize({800, 1200});
    rect.SetPosition({0, -200});
    GridLayoutGroup& grid = container.AddComponent<GridLayoutGroup>();
    grid.spacing = {20, 30};
    grid.constraintCount = 4;
    // A quarter of the width less one gap: 800 * 0.25 - 20 = 180. Four cells and three gaps then
    // take 780 of the 800.
    const float side = rect.GetRect().width * 0.25f - grid.spacing.x;
    EXPECT_FLOAT_EQ(side, 180.0f);
    grid.cellSize = {side, side};

    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        GameObject& cell = GameObject::Create("level " + std::to_string(i + 1), &container.transform);
        cells.push_back(&RectTransform::Of(cell));
    }
    // The second cell is switched off to show that it leaves no hole; the cells after it move up
    // one place.
    cells[1]->gameObject.SetActive(false);
    // Called for its effect, with the result dropped: the grid has to place its cells before their
    // rectangles are read.
    InterfaceSystem::Current().BuildDrawList();

    // The container's top-left corner in reference pixels: centred, 200 below the top.
    const Vec2 topLeft(540 - 400, 1920 - 200);
    // Turns screen pixels back into reference pixels; the factor 2 holds only for the fixture's
    // half-size screen.
    auto referenceRect = [](const RectTransform* r) {
        const Rect s = r->ScreenRect();
        return Rect{s.x * 2, s.y * 2, s.width * 2, s.height * 2};
    };
    struct Expect {
        int cell;
        int column;
        int row;
    };
    // With cell 1 skipped, cells 0, 2, 3 and 4 fill the first row, so cell 4 is in column 3 and
    // cell 5 starts the next row.
    for (const Expect e : {Expect{0, 0, 0}, Expect{2, 1, 0}, Expect{4, 3, 0}, Expect{5, 0, 1}, Expect{6, 1, 1}}) {
        const Rect r = referenceRect(cells[static_cast<std::size_t>(e.cell)]);
        // Columns are 180 + 20 = 200 apart and rows 180 + 30 = 210.
        EXPECT_FLOAT_EQ(r.x, topLeft.x + static_cast<float>(e.column) * 200.0f) << e.cell;
        // Compares top edges, as y points up and rows run downwards: row 1 has its top at 1720 -
        // 210 = 1510.
        EXPECT_FLOAT_EQ(r.y + r.height, topLeft.y - static_cast<float>(e.row) * 210.0f) << e.cell;
        EXPECT_FLOAT_EQ(r.width, 180.0f);
        EXPECT_FLOAT_EQ(r.height, 180.0f);
    }
}

// One button pinned to the top right corner is measured and tapped under many screen shapes. Its
// right and top margins, 20 and 40 reference pixels, show a wrong scale as well as a wrong anchor.
TEST_F(InterfaceTest, CanvasScalesToTheScreen) {
    Clicks clicks;
    Button& corner = AddButton(canvas.transform, "corner", {-20, -40}, {200, 100}, clicks);
    RectTransform::Of(corner.gameObject).SetAnchor({1, 1});
    RectTransform& rect = RectTransform::Of(corner.gameObject);

    using Mode = Canvas::ScreenMatchMode;
    struct Case {
        int width, height;
        Mode mode;
        // Used when matching width or height: 0 takes the scale from the width, 1 from the height.
        float match;
        // 0: the portrait reference on every shape.
        float wideAspect;
        float scale;
        Rect screen;
    };
    // The corner button's rectangle for a screen w by h at scale s. For 1920 x 1080 at 0.9 its
    // left edge is 1920 - 18 - 180 = 1722 and its bottom edge is 1080 - 36 - 90 = 954.
    const auto cornerAt = [](float w, float h, float s) { return Rect{w - 20 * s - 200 * s, h - 40 * s - 100 * s, 200 * s, 100 * s}; };
    const Case cases[] = {
        {540, 960, Mode::MatchWidthOrHeight, 0.0f, 0.0f, 0.5f, {540 - 10 - 100, 960 - 20 - 50, 100, 50}},
        // A taller phone keeps the width: the button stays at the top corner, same size.
        {1080, 2400, Mode::MatchWidthOrHeight, 0.0f, 0.0f, 1.0f, {1080 - 20 - 200, 2400 - 40 - 100, 200, 100}},
        // Matching the height on a wide screen.
        {1440, 960, Mode::MatchWidthOrHeight, 1.0f, 0.0f, 0.5f, {1440 - 10 - 100, 960 - 20 - 50, 100, 50}},
        // Expanding follows whichever side is short: the width of a tall phone, the height of
        // a landscape window.
        {1080, 2400, Mode::Expand, 0.0f, 0.0f, 1.0f, {1080 - 20 - 200, 2400 - 40 - 100, 200, 100}},
        {1920, 1080, Mode::Expand, 0.0f, 0.0f, 0.5625f, {1920 - 11.25f - 112.5f, 1080 - 22.5f - 56.25f, 112.5f, 56.25f}},
        {1280, 400, Mode::Expand, 0.0f, 0.0f, 400.0f / 1920.0f, cornerAt(1280, 400, 400.0f / 1920.0f)},
        // With the wide reference (1920 x 1200), from one and a half times as wide as high: a
        // phone on its side keeps its buttons a finger's size, a shape just short of it and any
        // upright one stay portrait. Expanding, the wide canvas is never narrower than 1920.
        {1280, 400, Mode::Expand, 0.0f, 1.5f, 400.0f / 1200.0f, cornerAt(1280, 400, 400.0f / 1200.0f)},
        {1920, 1080, Mode::Expand, 0.0f, 1.5f, 0.9f, cornerAt(1920, 1080, 0.9f)},
        {1920, 1280, Mode::Expand, 0.0f, 1.5f, 1.0f, cornerAt(1920, 1280, 1.0f)},
        {1440, 960, Mode::MatchWidthOrHeight, 1.0f, 1.5f, 0.8f, cornerAt(1440, 960, 0.8f)},
        {1439, 960, Mode::Expand, 0.0f, 1.5f, 0.5f, cornerAt(1439, 960, 0.5f)},
        {1080, 2400, Mode::Expand, 0.0f, 1.5f, 1.0f, cornerAt(1080, 2400, 1.0f)},
    };
    for (const Case& c : cases) {
        // The screen and the canvas settings change with no step before the checks, so the scale
        // and the rectangles must follow the current values at once.
        runtime.screen.width = c.width;
        runtime.screen.height = c.height;
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        canvas.wideAspect = c.wideAspect;
        // The same test as an aspect of 1.5, in whole numbers. 1440 x 960 gives 2880 >= 2880 and
        // counts as wide, while 1439 x 960 gives 2878 and stays portrait.
        EXPECT_EQ(canvas.SideBySide(), c.wideAspect > 0.0f && c.width * 2 >= c.height * 3) << c.width;
        // Expanding takes the smaller of the two ratios. For 1280 x 400 on the wide reference,
        // 1280 / 1920 is about 0.67 and 400 / 1200 about 0.33, so the height decides.
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.width;
        const Rect r = rect.ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 0.01f) << c.width;
        EXPECT_NEAR(r.y, c.screen.y, 0.01f) << c.width;
        EXPECT_NEAR(r.width, c.screen.width, 0.01f) << c.width;
        EXPECT_NEAR(r.height, c.screen.height, 0.01f) << c.width;
        // Taps where the rectangle says the button is, so presses have to use the same scale as
        // the layout. The final count expects one click from each case.
        runtime.Tap(r.Center());
    }
    EXPECT_EQ(clicks.count, static_cast<int>(std::size(cases)));
}

TEST_F(InterfaceTest, ElementsAreFoundByNameOnlyWhileActive) {
    Clicks clicks;
    GameObject& panel = Widgets::CreatePanel(canvas.transform, "menuPanel", White).gameObject;
    Button& play = AddButton(panel.transform, "playButton", {0, -400}, {400, 200}, clicks);
    Widgets::CreateText(play.transform, {}, "PLAY", 80);
    Widgets::CreateText(canvas.transform, "levelText1", "LEVEL 1", 80);
    GameObject& hidden = Widgets::CreatePanel(canvas.transform, "storePanel", White).gameObject;
    hidden.SetActive(false);
    // A plain object that is never given a RectTransform here. Being a child of the canvas does
    // not make it an element, so lookups by name must miss it.
    GameObject::Create("notAnElement", &canvas.transform);

    InterfaceSystem& ui = InterfaceSystem::Current();
    Vec2 centre;
    ASSERT_TRUE(ui.FindElementCentre("playButton", centre));
    EXPECT_FLOAT_EQ(centre.x, 270.0f);
    // The button sits 400 reference pixels below the middle, so 480 - 400 * 0.5 = 280.
    EXPECT_FLOAT_EQ(centre.y, 280.0f);
    runtime.Tap(centre);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(ui.FindElementCentre("storePanel", centre));
    EXPECT_FALSE(ui.FindElementCentre("notAnElement", centre));
    EXPECT_EQ(ui.FindElement("levelText1"), &canvas.transform.Find("levelText1")->GetGameObject());

    std::vector<std::string> names;
    ui.ActiveElementNames(names);
    // A parent comes before its children, and siblings follow in the order they were made. The
    // inactive store panel and the plain object are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"interface", "menuPanel", "playButton", "levelText1"}));
    panel.SetActive(false);
    // The button itself was never switched off, so the lookup has to take its parents into
    // account.
    EXPECT_FALSE(ui.FindElementCentre("playButton", centre)) << "inactive through its parent";
}

TEST_F(InterfaceTest, DrawListIsInDrawOrderWithFinalColours) {
    Clicks clicks;
    Widgets::CreatePanel(canvas.transform, "back", Color(0.2f, 0.4f, 0.6f, 1.0f), "RoundedRect");
    Button& b = Widgets::CreateButton(canvas.transform, "b", "Circle", White, {200, 200}, "GO", 60.0f);
    b.onClick.Add(&clicks, [&clicks] { ++clicks.count; });
    Canvas& overlay = Widgets::CreateCanvas("overlay", 10);
    Image& star = Widgets::CreateImage(overlay.transform, "star", "Star", Color(1, 1, 0, 1), {100, 100});
    RectTransform::Of(star.gameObject).SetAnchor({0, 0});
    // Made last but with the lowest sort order, so its caption must come first in the draw list.
    Canvas& below = Widgets::CreateCanvas("below", -5);
    Widgets::CreateText(below.transform, "caption", "LEVEL 3", 100);

    InterfaceSystem& ui = InterfaceSystem::Current();
    // Reduces the draw list to one word per item, the text or the sprite name, so order and
    // presence can be compared in one go. The list is built anew on each call.
    auto kinds = [&ui] {
        std::vector<std::string> out;
        for (const InterfaceDrawItem& item : ui.BuildDrawList()) {
            out.emplace_back(item.kind == InterfaceDrawItem::Kind::Text ? item.text : item.sprite);
        }
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"LEVEL 3", "RoundedRect", "Circle", "GO", "Star"}));

    // Copied out, so the checks below do not depend on the list that later calls build.
    const InterfaceDrawItem caption = ui.BuildDrawList().front();
    // A text size of 100 reference pixels at the canvas scale of 0.5.
    EXPECT_FLOAT_EQ(caption.pixelHeight, 50.0f);
    EXPECT_EQ(caption.TextAnchorPoint(), Vec2(270.0f, 480.0f));

    runtime.input.PressMouse(Centre(b));
    runtime.Step();
    // Index 2 is the "Circle" image of the button, after the caption and the back panel.
    EXPECT_EQ(ui.BuildDrawList()[2].colour, b.pressedColour) << "held down, the button shows its pressed tint";
    runtime.input.ReleaseMouse(Centre(b));
    runtime.Step();
    EXPECT_EQ(ui.BuildDrawList()[2].colour, White);

    // A squashed element is not drawn and takes no press.
    b.transform.SetLocalScale(Vec3(1, 0, 1));
    // Only y is scaled to zero, yet the button's image and its "GO" label both vanish: one flat
    // axis is enough, and it counts for the children too.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"LEVEL 3", "RoundedRect", "Star"}));
    runtime.Tap(Centre(b));
    // The one click is from the press and release above; the tap on the flattened button adds
    // none.
    EXPECT_EQ(clicks.count, 1);
}

// The star's 200 reference pixels become 100 on screen and 50 after its own scale. The glow goes
// from 100 to 50 to 25, and its offset shrinks alike, 50 * 0.5 * 0.5 = 12.5, while the star's
// centre stays put.
TEST_F(InterfaceTest, ScaleOfAParentScalesItsChildrenAboutItsPivot) {
    GameObject& star = Widgets::CreateImage(canvas.transform, "star 1", "Star", White, {200, 200}).gameObject;
    GameObject& glow = Widgets::CreateImage(star.transform, "glow", "Circle", White, {100, 100}).gameObject;
    RectTransform::Of(glow).SetPosition({50, 0});
    star.transform.SetLocalScale(Vec3(0.5f, 0.5f, 1));
    const Rect s = RectTransform::Of(star).ScreenRect();
    const Rect g = RectTransform::Of(glow).ScreenRect();
    EXPECT_FLOAT_EQ(s.width, 50.0f);
    EXPECT_EQ(s.Center(), Vec2(270.0f, 480.0f));
    EXPECT_FLOAT_EQ(g.width, 25.0f);
    EXPECT_EQ(g.Center(), Vec2(270.0f + 12.5f, 480.0f));
}

}  // namespace

namespace {

// Each reason a press at an element's centre would not reach it, told as a tap by name.
TEST_F(InterfaceTest, ATapByNameIsCheckedAsAPressWouldBe) {
    using Verdict = InterfaceSystem::TapVerdict;
    Clicks clicks;
    InterfaceSystem& ui = InterfaceSystem::Current();
    // A container with a footer of its own over the lower part, like a scrolling list.
    GameObject& page = Widgets::CreatePanel(canvas.transform, "page", White).gameObject;
    Button& inside = AddButton(page.transform, "inside", {0, 0}, {200, 200}, clicks);
    // The footer made next is 400 high at the same centre, so it hides this button completely.
    // Both are children of the page, which is why the verdict is clipped by the page and not
    // covered.
    Button& underFooter = AddButton(page.transform, "underFooter", {0, -800}, {200, 200}, clicks);
    Image& footer = Widgets::CreateImage(page.transform, {}, {}, White, Vec2(1080.0f, 400.0f));
    RectTransform::Of(footer.gameObject).SetPosition({0, -800});
    // The canvas reaches 960 reference pixels below its middle, so a centre at -2000 is well off
    // the screen.
    Button& below = AddButton(page.transform, "offScreen", {0, -2000}, {200, 200}, clicks);
    Button& locked = AddButton(page.transform, "locked", {300, 0}, {200, 200}, clicks);
    locked.enabled = false;
    Button& flat = AddButton(page.transform, "flat", {-300, 0}, {200, 200}, clicks);
    flat.transform.SetLocalScale(Vec3(0.0f));

    // A faded layer with a button beneath a covering one.
    GameObject& faded = GameObject::Create("faded", &canvas.transform);
    RectTransform::Of(faded).Stretch();
    CanvasGroup& fade = faded.AddComponent<CanvasGroup>();
    fade.alpha = 0.0f;
    // The layer is fully faded, so a press here goes on to the page beneath, and the verdict names
    // the page as the one that gets it.
    AddButton(faded.transform, "ghost", {0, 400}, {200, 200}, clicks);
    // Spans 150 reference pixels each way from the middle. That covers "inside" but stays clear of
    // "locked", "flat" and "ghost", so each of those keeps its own reason.
    AddButton(canvas.transform, "cover", {0, 0}, {300, 300}, clicks);

    const struct {
        const char* name;
        Verdict verdict;
        const char* other;
    } cases[] = {
        {"inside", Verdict::Covered, "cover"},  {"underFooter", Verdict::Clipped, "page"},
        {"offScreen", Verdict::OffScreen, ""},  {"locked", Verdict::Disabled, ""},
        {"flat", Verdict::Hidden, ""},          {"ghost", Verdict::Transparent, "page"},
        {"cover", Verdict::Reaches, ""},        {"nothing", Verdict::Missing, ""},
    };
    for (const auto& c : cases) {
        const InterfaceSystem::TapCheck check = ui.CheckTap(c.name);
        // On a mismatch the explanation of the verdict is printed, which says what was found in
        // the way.
        EXPECT_EQ(check.verdict, c.verdict) << c.name << ": " << InterfaceSystem::Explain(c.name, check);
        EXPECT_EQ(check.other, c.other) << c.name;
    }
    EXPECT_EQ(InterfaceSystem::Explain("underFooter", ui.CheckTap("underFooter")), "'underFooter' is clipped by 'page'");

    // A group that takes no input, and an overlay that holds input back.
    fade.alpha = 1.0f;
    // The alpha is back at 1 first, so the ghost button is no longer transparent and the locked
    // group is the only reason left.
    fade.interactable = false;
    EXPECT_EQ(ui.CheckTap("ghost").verdict, Verdict::NoInputYet);
    Canvas& overlay = Widgets::CreateCanvas("overlay", 100);
    // "cover" could be reached a moment ago. Now the canvas above it holds input back, and the
    // verdict is the same as for a locked group, not covered.
    overlay.holdsInput = true;
    Widgets::CreatePanel(overlay.transform, {}, White);
    EXPECT_EQ(ui.CheckTap("cover").verdict, Verdict::NoInputYet);
    (void)inside;
    (void)underFooter;
    (void)below;
}

}  // namespace
