/*
 * Builds the world a level is played in, then puts an interface, a flow and a playfield around it.
 * BuildGameScene and BuildPlayTestScene differ only in the flow component they pass to
 * BuildLevelScene. That function makes the world first, then the interface, the flow's object and
 * last the playfield, which it links to the interface. PlayfieldWorld carries the camera framing
 * and the four ground slabs between these steps; the colours, pools and cart stay in the scene
 * without being returned.
 */
#include "content/GameScene.h"

#include "content/GameInterface.h"
#include "content/GameTemplates.h"
#include "content/Palette.h"
#include "content/ShapeLayout.h"
#include "content/Skins.h"
#include "flow/GameController.h"
#include "flow/PlayTestFlow.h"
#include "flow/SceneNames.h"
#include "flow/UIController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NoticeBanner.h"
#include "player/SkinCatalogue.h"
#include "playfield/CameraController.h"
#include "playfield/ColorsController.h"
#include "playfield/LevelController.h"
#include "playfield/PoolNames.h"

namespace railslide::content {

using namespace platform;

namespace {

// Start sizes fit an 8 x 8 level with room to spare; the pools grow past that when needed.
struct PoolSize {
    // Both the key of the pool and the name of the object its instances are kept under.
    const char* name;
    int start;
    int growBy;
};
// 64 is 8 x 8, a cell for each square of such a level, and the step of 8 is one more row.
constexpr PoolSize CellPool{PoolNames::Cell, 64, 8};
constexpr PoolSize EnvironmentPool{PoolNames::Environment, 180, 16};
constexpr PoolSize StaticEnvironmentPool{PoolNames::StaticCellEnvironment, 110, 16};
constexpr PoolSize GoldPool{PoolNames::GoldItem, 8, 4};
constexpr PoolSize MinePool{PoolNames::MineObject, 2, 2};
constexpr PoolSize RailsPool{PoolNames::RailsBehaviour, 48, 8};

// Doubles as the camera's background, so the view past the edge of the slabs keeps the tone of the
// ground.
constexpr Color GroundColor{0.86f, 0.76f, 0.56f, 1.0f};
constexpr Color BottomColor{0.60f, 0.47f, 0.36f, 1.0f};
// Fixed tiles are cool grey stone, apart from the cream tiles that slide and the brown blocks
// around the grid; the gap's floor is dark earth, a hole rather than a shadow.
constexpr Color FixedColor{0.58f, 0.61f, 0.66f, 1.0f};
constexpr Color WellColor{0.17f, 0.12f, 0.09f, 1.0f};

void CreatePool(const PoolSize& size, const Template& source, Transform& pools) {
    GameObject& container = GameObject::Create(size.name, &pools);
    Pools::CreatePool(size.name, source, size.start, size.growBy, &container.transform);
}

}  // namespace

void RegisterGameScene(SceneManager& scenes) { scenes.Register(SceneNames::Game, BuildGameScene); }

PlayfieldWorld BuildPlayfieldWorld() {
    const PlayfieldMaterials materials = PlayfieldMaterials::Get();
    // The catalogue belongs to GameServices and outlives the scene, so this runs on the same
    // catalogue again for each world built.
    AddDefaultSkins(SkinCatalogue::Instance());
    NoticeBanner::Ensure();

    ColorsController& colors = GameObject::Create("Colors").AddComponent<ColorsController>();
    colors.groundColor = GroundColor;
    colors.pathColor = PathColor;
    colors.bottomColor = BottomColor;
    colors.groundMaterial = materials.ground;
    colors.pathCellMaterial = materials.pathCell;
    colors.staticCellMaterial = materials.staticCell;
    colors.invisibleCellMaterial = materials.invisibleCell;
    colors.fixedColor = FixedColor;
    colors.fixedCellMaterial = materials.fixedCell;
    // These two materials have no field set on the colours controller above, so they are coloured
    // directly. The markers take PathColor as the path cells do, which keeps the two alike.
    materials.gapWell->SetColor(WellColor);
    materials.pathMarker->SetColor(PathColor);

    // Pitched down toward the grid from the entrance side; the controller only moves it.
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    // From 10 units up at a pitch of 60 degrees, the centre of the view meets the plane y = 0 at
    // 10 / tan 60 = 5.8 units ahead, so at about z = 2.3.
    cameraObject.transform.SetPosition(Vec3(2.0f, 10.0f, -3.5f));
    cameraObject.transform.SetEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = GroundColor;
    // The framing is a reference and has to be bound when the struct is made; the slab pointers
    // stay null until they are filled in below.
    PlayfieldWorld world{cameraObject.AddComponent<CameraController>()};

    GameObject& ground = GameObject::Create("Ground");
    const auto slab = [&](const char* name) {
        GameObject& s = GameObject::Create(name, &ground.transform);
        s.AddComponent<MeshRenderer>("Slab", materials.ground);
        return &s.transform;
    };
    world.top = slab("TopGround");
    world.bottom = slab("BottomGround");
    world.right = slab("RightGround");
    world.left = slab("LeftGround");

    Transform& pools = GameObject::Create("Pools").transform;
    CreatePool(CellPool, GameTemplates::Cell(materials), pools);
    CreatePool(EnvironmentPool, GameTemplates::Environment(materials), pools);
    CreatePool(StaticEnvironmentPool, GameTemplates::StaticCellEnvironment(materials), pools);
    CreatePool(GoldPool, GameTemplates::GoldItem(materials), pools);
    CreatePool(MinePool, GameTemplates::Mine(materials), pools);
    CreatePool(RailsPool, GameTemplates::Rails(materials), pools);

    Instantiate(GameTemplates::Cart());
    return world;
}

LevelController& CreatePlayfield(const PlayfieldWorld& world) {
    LevelController& playfield = GameObject::Create("Playfield").AddComponent<LevelController>();
    playfield.topGroundTransform = world.top;
    playfield.bottomGroundTransform = world.bottom;
    playfield.rightGroundTransform = world.right;
    playfield.leftGroundTransform = world.left;
    return playfield;
}

void BuildGameScene(Scene&) {
    BuildLevelScene([](GameObject& flow) { flow.AddComponent<GameController>(); });
}

// The level is kept by address, not copied. An empty fewestSwipes is passed on as it is.
void BuildPlayTestScene(const Level& level, std::optional<int> fewestSwipes) {
    BuildLevelScene([&](GameObject& flow) {
        PlayTestFlow& test = flow.AddComponent<PlayTestFlow>();
        test.level = &level;
        test.fewestSwipes = fewestSwipes;
    });
}

void BuildLevelScene(const std::function<void(GameObject&)>& addFlow) {
    const PlayfieldWorld world = BuildPlayfieldWorld();
    CameraController& framing = world.framing;

    // The interface registers itself before the game controller, which takes it on creation.
    UIController& ui = BuildGameInterface();
    // Dereferenced without a check: the object that BuildGameInterface returns must carry a
    // Canvas.
    Canvas& canvas = *ui.GetComponent<Canvas>();
    framing.interfaceCanvas = &canvas;
    // Capturing the reference binds to the camera controller itself, not to this function's local,
    // so the callback still works after the build returns. All four clearances are set before
    // Reframe, so the grid is never framed with a mix of old and new margins.
    ShapeLayout::Of(canvas).OnChange([&framing](bool sideBySide) {
        const GameInterfaceRows rows = GameInterfaceClearance(sideBySide);
        framing.topClearance = rows.top;
        framing.bottomClearance = rows.bottom;
        framing.sideClearance = rows.side;
        framing.rightClearance = rows.right;
        framing.Reframe();
    });
    BuildRatingPrompt();

    addFlow(GameObject::Create("GameController"));

    // Set only after addFlow has returned, so a flow component can't reach this playfield through
    // the interface while it is being added.
    ui.levelController = &CreatePlayfield(world);
}

}  // namespace railslide::content
