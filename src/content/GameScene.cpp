#include "content/GameScene.h"

#include <string>

#include "content/GameTemplates.h"
#include "content/Skins.h"
#include "flow/GameController.h"
#include "flow/UIController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Pools.h"
#include "platform/SkinCatalogue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "playfield/CameraController.h"
#include "playfield/ColorsController.h"
#include "playfield/DelayedObjectDisabler.h"
#include "playfield/LevelController.h"

namespace railslide::content {

using namespace platform;

namespace {

// Start sizes fit an 8 x 8 level with room to spare; the pools grow past that when needed.
struct PoolSize {
    const char* name;
    int start;
    int growBy;
};
constexpr PoolSize CellPool{"Cell", 64, 8};
constexpr PoolSize EnvironmentPool{"Environment", 180, 16};
constexpr PoolSize StaticEnvironmentPool{"StaticCellEnvironment", 110, 16};
constexpr PoolSize GoldPool{"GoldItem", 8, 4};
constexpr PoolSize MinePool{"MineObject", 2, 2};
constexpr PoolSize RailsPool{"RailsBehaviour", 48, 8};

constexpr Color GroundColor{0.86f, 0.76f, 0.56f, 1.0f};
constexpr Color PathColor{0.96f, 0.89f, 0.72f, 1.0f};
constexpr Color BottomColor{0.60f, 0.47f, 0.36f, 1.0f};

void CreatePool(const PoolSize& size, const Template& source, Transform& pools) {
    GameObject& container = GameObject::Create(size.name, &pools);
    Pools::CreatePool(size.name, source, size.start, size.growBy, &container.transform);
}

constexpr Color Shade{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color StarGold{1.0f, 0.80f, 0.25f, 1.0f};
constexpr Color ButtonGreen{0.30f, 0.70f, 0.35f, 1.0f};
constexpr Color ButtonWood{0.55f, 0.38f, 0.24f, 1.0f};

GameObject& Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

Button& CornerButton(Transform& canvas, const char* name, const char* icon, Vec2 anchor, Vec2 offset) {
    Button& button = Widgets::CreateButton(canvas, name, icon, ButtonWood, {120.0f, 120.0f});
    RectTransform::Of(button.gameObject).SetAnchor(anchor).SetPosition(offset);
    return button;
}

// A first interface: caption, hints, the level-complete panel with its stars, and the
// corner buttons. Layout only; what the buttons do is the controllers' business.
UIController& BuildInterface() {
    Canvas& canvas = Widgets::CreateCanvas("Canvas");
    Transform& root = canvas.transform;
    UIController& ui = canvas.gameObject.AddComponent<UIController>();

    ui.levelText1 = &Widgets::CreateText(root, "LevelText", "", 64.0f);
    RectTransform::Of(ui.levelText1->gameObject).SetAnchor({0.5f, 1.0f}).SetSize({600.0f, 120.0f}).SetPosition({0.0f, -80.0f});

    ui.menuPanel = &Hidden(Widgets::CreatePanel(root, "MenuPanel", Shade).gameObject);
    Widgets::CreateText(ui.menuPanel->transform, "TapToPlay", "TAP TO PLAY", 72.0f);
    ui.goldTutorialPanel = &Hidden(Widgets::CreateText(root, "GoldTutorialPanel", "THE ROAD MUST PASS ALL GOLD", 44.0f).gameObject);
    ui.minesTutorialPanel = &Hidden(Widgets::CreateText(root, "MinesTutorialPanel", "MINES JOIN INTO A TUNNEL", 44.0f).gameObject);
    for (GameObject* hint : {ui.goldTutorialPanel, ui.minesTutorialPanel}) {
        RectTransform::Of(*hint).SetAnchor({0.5f, 0.0f}).SetSize({900.0f, 120.0f}).SetPosition({0.0f, 240.0f});
    }

    Image& complete = Widgets::CreatePanel(root, "LevelCompletePanel", Shade);
    ui.levelCompletePanel = &Hidden(complete.gameObject);
    ui.levelCompleteCanvasGroup = &complete.gameObject.AddComponent<CanvasGroup>();
    const Vec2 starPlaces[] = {{-220.0f, 260.0f}, {0.0f, 320.0f}, {220.0f, 260.0f}};
    for (int i = 0; i < 3; ++i) {
        Image& star = Widgets::CreateImage(complete.transform, "Star" + std::to_string(i), "Star", StarGold, {180.0f, 180.0f});
        RectTransform::Of(star.gameObject).SetPosition(starPlaces[i]);
        ui.stars.push_back(&star.transform);
    }
    ui.nextLevelButton = &Widgets::CreateButton(complete.transform, "NextLevelButton", "RoundedRect", ButtonGreen,
                                                {520.0f, 170.0f}, "NEXT", 72.0f);
    RectTransform::Of(ui.nextLevelButton->gameObject).SetPosition({0.0f, -220.0f});
    ui.nextLevelButton->onClick.Add(&ui, [&ui] { ui.NextLevelButton(); });

    ui.levelCompleteParticle = &Hidden(GameObject::Create("LevelCompleteParticle", &root));
    ui.levelCompleteParticle->AddComponent<DelayedObjectDisabler>().delay = 2.0f;

    ui.reloadButton = &CornerButton(root, "ReloadButton", "IconReload", {0.0f, 1.0f}, {90.0f, -90.0f}).gameObject;
    ui.menuButton = &CornerButton(root, "MenuButton", "IconMenu", {1.0f, 1.0f}, {-90.0f, -90.0f}).gameObject;
    ui.skipButton = &CornerButton(root, "SkipButton", "IconSkip", {1.0f, 1.0f}, {-230.0f, -90.0f}).gameObject;
    ui.shareButton = &CornerButton(root, "ShareButton", "IconShare", {0.0f, 1.0f}, {230.0f, -90.0f}).gameObject;
    ui.devPanel = &Hidden(GameObject::Create("DevPanel", &root));
    return ui;
}

}  // namespace

void RegisterGameScene(SceneManager& scenes) { scenes.Register(GameSceneName, BuildGameScene); }

void BuildGameScene(Scene&) {
    const PlayfieldMaterials materials = PlayfieldMaterials::Get();
    AddDefaultSkins(SkinCatalogue::Instance());

    ColorsController& colors = GameObject::Create("Colors").AddComponent<ColorsController>();
    colors.groundColor = GroundColor;
    colors.pathColor = PathColor;
    colors.bottomColor = BottomColor;
    colors.groundMaterial = materials.ground;
    colors.pathCellMaterial = materials.pathCell;
    colors.staticCellMaterial = materials.staticCell;
    colors.invisibleCellMaterial = materials.invisibleCell;
    materials.pathMarker->SetColor(PathColor);

    // Pitched down toward the grid from the entrance side; the controller only moves it.
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform.SetPosition(Vec3(2.0f, 10.0f, -3.5f));
    cameraObject.transform.SetEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = GroundColor;
    cameraObject.AddComponent<CameraController>();

    GameObject& ground = GameObject::Create("Ground");
    const auto slab = [&](const char* name) {
        GameObject& s = GameObject::Create(name, &ground.transform);
        s.AddComponent<MeshRenderer>("Slab", materials.ground);
        return &s.transform;
    };
    Transform* top = slab("TopGround");
    Transform* bottom = slab("BottomGround");
    Transform* right = slab("RightGround");
    Transform* left = slab("LeftGround");

    Transform& pools = GameObject::Create("Pools").transform;
    CreatePool(CellPool, GameTemplates::Cell(materials), pools);
    CreatePool(EnvironmentPool, GameTemplates::Environment(materials), pools);
    CreatePool(StaticEnvironmentPool, GameTemplates::StaticCellEnvironment(materials), pools);
    CreatePool(GoldPool, GameTemplates::GoldItem(materials), pools);
    CreatePool(MinePool, GameTemplates::Mine(materials), pools);
    CreatePool(RailsPool, GameTemplates::Rails(materials), pools);

    Instantiate(GameTemplates::Cart());

    UIController& ui = BuildInterface();

    GameObject::Create("GameController").AddComponent<GameController>();

    LevelController& playfield = GameObject::Create("Playfield").AddComponent<LevelController>();
    playfield.topGroundTransform = top;
    playfield.bottomGroundTransform = bottom;
    playfield.rightGroundTransform = right;
    playfield.leftGroundTransform = left;
    ui.levelController = &playfield;
}

}  // namespace railslide::content
