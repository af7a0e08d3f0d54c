/*
 * Builds the whole menu out of scene objects in code and hands pointers to them to the controllers
 * that run it. BuildMenuScene drives the work: catalogue and store first, then the menu
 * controller, the turning carts, the main page, the level page and the panels over them. Elements
 * are placed for a portrait page first, and those that move on a wide screen also register a
 * second spot or a callback with their canvas's ShapeLayout. Apply therefore comes last on each
 * canvas, after the registrations. Click listeners capture the controllers by reference, so a
 * controller has to exist before the buttons that call it.
 */
#include "content/MenuScene.h"

#include <string>
#include <vector>

#include "content/GameTemplates.h"
#include "content/Palette.h"
#include "content/ShapeLayout.h"
#include "content/PreviewFraming.h"
#include "content/Skins.h"
#include "content/Turntable.h"
#include "flow/SceneNames.h"
#include "grid/LevelsDatabase.h"
#include "menu/DailyMenu.h"
#include "menu/Initialiser.h"
#include "menu/LevelsScroll.h"
#include "menu/MenuController.h"
#include "menu/PlayCloudDataManager.h"
#include "menu/SettingsPanel.h"
#include "menu/StoreItemUI.h"
#include "menu/StoreUIController.h"
#include "menu/UILevelButton.h"
#include "platform/audio/AudioService.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "player/SkinCatalogue.h"

namespace railslide::content {

using namespace platform;

namespace {

// One palette for the whole menu: a clear sky behind the cart, deep navy pages, warm buttons.
constexpr Color Sky{0.42f, 0.74f, 0.90f, 1.0f};
constexpr Color Navy{0.13f, 0.18f, 0.30f, 1.0f};
constexpr Color NavyLight{0.21f, 0.28f, 0.44f, 1.0f};
constexpr Color White = CaptionWhite;
constexpr Color Ink = MenuInk;
constexpr Color Shadow{0.0f, 0.0f, 0.0f, 0.22f};
constexpr Color Dim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color Green = ButtonGreen;
constexpr Color Orange = ButtonOrange;
constexpr Color Gold = ButtonGold;
constexpr Color Slate = ButtonSlate;

// The store canvas sits over the menu's pages; the scene fade stays above both.
constexpr int StoreSortOrder = 10;

// Four columns of square cells; the menu works out the side from the width.
constexpr float LevelsContainerWidth = 880.0f;
constexpr float LevelsSpacing = 30.0f;
// The header and footer heights are also what the viewport subtracts from the page, so the
// scrolling area follows when either one changes.
constexpr float LevelsHeaderHeight = 320.0f;
constexpr float LevelsFooterHeight = 300.0f;

// The main page, from the canvas's top and bottom; the turning cart keeps to the band between
// the tagline and the play button.
constexpr float TitleFromTop = 330.0f;
constexpr float TaglineFromTop = 590.0f;
constexpr float TaglineHeight = 70.0f;
constexpr float PlayFromBottom = 620.0f;
constexpr Vec2 PlaySize{640.0f, 210.0f};
// Clear space kept above and below the turning cart. In portrait the band starts 590 + 70 + 30 =
// 690 under the top and ends 620 + 105 + 30 = 755 over the bottom; the play button adds only half
// its height because its position is its centre.
constexpr float PreviewAir = 30.0f;

// A short wide screen (1200 reference pixels high) has the title, the tagline and the turning
// cart on the left and the buttons in a column of the portrait width on the right.
constexpr float Column = 1080.0f;
// One offset serves two anchors. From the right edge, -540 is the middle of the button column;
// from the canvas's middle, it is the middle of what remains on the left. On a canvas 2600 wide
// the left part is 1520, its middle at 760, which is 1300 - 540.
constexpr float ColumnMiddle = -Column * 0.5f;
constexpr float WideTitleFromTop = 120.0f;
constexpr float WideTaglineFromTop = 370.0f;
constexpr float WidePreviewBottom = 60.0f;
// Eight columns of the same cells on the level page, under a lower header and over a lower
// footer.
constexpr int WideLevelsColumns = 8;
constexpr float WideLevelsHeaderHeight = 230.0f;
constexpr float WideLevelsFooterHeight = 220.0f;

// Where an element built on the portrait page goes on a wide one, and the layout that moves it.
struct WideAt {
    // Null means the element keeps its portrait place on a wide screen too; the builders test this
    // before they use the other two fields.
    ShapeLayout* layout = nullptr;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
};

// Puts the component's rectangle at a single anchor point and returns it, so that a caller can go
// on to set the pivot in the same statement.
RectTransform& Place(Component& c, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = RectTransform::Of(c.gameObject);
    rect.SetAnchor(anchor).SetPosition(position).SetSize(size);
    return rect;
}

// Centre pivot on an anchor point, so a scale tween squashes about the middle.
RectTransform& PlaceCentred(Component& c, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = Place(c, anchor, position, size);
    // Set after Place so that the centre is what counts: the play button, 210 high at 620 from the
    // bottom, covers 515 to 725.
    rect.pivot = Vec2(0.5f, 0.5f);
    return rect;
}

// Makes a text and places its box. The object gets an empty name, so callers that want one set it
// on the gameObject afterwards, as the tagline does.
Text& Label(Transform& parent, std::string text, float size, Color colour, Vec2 anchor, Vec2 position, Vec2 box) {
    Text& label = Widgets::CreateText(parent, {}, std::move(text), size, colour);
    Place(label, anchor, position, box);
    return label;
}

// A title with a soft drop shadow under it.
void Title(Transform& parent, const std::string& text, float size, Vec2 anchor, Vec2 position, WideAt wide = {}) {
    // The box grows with the type: size 170 gets a height of 238, size 110 gets 154.
    const Vec2 box(1000.0f, size * 1.4f);
    const Vec2 drop(0.0f, -8.0f);
    // The shadow is created before the title, so the title, the later sibling, draws over it.
    Text& shadow = Label(parent, text, size, Shadow, anchor, position + drop, box);
    Text& title = Label(parent, text, size, White, anchor, position, box);
    if (!wide.layout) return;
    // Both texts move, with the same drop, or the shadow would stay behind at its portrait place.
    wide.layout->Wide(shadow, Spot::Pinned(wide.anchor, wide.position + drop, box));
    wide.layout->Wide(title, Spot::Pinned(wide.anchor, wide.position, box));
}

// Makes a round button out of a shadow disc, a white face and an icon at 55% of the diameter,
// 104.5 for a button of 190. The shadow is a sibling of the button and not its child, so that it
// can lie beneath the face; hiding or moving the returned button alone leaves the shadow where it
// was.
Button& IconButton(Transform& parent, std::string name, const char* icon, Color iconColour, Vec2 anchor,
                   Vec2 position, float diameter, WideAt wide = {}) {
    const Vec2 drop(0.0f, -10.0f);
    Image& shadow = Widgets::CreateImage(parent, {}, "Circle", Shadow, Vec2(diameter));
    PlaceCentred(shadow, anchor, position + drop, Vec2(diameter));
    // The shadow sticks out 10 below the face and must not take taps meant for what lies there.
    shadow.raycastTarget = false;
    Button& button = Widgets::CreateButton(parent, std::move(name), "Circle", White, Vec2(diameter));
    PlaceCentred(button, anchor, position, Vec2(diameter));
    if (wide.layout) {
        wide.layout->Wide(shadow, Spot::Centred(wide.anchor, wide.position + drop, Vec2(diameter)));
        wide.layout->Wide(button, Spot::Centred(wide.anchor, wide.position, Vec2(diameter)));
    }
    // The icon lies over the face, so it lets the pointer through to the button.
    Widgets::CreateImage(button.transform, {}, icon, iconColour, Vec2(diameter * 0.55f)).raycastTarget = false;
    return button;
}

// The wide, captioned counterpart of IconButton, with the shadow again a separate sibling under
// the same parent. The size is the same in both layouts; only the anchor and position change.
Button& PillButton(Transform& parent, std::string name, Color colour, Vec2 anchor, Vec2 position, Vec2 size,
                   std::string caption, float captionSize, WideAt wide = {}) {
    const Vec2 drop(0.0f, -12.0f);
    Image& shadow = Widgets::CreateImage(parent, {}, "RoundedRect", Shadow, size);
    PlaceCentred(shadow, anchor, position + drop, size);
    shadow.raycastTarget = false;
    Button& button = Widgets::CreateButton(parent, std::move(name), "RoundedRect", colour, size, std::move(caption),
                                           captionSize);
    PlaceCentred(button, anchor, position, size);
    if (wide.layout) {
        wide.layout->Wide(shadow, Spot::Centred(wide.anchor, wide.position + drop, size));
        wide.layout->Wide(button, Spot::Centred(wide.anchor, wide.position, size));
    }
    return button;
}

// Describes one tile of the level grid. The work is in the function given to the template, which
// builds the parts under the root it receives and links them to the UILevelButton on that root.
// Its listener captures that same component, so it belongs to the tile being built and to no
// other.
Template LevelButtonTemplate() {
    return Template("LevelButton", [](GameObject& root) {
        Image& face = root.AddComponent<Image>();
        face.sprite = "RoundedRect";
        face.colour = Gold;
        RectTransform::Of(root);
        Button& button = root.AddComponent<Button>();
        // The scroll locks the grid during a drag; the faces must not flash grey meanwhile.
        button.disabledColour = button.normalColour;
        UILevelButton& level = root.AddComponent<UILevelButton>();
        level.backgroundImage = &face;
        level.numberText = &Widgets::CreateText(root.transform, "numberText", "", 84.0f, Ink);
        // A finished level's best count along the bottom edge, clear of the number.
        Text& best = Widgets::CreateText(root.transform, "bestText", "", 28.0f, Ink);
        Place(best, Vec2(0.5f, 0.0f), Vec2(0.0f, 14.0f), Vec2(180.0f, 36.0f));
        // The best count and the badge both start hidden, and nothing in this builder shows them.
        // The level button holds pointers to them for that.
        best.gameObject.SetActive(false);
        level.bestText = &best;
        // Finished in the fewest swipes: a gold star on a dark disc over the top right corner.
        Image& badge = Widgets::CreateImage(root.transform, "perfectBadge", "Circle", Ink, Vec2(70.0f));
        // Centred 14 in from the corner with a radius of 35, so the disc overhangs the tile by 21
        // at the top and at the right.
        PlaceCentred(badge, Vec2(1.0f, 1.0f), Vec2(-14.0f, -14.0f), Vec2(70.0f));
        badge.raycastTarget = false;
        Widgets::CreateImage(badge.transform, {}, "Star", Gold, Vec2(48.0f)).raycastTarget = false;
        badge.gameObject.SetActive(false);
        // The object is kept rather than the image, so switching it takes the star along with the
        // disc.
        level.perfectBadge = &badge.gameObject;
        level.unlockedSprite = "RoundedRect";
        level.lockedSprite = "LockedTile";
        level.unlockedColor = Gold;
        level.lockedColor = Slate;
        level.openedClickSound = AudioService::Instance().buttonClip;
        button.onClick.Add(&level, [&level] { level.ButtonClick(); });
    });
}

// Describes one row of the store: an icon on a plate, the name, and a pill that shows the state.
// The pill is only an image; the Button component sits on the card itself.
Template StoreItemTemplate() {
    return Template("StoreItem", [](GameObject& root) {
        Image& card = root.AddComponent<Image>();
        card.sprite = "RoundedRect";
        card.colour = White;
        // The same 920 by 210 as the cell size of the store's grid. The places inside are measured
        // against this width, so change the two together.
        RectTransform::Of(root).SetSize(Vec2(920.0f, 210.0f));
        StoreItemUI& item = root.AddComponent<StoreItemUI>();
        item.purchasedButtonColor = ButtonBlue;
        item.selectedButtonColor = ButtonGold;
        item.notPurchasedButtonColor = ButtonGrey;
        item.captionColor = CaptionWhite;
        item.activeCaptionColor = MenuInk;

        Image& plate = Widgets::CreateImage(root.transform, {}, "Circle", Color(0.92f, 0.94f, 0.97f, 1.0f), Vec2(170.0f));
        // With the pivot on the left edge, x is where the plate starts. Across the card the plate
        // covers 30 to 200, the name 230 to 610 and the pill 620 to 890, which leaves only 10
        // between a full-width name and the pill.
        Place(plate, Vec2(0.0f, 0.5f), Vec2(30.0f, 0.0f), Vec2(170.0f)).pivot = Vec2(0.0f, 0.5f);
        plate.raycastTarget = false;
        item.iconImage = &Widgets::CreateImage(plate.transform, "iconImage", "IconCart", White, Vec2(120.0f));
        item.iconImage->raycastTarget = false;

        item.nameText = &Widgets::CreateText(root.transform, "nameText", "", 52.0f, Ink);
        item.nameText->alignment = TextAlignment::MiddleLeft;
        Place(*item.nameText, Vec2(0.0f, 0.5f), Vec2(230.0f, 0.0f), Vec2(380.0f, 120.0f)).pivot = Vec2(0.0f, 0.5f);

        // The whole card takes the tap, a far easier target than the pill that labels it.
        Button& button = root.AddComponent<Button>();
        button.onClick.Add(&item, [&item] { item.OnClick(); });
        item.buttonImage = &Widgets::CreateImage(root.transform, "buttonImage", "RoundedRect", White, Vec2(270.0f, 120.0f));
        Place(*item.buttonImage, Vec2(1.0f, 0.5f), Vec2(-30.0f, 0.0f), Vec2(270.0f, 120.0f)).pivot = Vec2(1.0f, 0.5f);
        item.buttonText = &Widgets::CreateText(item.buttonImage->transform, "buttonText", "Select", 52.0f, White);
    });
}

// Builds the store on a canvas of its own with its own ShapeLayout, so nothing here depends on the
// menu canvas.
void BuildStore() {
    // A store that is already there is kept, so building the menu again does not add a second one.
    if (StoreUIController::instance) return;
    Canvas& canvas = Widgets::CreateCanvas("storeCanvas", StoreSortOrder);
    canvas.modal = true;
    Transform& root = canvas.transform;
    // Wide, the carts take two columns under a lower title.
    ShapeLayout& layout = ShapeLayout::Of(canvas);
    const Vec2 top(0.5f, 1.0f);
    const Vec2 bottom(0.5f, 0.0f);

    Image& panel = Widgets::CreatePanel(root, "storePanel", Navy);
    Transform& page = panel.transform;
    Title(page, "SKINS", 110.0f, top, Vec2(0.0f, -170.0f), {&layout, top, Vec2(0.0f, -60.0f)});
    Text& subtitle = Label(page, "PICK THE CART THAT DRIVES YOUR RAILS", 42.0f, Color(1.0f, 1.0f, 1.0f, 0.7f), top,
                           Vec2(0.0f, -330.0f), Vec2(1000.0f, 60.0f));
    layout.Wide(subtitle, Spot::Pinned(top, Vec2(0.0f, -220.0f), Vec2(1000.0f, 60.0f)));
    Button& close = IconButton(page, "closeStoreButton", "IconBack", Navy, Vec2(0.0f, 1.0f), Vec2(120.0f, -170.0f), 150.0f,
                               {&layout, Vec2(0.0f, 1.0f), Vec2(120.0f, -137.0f)});

    GameObject& content = GameObject::Create("contentHolderTransform", &page);
    RectTransform& contentRect = RectTransform::Of(content);
    contentRect.anchorMin = contentRect.anchorMax = Vec2(0.5f, 1.0f);
    // Pivot and anchor are both at the top centre, so the list hangs from a fixed line and its
    // height extends downwards.
    contentRect.pivot = Vec2(0.5f, 1.0f);
    contentRect.anchoredPosition = Vec2(0.0f, -420.0f);
    // Five rows need 5 * 210 + 4 * 26 = 1154 and fit in 1240; a sixth would need 1390.
    contentRect.sizeDelta = Vec2(920.0f, 1240.0f);
    GridLayoutGroup& list = content.AddComponent<GridLayoutGroup>();
    list.constraintCount = 1;
    list.cellSize = Vec2(920.0f, 210.0f);
    list.spacing = Vec2(0.0f, 26.0f);
    // Wide, two cards and a gap of 20 make 1860 across, and three rows need 3 * 210 + 2 * 26 = 682
    // of the 690, so six carts fit.
    layout.Wide(contentRect, Spot{top, top, top, Vec2(0.0f, -285.0f), Vec2(1860.0f, 690.0f)});
    layout.OnChange([&list](bool sideBySide) {
        // Columns and spacing belong to the grid and not to a Spot, so they change through this
        // callback. The sideways gap of 20 has to agree with the wide width of 1860.
        list.constraintCount = sideBySide ? 2 : 1;
        list.spacing = Vec2(sideBySide ? 20.0f : 0.0f, 26.0f);
    });

    // The icon is a plain dark disc, there so that the white question mark added next stands out
    // from the white face of the button.
    Button& hint = IconButton(page, "hintButton", "Circle", NavyLight, bottom, Vec2(-340.0f, 190.0f), 150.0f,
                              {&layout, bottom, Vec2(-340.0f, 130.0f)});
    Label(hint.transform, "?", 90.0f, White, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(150.0f));
    Button& link = PillButton(page, "openLinkButton", Orange, bottom, Vec2(110.0f, 190.0f), Vec2(560.0f, 150.0f),
                              "MORE FROM US", 56.0f, {&layout, bottom, Vec2(110.0f, 130.0f)});

    Image& hintPanel = Widgets::CreatePanel(page, "hintPanel", Dim);
    Image& card = Widgets::CreateImage(hintPanel.transform, {}, "RoundedRect", White, Vec2(880.0f, 820.0f));
    Label(card.transform, "HOW IT WORKS", 80.0f, Ink, Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f), Vec2(800.0f, 110.0f));
    const char* lines[] = {"Tap Select on any cart.", "It drives from the next level.", "Every cart rides the same rails.",
                           "More carts are on their way."};
    // The lines step down by 85 from -240 to -495. The button's top edge is 625 below the card's
    // top (820 - 120 - 75), so a fifth line at -580 would run into it.
    float y = -240.0f;
    for (const char* line : lines) {
        Label(card.transform, line, 48.0f, Ink, Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(800.0f, 70.0f));
        y -= 85.0f;
    }
    // 150 reference pixels tall: a finger's 44 CSS pixels on the narrowest phone (320).
    Button& gotIt = PillButton(card.transform, "closeHintPanelButton", Green, Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f),
                               Vec2(440.0f, 150.0f), "GOT IT", 60.0f);

    // Fields before the controller: its creation hides the panels and fills the list.
    StoreUIController& store = canvas.gameObject.AddComponent<StoreUIController>();
    store.storePanel = &panel.gameObject;
    store.hintPanel = &hintPanel.gameObject;
    store.contentHolderTransform = &content.transform;
    store.storeItemPrefab = StoreItemTemplate();
    // The listeners are added here, and not where the buttons are made, because they need the
    // controller, which is created after the whole page.
    close.onClick.Add(&store, [&store] { store.CloseStoreButton(); });
    hint.onClick.Add(&store, [&store] { store.HintButton(); });
    gotIt.onClick.Add(&store, [&store] { store.CloseHintPanelButton(); });
    link.onClick.Add(&store, [&store] { store.OpenLinkButton(); });
    // Runs once the spots and the grid callback are registered, so that none of them misses the
    // first layout.
    layout.Apply();
}

// The carts turn on a tile of track in the sky-blue space between the title and the play
// button; each preview is named after its skin's template so the menu can pick it.
std::vector<GameObject*> BuildSkinPreviews(Canvas& canvas) {
    const PlayfieldMaterials materials = PlayfieldMaterials::Get();
    // The material is shared with the playfield, where it gets faded, so it may arrive in another
    // colour. Setting it here gives the tile under the cart its own colour again.
    materials.pathCell->SetColor(PathColor);

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform.SetPosition(Vec3(0.0f, 1.95f, -3.6f));
    // Looking 27 degrees down, the view drops about 1.83 over the 3.6 units to the stand and so
    // meets its axis about 0.12 up, close to the subject centre set below.
    cameraObject.transform.SetEulerAngles(Vec3(27.0f, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.backgroundColor = Sky;
    PreviewFraming& framing = cameraObject.AddComponent<PreviewFraming>();
    framing.cameraRef = &camera;
    framing.canvas = &canvas;
    ShapeLayout::Of(canvas).OnChange([&framing](bool sideBySide) {
        // The band is what stays free of text and buttons, given as distances from the canvas's
        // edges. Portrait gives 690 from the top, 755 from the bottom and 0 from the right; wide
        // gives 470, 60 and 1080, the last being the button column.
        framing.bandTop = (sideBySide ? WideTaglineFromTop : TaglineFromTop) + TaglineHeight + PreviewAir;
        framing.bandBottom = sideBySide ? WidePreviewBottom : PlayFromBottom + PlaySize.y * 0.5f + PreviewAir;
        framing.bandRight = sideBySide ? Column : 0.0f;
        // Called after the three edges are set, so the camera is framed for the new band and not
        // for a mix of old and new.
        framing.Frame();
    });
    // The tile reaches half a unit down; the tallest cart, the little engine, 0.7 up.
    framing.subjectCentre = Vec3(0.0f, 0.1f, 0.0f);
    // From the centre at 0.1, the tile's bottom and the tallest cart's top are both 0.6 away. A
    // radius of 0.95 leaves about 0.74 sideways at those heights, room for the corners as the
    // stand turns.
    framing.subjectRadius = 0.95f;

    GameObject& stand = GameObject::Create("skinPreview");
    // The turntable sits on the parent, so the tile, the rails and the carts under it turn as one.
    stand.AddComponent<Turntable>();
    GameObject::Create("Tile", &stand.transform).AddComponent<MeshRenderer>("Tile", materials.pathCell);
    GameObject::Create("Rails", &stand.transform).AddComponent<MeshRenderer>("RailStraight", materials.painted);

    std::vector<GameObject*> previews;
    std::vector<const SkinProduct*> products;
    SkinCatalogue::Instance().GetProducts(0, products);
    for (const SkinProduct* product : products) {
        // Only cart skins with a real template get a preview; the name and the instance below both
        // come from that template. Skipped products leave no gap, so an index into the previews is
        // not an index into the products.
        if (product->kind != ProductKind::CharacterSkin || product->IsPlaceholder() || product->skinPrefab.IsEmpty())
            continue;
        // The cart hangs under a named holder, so switching the holder switches the whole cart.
        // The holders share one spot and are left active here; showing a single one is up to
        // whoever gets the list.
        GameObject& preview = GameObject::Create("preview " + product->skinPrefab.Name(), &stand.transform);
        product->skinPrefab.Instantiate(&preview.transform);
        previews.push_back(&preview);
    }
    return previews;
}

// Builds the settings card on a dimmed backdrop and returns the panel hidden. The SettingsPanel
// component sits on the backdrop, so switching its object switches everything on the card as well.
SettingsPanel& BuildSettings(Transform& canvas) {
    Image& backdrop = Widgets::CreatePanel(canvas, "settingsPanel", Dim);
    Image& card = Widgets::CreateImage(backdrop.transform, {}, "RoundedRect", White, Vec2(880.0f, 1000.0f));
    Label(card.transform, "SETTINGS", 90.0f, Ink, Vec2(0.5f, 1.0f), Vec2(0.0f, -120.0f), Vec2(800.0f, 120.0f));

    SettingsPanel& settings = backdrop.gameObject.AddComponent<SettingsPanel>();
    settings.onColor = Green;
    // A knob of 120 centred 60 off the track's middle reaches 120 of the 135 to the end. That
    // leaves a margin of 15, the same as above and below it in the 150 high track.
    settings.knobTravel = 60.0f;
    settings.clickSound = AudioService::Instance().buttonClip;
    // Builds one caption and switch at the given height and returns the three parts that the panel
    // needs to drive it. The knob ignores the pointer, so a tap on it counts for the track.
    const auto row = [&](const char* caption, const char* name, float y) {
        Text& label = Label(card.transform, caption, 60.0f, Ink, Vec2(0.0f, 1.0f), Vec2(90.0f, y), Vec2(450.0f, 100.0f));
        label.alignment = TextAlignment::MiddleLeft;
        RectTransform::Of(label.gameObject).pivot = Vec2(0.0f, 0.5f);
        // 150 reference pixels tall: a finger's 44 CSS pixels on the narrowest phone (320).
        Button& track = Widgets::CreateButton(card.transform, name, "RoundedRect", Green, Vec2(270.0f, 150.0f));
        Place(track, Vec2(1.0f, 1.0f), Vec2(-90.0f, y), Vec2(270.0f, 150.0f)).pivot = Vec2(1.0f, 0.5f);
        Image& knob = Widgets::CreateImage(track.transform, {}, "Circle", White, Vec2(120.0f));
        knob.raycastTarget = false;
        return SettingsPanel::Toggle{&track, track.GetComponent<Image>(), &RectTransform::Of(knob.gameObject)};
    };
    settings.soundToggle = row("SOUND", "soundToggle", -290.0f);
    settings.vibrationToggle = row("VIBRATION", "vibrationToggle", -470.0f);
    // The progress to and from another device, as a code; a finger's size and 12 CSS pixels
    // of text on the narrowest phone, as the toggles.
    settings.copyProgressButton = &PillButton(card.transform, "copyProgressButton", Slate, Vec2(0.5f, 1.0f),
                                              Vec2(-205.0f, -655.0f), Vec2(390.0f, 150.0f), "COPY PROGRESS", 42.0f);
    // The two buttons cover -400 to -10 and 10 to 400 about the card's middle. Neither gets a
    // listener here, unlike DONE; the panel receives the pointers instead.
    settings.pasteProgressButton = &PillButton(card.transform, "pasteProgressButton", Slate, Vec2(0.5f, 1.0f),
                                               Vec2(205.0f, -655.0f), Vec2(390.0f, 150.0f), "PASTE PROGRESS", 42.0f);
    Button& done = PillButton(card.transform, "closeSettingsButton", Green, Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f),
                              Vec2(440.0f, 150.0f), "DONE", 60.0f);
    done.onClick.Add(&settings, [&settings] { settings.CloseButton(); });
    backdrop.gameObject.SetActive(false);
    return settings;
}

// "Quit the game?" over the main page, with its answers.
GameObject& BuildQuitQuestion(Transform& canvas, MenuController& menu) {
    Image& backdrop = Widgets::CreatePanel(canvas, "quitPanel", Dim);
    Image& card = Widgets::CreateImage(backdrop.transform, {}, "RoundedRect", White, Vec2(880.0f, 560.0f));
    Label(card.transform, "Quit the game?", 80.0f, Ink, Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(800.0f, 120.0f));
    Button& no = PillButton(card.transform, "quitNoButton", Green, Vec2(0.5f, 0.0f), Vec2(-200.0f, 130.0f),
                            Vec2(340.0f, 150.0f), "NO", 60.0f);
    no.onClick.Add(&menu, [&menu] { menu.QuitNoButton(); });
    Button& yes = PillButton(card.transform, "quitYesButton", Orange, Vec2(0.5f, 0.0f), Vec2(200.0f, 130.0f),
                             Vec2(340.0f, 150.0f), "YES", 60.0f);
    yes.onClick.Add(&menu, [&menu] { menu.QuitYesButton(); });
    backdrop.gameObject.SetActive(false);
    return backdrop.gameObject;
}

// DAILY, the daily page's button and ENDLESS in a row over PLAY, and the daily page itself.
void BuildDailyButtons(Transform& page, Transform& canvas, ShapeLayout& layout) {
    DailyMenu& daily = GameObject::Create("DailyMenu").AddComponent<DailyMenu>();
    daily.clickSound = AudioService::Instance().buttonClip;
    // 150 reference pixels tall: a finger's 44 CSS pixels on the narrowest phone (320).
    constexpr float Row = PlayFromBottom + PlaySize.y * 0.5f + 120.0f;
    // Wide, the row heads the column of buttons.
    const Vec2 column(1.0f, 0.5f);
    // The play button's top edge is at 30 + 105 = 135 on a wide screen and this row's bottom edge
    // at 250 - 75 = 175, which leaves 40 between them.
    constexpr float WideRow = 250.0f;
    // About the row's middle the three buttons cover -440 to -10, 10 to 160 and 175 to 505, within
    // the 540 that the column has on either side. The caption is left empty because a separate
    // label, shifted left to make room for the tick, takes its place.
    Button& today = PillButton(page, "dailyButton", Orange, Vec2(0.5f, 0.0f), Vec2(-225.0f, Row), Vec2(430.0f, 150.0f),
                               "", 48.0f, {&layout, column, Vec2(ColumnMiddle - 225.0f, WideRow)});
    today.onClick.Add(&daily, [&daily] { daily.DailyButton(); });
    daily.dailyCaption = &Label(today.transform, "DAILY", 48.0f, White, Vec2(0.5f, 0.5f), Vec2(-20.0f, 0.0f),
                                Vec2(360.0f, 100.0f));
    daily.dailyCaption->gameObject.name = "dailyCaption";
    daily.dailyCaption->raycastTarget = false;
    Image& tick = Widgets::CreateImage(today.transform, "dailyTick", "IconTick", White, Vec2(70.0f));
    PlaceCentred(tick, Vec2(1.0f, 0.5f), Vec2(-50.0f, 0.0f), Vec2(70.0f));
    tick.raycastTarget = false;
    daily.dailyTick = &tick;
    Button& days = IconButton(page, "dailyDaysButton", "IconCalendar", Orange, Vec2(0.5f, 0.0f), Vec2(85.0f, Row), 150.0f,
                              {&layout, column, Vec2(ColumnMiddle + 85.0f, WideRow)});
    days.onClick.Add(&daily, [&daily] { daily.DailyDaysButton(); });
    Button& endless = PillButton(page, "endlessButton", NavyLight, Vec2(0.5f, 0.0f), Vec2(340.0f, Row),
                                 Vec2(330.0f, 150.0f), "ENDLESS", 48.0f,
                                 {&layout, column, Vec2(ColumnMiddle + 340.0f, WideRow)});
    endless.onClick.Add(&daily, [&daily] { daily.EndlessButton(); });
    std::vector<Text*> endlessCaption;
    // CreateButton makes the caption itself and returns only the button, so the text is looked up
    // among the children. If there is none, the DailyMenu's pointer is left untouched.
    endless.gameObject.GetComponentsInChildren(endlessCaption);
    if (!endlessCaption.empty()) daily.endlessCaption = endlessCaption.front();

    Image& backdrop = Widgets::CreatePanel(canvas, "dailyPanel", Dim);
    daily.dailyPanel = &backdrop.gameObject;
    // Its rows and DONE are 150 reference pixels tall: a finger's 44 CSS pixels on a 320 phone.
    // Wide, the days take two columns on a wider, lower card.
    Image& card = Widgets::CreateImage(backdrop.transform, {}, "RoundedRect", White, Vec2(900.0f, 1700.0f));
    layout.Wide(card, Spot::Centred(Vec2(0.5f), Vec2(0.0f), Vec2(1700.0f, 1140.0f)));
    const Vec2 cardTop(0.5f, 1.0f);
    Text& heading = Label(card.transform, "DAILY", 90.0f, Ink, cardTop, Vec2(0.0f, -110.0f), Vec2(800.0f, 120.0f));
    layout.Wide(heading, Spot::Pinned(cardTop, Vec2(0.0f, -50.0f), Vec2(800.0f, 120.0f)));
    daily.streakText = &Label(card.transform, "", 52.0f, Navy, cardTop, Vec2(0.0f, -220.0f), Vec2(800.0f, 80.0f));
    layout.Wide(*daily.streakText, Spot::Pinned(cardTop, Vec2(0.0f, -170.0f), Vec2(800.0f, 80.0f)));
    daily.streakText->gameObject.name = "streakText";
    // Rounds up, so an odd number of days puts the extra one in the left column: 7 days would give
    // 4 on the left and 3 on the right.
    constexpr int WideRows = (SpecialLevels::DailyPageDays + 1) / 2;
    for (int i = 0; i < SpecialLevels::DailyPageDays; ++i) {
        // Rows are 150 high with 12 between them, hence the step of 162. The first three centres
        // are at -375, -537 and -699.
        const float y = -375.0f - 162.0f * static_cast<float>(i);
        Button& row = Widgets::CreateButton(card.transform, "day " + std::to_string(i + 1), "RoundedRect",
                                            i == 0 ? Orange : Slate, Vec2(760.0f, 150.0f));
        PlaceCentred(row, cardTop, Vec2(0.0f, y), Vec2(760.0f, 150.0f));
        // The first half of the days fills the left column and the rest the right. At 400 either
        // side of the middle, rows of 760 leave 40 between the columns and 70 to each edge of the
        // 1700 card.
        const float wideX = i < WideRows ? -400.0f : 400.0f;
        const float wideY = -330.0f - 162.0f * static_cast<float>(i % WideRows);
        layout.Wide(row, Spot::Centred(cardTop, Vec2(wideX, wideY), Vec2(760.0f, 150.0f)));
        // The day's index is captured by value, because the loop variable is gone by the time the
        // row is tapped. Index 0 is the first row, the one in the highlight colour.
        row.onClick.Add(&daily, [&daily, i] { daily.DayButton(i); });
        Text& caption = Label(row.transform, "", 44.0f, White, Vec2(0.0f, 0.5f), Vec2(40.0f, 0.0f), Vec2(600.0f, 90.0f));
        caption.alignment = TextAlignment::MiddleLeft;
        caption.raycastTarget = false;
        // With the pivot on the left the caption covers 40 to 640 of the row, clear of the tick,
        // which covers 665 to 735.
        RectTransform::Of(caption.gameObject).pivot = Vec2(0.0f, 0.5f);
        Image& done = Widgets::CreateImage(row.transform, "tick", "IconTick", White, Vec2(70.0f));
        PlaceCentred(done, Vec2(1.0f, 0.5f), Vec2(-60.0f, 0.0f), Vec2(70.0f));
        done.raycastTarget = false;
        // The slot has the same index that the row's listener passes on, so the two must stay in
        // step. The days container needs room for DailyPageDays entries.
        daily.days[i] = {&row, &caption, &done};
    }
    Button& close = PillButton(card.transform, "closeDailyButton", Green, Vec2(0.5f, 0.0f), Vec2(0.0f, 110.0f),
                               Vec2(440.0f, 150.0f), "DONE", 60.0f);
    close.onClick.Add(&daily, [&daily] { daily.CloseDailyButton(); });
    backdrop.gameObject.SetActive(false);
}

}  // namespace

// Only registers the builder; nothing is created until the scene manager runs it. The database is
// held by reference and so has to outlive the registration.
void RegisterMenuScene(SceneManager& scenes, LevelsDatabase& database) {
    scenes.Register(SceneNames::Menu, [&database](Scene&) { BuildMenuScene(database); });
}

// Builds the scene from top to bottom, and the order matters: skins before the carts that are read
// from the catalogue, the menu controller before the listeners that capture it, and Apply after
// the last registration. Panels created later on the canvas lie over the earlier ones.
void BuildMenuScene(LevelsDatabase& database) {
    Initialiser& initialiser = GameObject::Create("Initialiser").AddComponent<Initialiser>();
    initialiser.m_InitObjects.push_back(&database);

    // The previews are made from the products in the catalogue, so the skins have to be in it
    // before BuildSkinPreviews runs.
    AddDefaultSkins(SkinCatalogue::Instance());
    GameObject::Create("PlayCloudDataManager").AddComponent<PlayCloudDataManager>();
    BuildStore();
    NoticeBanner::Ensure();

    MenuController& menu = GameObject::Create("MenuController").AddComponent<MenuController>();
    menu.levelsDatabase = &database;
    menu.clickSound = AudioService::Instance().buttonClip;
    menu.levelPrefab = LevelButtonTemplate();
    Canvas& canvas = Widgets::CreateCanvas("menuCanvas");
    Transform& root = canvas.transform;
    ShapeLayout& layout = ShapeLayout::Of(canvas);
    // The camera is framed by this canvas's measures, so the canvas has to exist before the carts.
    menu.skinPreviews = BuildSkinPreviews(canvas);
    const Vec2 top(0.5f, 1.0f);
    const Vec2 bottom(0.5f, 0.0f);
    const Vec2 column(1.0f, 0.5f);

    // Main page: see-through in the middle, where the cart turns.
    GameObject& main = GameObject::Create("mainCanvasRenderer", &root);
    RectTransform::Of(main).Stretch();
    // Despite the field's name this is a CanvasGroup, one component that covers the whole main
    // page.
    menu.mainCanvasRenderer = &main.AddComponent<CanvasGroup>();
    // Wide, the title and the tagline head the left part, over the cart: the canvas's middle
    // less half the column.
    Title(main.transform, "RAILSLIDE", 170.0f, top, Vec2(0.0f, -TitleFromTop),
          {&layout, top, Vec2(ColumnMiddle, -WideTitleFromTop)});
    Text& tagline = Label(main.transform, "SLIDE THE TILES. LAY THE RAILS.", 46.0f, Navy, top,
                          Vec2(0.0f, -TaglineFromTop), Vec2(1000.0f, TaglineHeight));
    layout.Wide(tagline, Spot::Pinned(top, Vec2(ColumnMiddle, -WideTaglineFromTop), Vec2(1000.0f, TaglineHeight)));
    tagline.gameObject.name = "tagline";
    Button& play = PillButton(main.transform, "playButton", Green, bottom, Vec2(0.0f, PlayFromBottom), PlaySize, "PLAY",
                              110.0f, {&layout, column, Vec2(ColumnMiddle, 30.0f)});
    menu.playButton = &play.gameObject;
    play.onClick.Add(&menu, [&menu] { menu.OpenLevels(); });
    Button& store = IconButton(main.transform, "storeButton", "IconStore", Orange, bottom, Vec2(-190.0f, 330.0f),
                               190.0f, {&layout, column, Vec2(ColumnMiddle - 190.0f, -250.0f)});
    store.onClick.Add(&menu, [&menu] { menu.OpenStoreButton(); });
    const Vec2 captionBox(300.0f, 60.0f);
    Text& skins = Label(main.transform, "SKINS", 42.0f, Navy, bottom, Vec2(-190.0f, 190.0f), captionBox);
    // The captions are siblings of the round buttons and not their children, so each needs a wide
    // spot of its own. The box's top edge at -370 sits 25 under the button's bottom edge at -345.
    layout.Wide(skins, Spot::Centred(column, Vec2(ColumnMiddle - 190.0f, -400.0f), captionBox));
    Button& settingsButton = IconButton(main.transform, "settingsButton", "IconGear", Slate, bottom,
                                        Vec2(190.0f, 330.0f), 190.0f,
                                        {&layout, column, Vec2(ColumnMiddle + 190.0f, -250.0f)});
    settingsButton.onClick.Add(&menu, [&menu] { menu.OpenSettingsButton(); });
    Text& settingsCaption = Label(main.transform, "SETTINGS", 42.0f, Navy, bottom, Vec2(190.0f, 190.0f), captionBox);
    layout.Wide(settingsCaption, Spot::Centred(column, Vec2(ColumnMiddle + 190.0f, -400.0f), captionBox));

    // Level page: the grid scrolls between a header and a footer that cover what runs past.
    Image& levels = Widgets::CreatePanel(root, "levelsPanel", Navy);
    menu.levelsPanel = &levels.gameObject;
    menu.levelsCanvasGroup = &levels.gameObject.AddComponent<CanvasGroup>();

    GameObject& viewport = GameObject::Create("levelsViewport", &levels.transform);
    RectTransform& viewportRect = RectTransform::Of(viewport);
    viewportRect.Stretch();
    // On a stretched rectangle a negative size is taken off the parent's. On a page 1920 high this
    // leaves 1920 - 620 = 1300, and the shift of -10 on the next line puts the top edge 320 under
    // the page's top and the bottom edge 300 over its foot, just where header and footer end.
    viewportRect.sizeDelta = Vec2(0.0f, -(LevelsHeaderHeight + LevelsFooterHeight));
    viewportRect.anchoredPosition = Vec2(0.0f, (LevelsFooterHeight - LevelsHeaderHeight) * 0.5f);
    layout.Wide(viewportRect, Spot{Vec2(0.0f), Vec2(1.0f), Vec2(0.5f),
                                   Vec2(0.0f, (WideLevelsFooterHeight - WideLevelsHeaderHeight) * 0.5f),
                                   Vec2(0.0f, -(WideLevelsHeaderHeight + WideLevelsFooterHeight))});

    GameObject& container = GameObject::Create("levelsContainer", &viewport.transform);
    RectTransform& containerRect = RectTransform::Of(container);
    containerRect.anchorMin = containerRect.anchorMax = Vec2(0.5f, 1.0f);
    containerRect.pivot = Vec2(0.5f, 1.0f);
    // The height of 200 is only a starting value, since the scroll decides it later.
    containerRect.sizeDelta = Vec2(LevelsContainerWidth, 200.0f);
    GridLayoutGroup& grid = container.AddComponent<GridLayoutGroup>();
    grid.spacing = Vec2(LevelsSpacing, LevelsSpacing);
    grid.constraintCount = 4;
    grid.paddingTop = 40.0f;
    grid.childAlignment = GridLayoutGroup::Alignment::UpperCenter;
    CanvasGroup& containerGroup = container.AddComponent<CanvasGroup>();
    menu.levelsContainer = &containerRect;
    // The menu and the scroll get the same container and grid, so a change that one of them makes
    // is seen by the other.
    menu.levelsContainerGrid = &grid;
    // The container's height and place are the scroll's; the shape decides only its width.
    layout.OnChange([&containerRect, &grid](bool sideBySide) {
        const int columns = sideBySide ? WideLevelsColumns : 4;
        // The width grows with the columns, 880 for four and 1760 for eight, so a column's share
        // stays at 220. Only x is written, to leave the scroll's height alone.
        containerRect.sizeDelta.x = LevelsContainerWidth * static_cast<float>(columns) / 4.0f;
        grid.constraintCount = columns;
    });

    // Header and footer are created after the viewport, which is what puts them over the tiles
    // that scroll past its edges.
    Image& header = Widgets::CreateImage(levels.transform, {}, {}, Navy, Vec2(1080.0f, LevelsHeaderHeight));
    RectTransform& headerRect = RectTransform::Of(header.gameObject);
    headerRect.anchorMin = Vec2(0.0f, 1.0f);
    headerRect.anchorMax = Vec2(1.0f, 1.0f);
    headerRect.pivot = Vec2(0.5f, 1.0f);
    // The anchors span the full width, so an x of 0 means exactly as wide as the page; this
    // replaces the 1080 given when the image was made.
    headerRect.sizeDelta = Vec2(0.0f, LevelsHeaderHeight);
    // Copies the portrait spot, so it has to come after the anchors, pivot and size are set. Only
    // the height differs when wide, 230 instead of 320.
    Spot wideHeader = Spot::Of(headerRect);
    wideHeader.size.y = WideLevelsHeaderHeight;
    layout.Wide(headerRect, wideHeader);
    // Needs no wide spot: it is anchored to the header's middle and moves with it, and its box of
    // 134.4 fits the lower header too.
    Title(header.transform, "SELECT LEVEL", 96.0f, Vec2(0.5f, 0.5f), Vec2(0.0f, -10.0f));

    Image& footer = Widgets::CreateImage(levels.transform, {}, {}, Navy, Vec2(1080.0f, LevelsFooterHeight));
    RectTransform& footerRect = RectTransform::Of(footer.gameObject);
    footerRect.anchorMin = Vec2(0.0f, 0.0f);
    footerRect.anchorMax = Vec2(1.0f, 0.0f);
    footerRect.pivot = Vec2(0.5f, 0.0f);
    footerRect.sizeDelta = Vec2(0.0f, LevelsFooterHeight);
    // As with the header, the finished portrait spot is copied and only the height changes, from
    // 300 to 220.
    Spot wideFooter = Spot::Of(footerRect);
    wideFooter.size.y = WideLevelsFooterHeight;
    layout.Wide(footerRect, wideFooter);
    // Anchored to the footer's middle, it follows both heights. In the lower footer it covers 40
    // to 200 of the 220, and the shadow still ends 28 above the edge.
    Button& back = PillButton(footer.transform, "backButton", Orange, Vec2(0.5f, 0.5f), Vec2(0.0f, 10.0f),
                              Vec2(520.0f, 160.0f), "BACK", 72.0f);
    back.onClick.Add(&menu, [&menu] { menu.OpenMain(); });

    LevelsScroll& scroll = levels.gameObject.AddComponent<LevelsScroll>();
    scroll.levelsViewport = &viewportRect;
    scroll.levelsContainer = &containerRect;
    scroll.levelsContainerGrid = &grid;
    // The group on the container holds just the tiles, so locking them during a drag leaves the
    // back button alone.
    scroll.levelsContainerGroup = &containerGroup;
    // Hidden only once the page is complete, so the menu starts on the main page.
    levels.gameObject.SetActive(false);

    // These go on last so that the daily page, the settings and the quit question lie over the
    // main page and the level page, with the quit question on top.
    BuildDailyButtons(main.transform, root, layout);
    menu.settingsPanel = &BuildSettings(root);
    menu.quitPanel = &BuildQuitQuestion(root, menu);
    // BuildDailyButtons registers wide spots with this same layout, so applying it any earlier
    // would miss them.
    layout.Apply();
}

}  // namespace railslide::content
