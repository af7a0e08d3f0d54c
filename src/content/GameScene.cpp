#include "content/GameScene.h"

#include <algorithm>

#include "content/GameInterface.h"
#include "content/GameTemplates.h"
#include "content/Skins.h"
#include "flow/GameController.h"
#include "grid/ExtraProperty.h"
#include "grid/LevelsDatabase.h"
#include "flow/UIController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Pools.h"
#include "platform/SkinCatalogue.h"
#include "playfield/CameraController.h"
#include "playfield/ColorsController.h"
#include "playfield/LevelController.h"

namespace railslide::content {

using namespace platform;

namespace {

struct PoolSize {
    const char* name;
    int start;
    int growBy;
};

// Start sizes that hold everything the largest level of the database can ask for, so that no
// level load after the scene is built ever grows a pool: the surroundings of a W x H level use
// at most 2 (A + B) rails and (W + 6)(A + B) + 6 H decorations, A = max(W, H) + 3 and
// B = max(W, H, 4), and either decoration pool may be asked for all of them (the static one
// dresses the fixed tiles too). Levels loaded from elsewhere still make the pools grow.
struct PoolSizes {
    PoolSize cells{"Cell", 64, 8};
    PoolSize environment{"Environment", 180, 16};
    PoolSize staticEnvironment{"StaticCellEnvironment", 110, 16};
    PoolSize gold{"GoldItem", 8, 4};
    PoolSize mines{"MineObject", 2, 2};
    PoolSize rails{"RailsBehaviour", 48, 8};

    static PoolSizes For(const LevelsDatabase* database) {
        PoolSizes sizes;
        if (!database) return sizes;
        int width = 0, height = 0, gold = 0;
        for (const LevelDBItem& item : database->Levels()) {
            if (!item.level) continue;
            width = std::max(width, item.level->size.x);
            height = std::max(height, item.level->size.y);
            int bars = 0;
            for (const Level::IntArray& column : item.level->extraProps)
                bars += static_cast<int>(std::count(column.ints.begin(), column.ints.end(),
                                                    static_cast<std::int32_t>(ExtraProperty::Gold)));
            gold = std::max(gold, bars);
        }
        const int side = std::max(width, height);
        const int roads = (side + 3) + std::max(side, 4);
        const int decorations = (width + 6) * roads + 6 * height;
        sizes.cells.start = std::max(sizes.cells.start, width * height);
        sizes.environment.start = std::max(sizes.environment.start, decorations);
        sizes.staticEnvironment.start = std::max(sizes.staticEnvironment.start, decorations + width * height);
        sizes.gold.start = std::max(sizes.gold.start, gold);
        sizes.rails.start = std::max(sizes.rails.start, 2 * roads);
        return sizes;
    }
};

constexpr Color GroundColor{0.86f, 0.76f, 0.56f, 1.0f};
constexpr Color PathColor{0.96f, 0.89f, 0.72f, 1.0f};
constexpr Color BottomColor{0.60f, 0.47f, 0.36f, 1.0f};

void CreatePool(const PoolSize& size, const Template& source, Transform& pools) {
    GameObject& container = GameObject::Create(size.name, &pools);
    Pools::CreatePool(size.name, source, size.start, size.growBy, &container.transform);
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
    const PoolSizes sizes = PoolSizes::For(LevelsDatabase::instance);
    CreatePool(sizes.cells, GameTemplates::Cell(materials), pools);
    CreatePool(sizes.environment, GameTemplates::Environment(materials), pools);
    CreatePool(sizes.staticEnvironment, GameTemplates::StaticCellEnvironment(materials), pools);
    CreatePool(sizes.gold, GameTemplates::GoldItem(materials), pools);
    CreatePool(sizes.mines, GameTemplates::Mine(materials), pools);
    CreatePool(sizes.rails, GameTemplates::Rails(materials), pools);

    Instantiate(GameTemplates::Cart());

    // The interface registers itself before the game controller, which takes it on creation.
    UIController& ui = BuildGameInterface();
    BuildRatingPrompt();

    GameObject::Create("GameController").AddComponent<GameController>();

    LevelController& playfield = GameObject::Create("Playfield").AddComponent<LevelController>();
    playfield.topGroundTransform = top;
    playfield.bottomGroundTransform = bottom;
    playfield.rightGroundTransform = right;
    playfield.leftGroundTransform = left;
    ui.levelController = &playfield;
}

}  // namespace railslide::content
