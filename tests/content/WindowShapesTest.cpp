#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameServices.h"
#include "content/SceneRegistry.h"
#include "content/art/Meshes.h"
#include "flow/GameController.h"
#include "flow/SettingsKeys.h"
#include "flow/UIController.h"
#include "grid/LevelSolver.h"
#include "grid/LevelsDatabase.h"
#include "menu/MenuController.h"
#include "platform/HeadlessRuntime.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CameraController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

struct Shape {
    int width;
    int height;
};

// Also names the test instances, where GoogleTest accepts only letters, digits and underscores,
// hence the x and no other separator.
std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

bool Overlap(const Rect& a, const Rect& b) {
    // Touching edges is not overlapping.
    constexpr float Slack = 0.5f;
    // The rectangles must intrude by more than half a pixel on both axes. If one ends at x = 100
    // and the other starts at 99.6, then 99.6 + 0.5 is not below 100, so they count as apart.
    return a.x + Slack < b.x + b.width && b.x + Slack < a.x + a.width && a.y + Slack < b.y + b.height &&
           b.y + Slack < a.y + a.height;
}

// The whole game as a player starts it, on a headless screen of one shape: the menu, the level
// page, a level, its level-complete panel. Every press is a real pointer press at the centre
// of what it presses.
class WindowShapes : public ::testing::TestWithParam<Shape> {
protected:
    // Members are destroyed from the last to the first, so the runtime goes before the services,
    // and the services before the database and audio they were given pointers to. Keep this order
    // when adding a member.
    LogCapture log;
    RecordingAudio audio;
    std::unique_ptr<LevelsDatabase> database;
    std::unique_ptr<content::GameServices> services;
    std::unique_ptr<HeadlessRuntime> rt;
    Shape shape = GetParam();

    WindowShapes() {
        auto loaded = LevelsDatabase::Load(std::filesystem::path(RAILSLIDE_ASSETS_DIR) / "levels" / "database.json");
        EXPECT_TRUE(loaded) << loaded.error;
        database = std::move(loaded.database);
        services = std::make_unique<content::GameServices>(
            content::GameServices::Setup{.levels = database.get(), .audio = &audio, .seed = 5});
        rt = std::make_unique<HeadlessRuntime>();
        // The size is set before the menu is loaded, so the first layout is already made for this
        // shape.
        rt->screen.width = shape.width;
        rt->screen.height = shape.height;
        content::RegisterScenes(rt->scenes, *database);
        SceneLoader::Instance().LoadMenuAtStartup("Menu");
        rt->RunFor(1.0f);
    }
    // Takes the runtime down while the services, database, audio and log are all still alive.
    ~WindowShapes() override { rt.reset(); }

    InterfaceSystem& Ui() const { return InterfaceSystem::Of(*rt); }

    Rect RectOf(GameObject& object) const { return RectTransform::Of(object).ScreenRect(); }

    // On the screen whole, and the first thing a press at its centre meets.
    ::testing::AssertionResult Pressable(const std::string& name) {
        GameObject* element = Ui().FindElement(name);
        if (!element) return ::testing::AssertionFailure() << name << " is not shown";
        const Rect r = RectOf(*element);
        const float w = static_cast<float>(shape.width);
        const float h = static_cast<float>(shape.height);
        // Half a pixel of tolerance on each side absorbs rounding in the layout.
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > w + 0.5f || r.y + r.height > h + 0.5f) {
            return ::testing::AssertionFailure() << name << " at (" << r.x << ", " << r.y << ") size " << r.width
                                                 << " x " << r.height << " runs off the screen";
        }
        GameObject* hit = Ui().ElementAt(r.Center());
        // What lies under the point may be a child, such as a caption on its button, so the walk
        // goes up through the parents. Meeting the element on the way counts as a hit; running out
        // of parents means something else is on top.
        for (GameObject* o = hit; o; o = o->transform.Parent() ? &o->transform.Parent()->GetGameObject() : nullptr) {
            if (o == element) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << name << " is covered by " << (hit ? hit->name : "nothing")
                                             << " at its centre";
    }

    // Compares each pair once. A name that is not shown ends the check early, since there is no
    // rectangle to compare.
    void ExpectApart(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                GameObject* a = Ui().FindElement(names[i]);
                GameObject* b = Ui().FindElement(names[j]);
                ASSERT_TRUE(a && b) << names[i] << ", " << names[j];
                EXPECT_FALSE(Overlap(RectOf(*a), RectOf(*b))) << names[i] << " overlaps " << names[j];
            }
        }
    }

    // When the element cannot be pressed, the assertion leaves only this helper: no tap is sent
    // and the calling test carries on.
    void Press(const std::string& name) {
        ASSERT_TRUE(Pressable(name));
        rt->Tap(RectOf(*Ui().FindElement(name)).Center());
    }

    // Where a box of the world lands on the screen.
    static Rect Project(const Camera& camera, Vec3 low, Vec3 high) {
        Vec2 min(1e9f), max(-1e9f);
        // The three bits of i pick low or high for x, y and z: i = 5 is binary 101, giving high x,
        // low y, high z. All eight corners are needed, as under perspective any of them may be the
        // outermost on screen.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
            const Vec3 s = camera.WorldToScreenPoint(corner);
            min = glm::min(min, Vec2(s.x, s.y));
            max = glm::max(max, Vec2(s.x, s.y));
        }
        return Rect::FromCorners(min, max);
    }

    // Cells are centred on whole coordinates, so a board 4 wide runs from -0.5 to 3.5. The level's
    // y runs along world z, and the box rises to 0.3 to take in some height above the cells'
    // plane.
    Rect Board() const {
        const Index2 size = LevelController::instance->Size();
        return Project(*Camera::Main(), Vec3(-0.5f, -0.5f, -0.5f),
                       Vec3(static_cast<float>(size.x) - 0.5f, 0.3f, static_cast<float>(size.y) - 0.5f));
    }

    // The board must lie wholly on the screen, without tolerance, and clear of each named element.
    // The camera is read at the moment of the call, so call this once the view has settled.
    void ExpectBoardWholeAndClear(const std::vector<std::string>& around) {
        const Rect board = Board();
        EXPECT_GE(board.x, 0.0f);
        EXPECT_GE(board.y, 0.0f);
        EXPECT_LE(board.x + board.width, static_cast<float>(shape.width));
        EXPECT_LE(board.y + board.height, static_cast<float>(shape.height));
        for (const std::string& name : around) {
            GameObject* element = Ui().FindElement(name);
            ASSERT_TRUE(element) << name;
            EXPECT_FALSE(Overlap(board, RectOf(*element))) << "the board lies under " << name;
        }
    }

    // The turning preview on the menu, every vertex of every shown mesh, a turn at a time.
    Rect Preview() {
        GameObject* stand = nullptr;
        for (int i = 0; i < rt->scenes.ObjectCount(); ++i) {
            // Searches every object by name; with several matches the last one wins.
            if (rt->scenes.ObjectAt(i).name == "skinPreview") stand = &rt->scenes.ObjectAt(i);
        }
        EXPECT_TRUE(stand);
        if (!stand) return {};
        Vec2 min(1e9f), max(-1e9f);
        std::vector<MeshRenderer*> meshes;
        stand->GetComponentsInChildren(meshes, false);
        // Takes 24 poses, 0 to 345 degrees, and grows one rectangle over them all, so the result
        // bounds the whole turn and not just the pose on show. The stand is left at 345 degrees.
        for (float angle = 0.0f; angle < 360.0f; angle += 15.0f) {
            stand->transform.SetLocalEulerAngles(Vec3(0.0f, angle, 0.0f));
            for (const MeshRenderer* mesh : meshes) {
                if (!mesh->gameObject.ActiveInHierarchy()) continue;
                const auto data = content::Meshes::Build(mesh->mesh);
                // A renderer whose mesh name is not among the built meshes adds nothing to the
                // bounds.
                if (!data) continue;
                const Mat4 world = mesh->transform.LocalToWorldMatrix();
                for (const content::MeshVertex& v : data->vertices) {
                    const Vec3 s = Camera::Main()->WorldToScreenPoint(Vec3(world * Vec4(v.position, 1.0f)));
                    min = glm::min(min, Vec2(s.x, s.y));
                    max = glm::max(max, Vec2(s.x, s.y));
                }
            }
        }
        return Rect::FromCorners(min, max);
    }

    void ExpectPreviewClear() {
        const Rect preview = Preview();
        for (const char* name : {"tagline", "playButton"}) {
            EXPECT_FALSE(Overlap(preview, RectOf(*Ui().FindElement(name)))) << "the preview crosses " << name;
        }
        EXPECT_GE(preview.x, 0.0f);
        EXPECT_LE(preview.x + preview.width, static_cast<float>(shape.width));
    }

    // Fails if the element has not appeared within the limit. The extra half second lets movement
    // or fading that begins with its appearance go on before anything is measured or pressed.
    void WaitUntilShown(const std::string& name) {
        ASSERT_TRUE(rt->RunUntil([&] { return Ui().FindElement(name) != nullptr; }, 600)) << name;
        rt->RunFor(0.5f);
    }

    // Solves the loaded level and performs the answer as real drags. The answer starts from the
    // level's opening position, so no swipe may have been made before the call.
    void PlayTheLevelThrough() {
        const SolveResult answer = LevelSolver::Solve(*LevelController::instance->level);
        ASSERT_EQ(answer.outcome, SolveResult::Outcome::Solved);
        const Vec2 centre(static_cast<float>(shape.width) * 0.5f, static_cast<float>(shape.height) * 0.5f);
        // A swipe long enough on any screen, short enough for the smallest.
        const float length = static_cast<float>(std::min(shape.width, shape.height)) * 0.2f;
        for (const Index2 swipe : answer.swipes) {
            rt->Drag(centre, centre + Vec2(static_cast<float>(swipe.x), static_cast<float>(swipe.y)) * length, 4);
            // The next drag must wait until the controller has touch active again. The final swipe
            // may end the level instead, so completion also ends the wait.
            ASSERT_TRUE(rt->RunUntil([] {
                return LevelController::instance->isTouchActive || LevelController::instance->LevelCompleteStarted();
            }, 120));
            rt->Step(2);
        }
        ASSERT_TRUE(LevelController::instance->LevelCompleteStarted());
    }
};

TEST_P(WindowShapes, EveryScreenIsWholeAndEveryButtonPressable) {
    SCOPED_TRACE(Name(shape));
    // The menu's main page.
    for (const char* name : {"playButton", "storeButton", "settingsButton"}) EXPECT_TRUE(Pressable(name));
    ExpectApart({"tagline", "playButton", "storeButton", "settingsButton"});
    ExpectPreviewClear();
    for (const std::string skin : {"Cart1", "Cart3"}) {
        services->Skins().SelectProduct(skin);
        ExpectPreviewClear();
    }

    // The level page.
    Press("playButton");
    WaitUntilShown("levelsPanel");
    EXPECT_TRUE(Pressable("backButton"));
    EXPECT_TRUE(Pressable("level 1"));
    EXPECT_TRUE(Pressable("level 4")) << "the first row is there whole";
    ExpectApart({"backButton", "level 1", "level 2", "level 3", "level 4"});
    Press("level 1");
    ASSERT_TRUE(rt->RunUntil([] { return SceneManager::GetActiveSceneName() == "Game"; }, 120));

    // A level under its tap-to-play overlay, then in play.
    WaitUntilShown("menuPanel");
    Press("menuPanel");
    rt->RunFor(0.5f);
    const std::vector<std::string> corners{"menuButton", "reloadButton", "skipButton", "shareButton"};
    for (const std::string& name : corners) EXPECT_TRUE(Pressable(name));
    ExpectApart({"menuButton", "reloadButton", "skipButton", "shareButton", "levelText1"});
    ExpectBoardWholeAndClear({"menuButton", "reloadButton", "skipButton", "shareButton", "levelText1"});

    Press("reloadButton");
    rt->RunFor(0.2f);
    Press("menuPanel");
    rt->RunFor(0.3f);

    // The level-complete panel.
    PlayTheLevelThrough();
    ASSERT_TRUE(rt->RunUntil([this] {
        return Ui().FindElement("nextLevelButton") && UIController::instance->levelCompleteCanvasGroup->alpha >= 1.0f;
    }, 600));
    EXPECT_TRUE(Pressable("nextLevelButton"));
    // The panel's own parts, and the level's counts that stay in sight above it.
    ExpectApart({"nextLevelButton", "levelCompleteTitle", "levelCompleteSwipesText", "levelCompletePraiseText",
                 "starSlot 1", "starSlot 2", "starSlot 3", "movesText", "bestText", "levelText1"});
    Press("nextLevelButton");
    ASSERT_TRUE(rt->RunUntil([] { return GameController::CurrentLevelNumber() == 2; }, 600));

    // The largest shipped level still fits, clear of the buttons.
    WaitUntilShown("menuPanel");
    const LevelDBItem* largest = nullptr;
    for (const LevelDBItem& item : database->Levels()) {
        const auto area = [](const LevelDBItem& i) { return i.level->size.x * i.level->size.y; };
        if (!largest || area(item) > area(*largest)) largest = &item;
    }
    LevelController::Load(*largest->level);
    // Its hint card, on the overlay, lies under the level's counts and clear of the board at rest.
    rt->RunFor(3.0f);
    const char* card = Ui().FindElement("goldTutorialPanel") ? "goldTutorialPanel" : "minesTutorialPanel";
    ASSERT_TRUE(Ui().FindElement(card)) << "the largest level has gold or mines";
    ExpectApart({card, "levelText1", "movesText", "bestText"});
    // A landscape screen short of the side-by-side layout gives the board the whole height:
    // there the card lies over its far edge until the tap that starts the level takes it
    // away. Side by side, it is in the column beside the board.
    const bool sideBySide = shape.width * 2 >= shape.height * 3;
    if (shape.height > shape.width || sideBySide) ExpectBoardWholeAndClear({card});
    Press("menuPanel");
    rt->RunFor(3.0f);
    ExpectBoardWholeAndClear({"menuButton", "reloadButton", "skipButton", "shareButton", "levelText1"});

    Press("menuButton");
    ASSERT_TRUE(rt->RunUntil([] { return SceneManager::GetActiveSceneName() == "Menu"; }, 120));
}

// A phone turned on its side and back, on the menu and in a level: the interface moves to its
// column and back at once, the turning cart and the board are framed again beside it, and
// every button stays pressable.
using TurnedScreen = WindowShapes;

TEST_P(TurnedScreen, TheLayoutFollowsTheScreen) {
    const Shape upright = shape;
    const auto turn = [this](Shape to) {
        shape = to;
        rt->screen.width = to.width;
        rt->screen.height = to.height;
        rt->Step(2);
    };
    const std::vector<std::string> level{"menuButton", "reloadButton", "skipButton", "shareButton", "levelText1"};

    const Rect play = RectOf(*Ui().FindElement("playButton"));
    for (const Shape s : {Shape{1688, 780}, upright}) {
        SCOPED_TRACE(Name(s));
        turn(s);
        for (const char* name : {"playButton", "storeButton", "settingsButton", "dailyButton"}) EXPECT_TRUE(Pressable(name));
        ExpectApart({"tagline", "playButton", "storeButton", "settingsButton", "dailyButton"});
        ExpectPreviewClear();
    }
    EXPECT_EQ(RectOf(*Ui().FindElement("playButton")).Center(), play.Center()) << "back where it was built";

    Press("playButton");
    WaitUntilShown("levelsPanel");
    Press("level 1");
    ASSERT_TRUE(rt->RunUntil([] { return SceneManager::GetActiveSceneName() == "Game"; }, 120));
    WaitUntilShown("menuPanel");
    Press("menuPanel");
    rt->RunFor(0.5f);
    const Rect menu = RectOf(*Ui().FindElement("menuButton"));
    for (const Shape s : {Shape{1688, 780}, upright}) {
        SCOPED_TRACE(Name(s));
        turn(s);
        for (const std::string& name : level) {
            if (name != "levelText1") {
                EXPECT_TRUE(Pressable(name));
            }
        }
        ExpectApart(level);
        ExpectBoardWholeAndClear(level);
        // Framed for the layout of this shape, not the last one.
        const Index2 size = LevelController::instance->Size();
        const Vec3 centre(static_cast<float>(size.x) * 0.5f - 0.5f, 0.0f, static_cast<float>(size.y) * 0.5f - 0.5f);
        const CameraController& framing = *CameraController::instance.Get();
        const Vec3 framed = framing.TargetFor(centre, size);
        EXPECT_NEAR(glm::distance(framing.transform.Position(), framed), 0.0f, 1e-4f);
    }
    EXPECT_EQ(RectOf(*Ui().FindElement("menuButton")).Center(), menu.Center());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TurnedScreen, ::testing::Values(Shape{540, 960}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

// Portrait phones, a tablet, landscape windows down to a letterbox strip, a phone on its side
// and a window just short of the side-by-side layout, and 4K.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1920, 1080}, Shape{960, 540},
                                           Shape{1280, 400}, Shape{360, 640}, Shape{540, 700}, Shape{768, 1024},
                                           Shape{360, 800}, Shape{3840, 2160}, Shape{1688, 780}, Shape{1438, 960}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

}  // namespace
