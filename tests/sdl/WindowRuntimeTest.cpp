// Runs the engine on a real window (under a virtual screen in CI) and looks at the picture.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include <SDL_timer.h>
#include <glm/ext/matrix_transform.hpp>
#include <unistd.h>

#include "app/GameArt.h"
#include "platform/core/Time.h"
#include "platform/gl/Font.h"
#include "platform/gl/Renderer.h"
#include "platform/motion/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/WindowRuntime.h"
#include "platform/storage/AssetLocator.h"

using namespace railslide;
using namespace railslide::platform;
using railslide::platform::sdl::WindowRuntime;
using railslide::platform::sdl::WindowRuntimeOptions;

namespace {

constexpr int Columns = 4;
constexpr int Rows = 5;
// In bytes this is about (51, 77, 153), the numbers IsBackground compares with; change both
// together.
constexpr Color Background{0.20f, 0.30f, 0.60f, 1.0f};
constexpr Color Red{0.90f, 0.20f, 0.15f, 1.0f};
constexpr Color Blue{0.10f, 0.20f, 0.95f, 1.0f};

struct Rgb {
    int r, g, b;
};

// Opens a fresh runtime in a real window for each test. Without vsync and pacing, Step and Run go
// as fast as the machine allows, so the tests that depend on time wait for it themselves.
class WindowRuntimeTest : public testing::Test {
protected:
    void SetUp() override {
        WindowRuntimeOptions options;
        options.window.title = "Railslide window test";
        options.window.vsync = false;
        options.paced = false;
        std::string error;
        runtime = WindowRuntime::Open(options, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use runtime
        // without checking it.
        ASSERT_TRUE(runtime) << error;
        // The virtual screen may take the focus from the window as it likes; the tests' own
        // changes are the only ones that pause it.
        runtime->GetWindow().FollowOnlySimulatedWindowChanges(true);
        app::AddGameArt(runtime->GetRenderer());
    }

    // The playfield's view: pitched 60 degrees, the grid filling the screen's width.
    Camera& AddCamera() {
        GameObject& o = GameObject::Create("Main Camera");
        o.tag = "MainCamera";
        const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
        // The half angle of 30 degrees assumes a field of view of 60. On a 9:16 screen the height
        // is 5.5 / 0.65, about 8.5, and the camera stands about 4.9 behind the centre so that its
        // middle ray meets it.
        const float height = (Columns + 1.5f) / (2.0f * std::tan(glm::radians(30.0f)) * aspect);
        const Vec3 centre(0.5f * Columns - 0.5f, 0.0f, 0.5f * Rows - 0.5f);
        o.transform.SetPosition(Vec3(centre.x, height, centre.z - height * std::tan(glm::radians(30.0f))));
        o.transform.SetLocalEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
        Camera& camera = o.AddComponent<Camera>();
        camera.backgroundColor = Background;
        return camera;
    }

    // The tile refers to the caller's material by address, so a later change to that material is
    // meant to show on each tile that was given it.
    MeshRenderer& AddTile(int x, int z, Material& material) {
        GameObject& o = GameObject::Create("Tile " + std::to_string(x) + "," + std::to_string(z));
        o.transform.SetPosition(Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
        return o.AddComponent<MeshRenderer>("Tile", &material);
    }

    // The colour drawn where the camera sees this world point.
    Rgb At(const Camera& camera, Vec3 world) {
        const std::vector<std::uint8_t>& rgba = runtime->CaptureFrame();
        const Vec3 screen = camera.WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        // Screen points count y from the bottom, but the picture's rows run from the top: y = 0 is
        // the last row.
        const int row = Screen::Height() - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < Screen::Width() && row >= 0 && row < Screen::Height()) << "off screen";
        // EXPECT_TRUE only records the failure, so the function has to leave before it indexes
        // outside the picture. The colour -1, -1, -1 passes none of the three colour tests below.
        if (x < 0 || x >= Screen::Width() || row < 0 || row >= Screen::Height()) return {-1, -1, -1};
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * Screen::Width() + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Six steps either way allow for rounding, yet keep any shaded red or blue tile from passing
    // as background.
    static bool IsBackground(Rgb c) {
        return std::abs(c.r - 51) <= 6 && std::abs(c.g - 77) <= 6 && std::abs(c.b - 153) <= 6;
    }
    // Compares channels with each other instead of with fixed values, because lighting changes how
    // bright a tile comes out.
    static bool IsReddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
    static bool IsBluish(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; }

    static std::string Describe(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    std::unique_ptr<WindowRuntime> runtime;
};

Vec3 TileTop(int x, int z) { return Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)); }

}  // namespace

TEST(WindowRuntimeFont, AFontWiderThanTheInterfaceAtlasIsRefused) {
    // A whole, consistent atlas, but twice as wide as the interface's atlas: each of its rows
    // would run into the next, and, lower than every other image and so packed last, its last
    // one past the atlas's end.
    gl::Font::Atlas atlas;
    atlas.bakeHeight = 40;
    atlas.ascent = 30.0f;
    atlas.descent = -8.0f;
    atlas.bitmapWidth = 2048;
    atlas.bitmapHeight = 2;
    // One glyph spans the whole bitmap of 2048 by 2 texels, and the bitmap holds one byte for each
    // of them.
    atlas.glyphs = {{'?', 20.0f, {0, -20}, {2048, 2}, {0, 0}}};
    atlas.bitmap.assign(2048 * 2, 200);
    const std::vector<std::uint8_t> bytes = gl::Font::Encode(atlas);
    // The process id keeps test runs that share the temporary directory from using the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("railslide-" + std::to_string(::getpid()) + "-wide.atlas");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the window opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));

    WindowRuntimeOptions options;
    options.window.title = "Railslide window test";
    options.window.hidden = true;
    options.window.fontPath = file.string();
    std::string error;
    EXPECT_EQ(WindowRuntime::Open(options, &error), nullptr);
    std::filesystem::remove(file);
    // The message has to name the file and its width, which shows that Open failed over this font
    // and not for another reason.
    EXPECT_NE(error.find("wide.atlas: its bitmap is 2048 texels wide"), std::string::npos) << error;
}

TEST_F(WindowRuntimeTest, DrawsTheScenesRenderersThroughTheMainCamera) {
    Camera& camera = AddCamera();
    Material& path = runtime->materials.Get("Path");
    path.SetColor(Red);
    Material& invisible = runtime->materials.Get("Invisible");
    invisible.SetColor(Red);
    invisible.SetAlpha(0.0f);

    // The five cells that are not plain tiles: (1, 1) is fully transparent, (2, 3) glows, (3, 0)
    // has its renderer disabled, (0, 4) is an inactive object and (0, 0) is kept across scene
    // loads. Each is added by hand below, so no ordinary tile lies under it to hide a mistake.
    auto special = [](int x, int z) {
        return (x == 1 && z == 1) || (x == 2 && z == 3) || (x == 3 && z == 0) || (x == 0 && z == 4) ||
               (x == 0 && z == 0);
    };
    for (int z = 0; z < Rows; ++z)
        for (int x = 0; x < Columns; ++x)
            if (!special(x, z)) AddTile(x, z, path);
    AddTile(1, 1, invisible);
    // A path marker's glow, on this renderer only.
    MeshRenderer& glowing = AddTile(2, 3, path);
    // The block belongs to this one renderer, while the material stays shared; had the glow
    // reached the material, the other tiles would fail the red test.
    MaterialPropertyBlock block;
    block.SetColor(Material::EmissionColorId, Color(0.0f, 0.9f, 0.0f, 1.0f));
    glowing.SetPropertyBlock(block);
    // Two separate ways to hide a tile, through the component and through its object; both must
    // leave bare background.
    AddTile(3, 0, path).enabled = false;
    AddTile(0, 4, path).gameObject.SetActive(false);
    // Off the grid, under a moved parent, so its place comes from the world matrix.
    GameObject& train = GameObject::Create("Train");
    // The cart's world position is (-1.6, 0, 2), left of the grid. Drawn from its local position
    // it would stand at (0, 0, 2), on a tile.
    train.transform.SetPosition(Vec3(-1.6f, 0.0f, 0.0f));
    GameObject& cart = GameObject::Create("Cart", &train.transform);
    cart.transform.SetLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
    cart.AddComponent<MeshRenderer>("Cart0", &runtime->materials.Get("Cart"));
    // Kept across scene loads, and drawn all the same.
    GameObject& kept = GameObject::Create("Kept tile");
    kept.transform.SetPosition(TileTop(0, 0));
    kept.AddComponent<MeshRenderer>("Tile", &path);
    DontDestroyOnLoad(kept);

    // Run returns the number of frames it ran, which must match the frame counter when nothing has
    // quit.
    ASSERT_EQ(runtime->Run(3), 3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(Screen::Width(), runtime->GetWindow().DrawableSize().x);
    EXPECT_EQ(Screen::Height(), runtime->GetWindow().DrawableSize().y);

    {
        const std::vector<std::uint8_t>& rgba = runtime->CaptureFrame();
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(Screen::Width() * Screen::Height() * 4));
        std::set<std::uint32_t> colours;
        // Colours are grouped by their upper five bits, so slight differences in shading do not
        // make a flat picture look varied.
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            colours.insert(static_cast<std::uint32_t>(rgba[i] >> 3 << 10 | rgba[i + 1] >> 3 << 5 | rgba[i + 2] >> 3));
        EXPECT_GT(colours.size(), 12u) << "the picture is blank or nearly one colour";
    }

    for (int z = 0; z < Rows; ++z)
        for (int x = 0; x < Columns; ++x) {
            SCOPED_TRACE(testing::Message() << "tile " << x << "," << z);
            const Rgb c = At(camera, TileTop(x, z));
            if ((x == 1 && z == 1) || (x == 3 && z == 0) || (x == 0 && z == 4)) {
                EXPECT_TRUE(IsBackground(c)) << Describe(c);
            } else if (x == 2 && z == 3) {
                // The green glow comes on top of the lit red, so red may be high here as well;
                // only green and blue are judged.
                EXPECT_GT(c.g, 200) << Describe(c);
                EXPECT_GT(c.g, c.b + 60) << Describe(c);
            } else {
                EXPECT_TRUE(IsReddish(c)) << Describe(c);
            }
        }

    bool cartSeen = false;
    // Aims a little above the cart's origin and searches 8 pixels to each side, since the model
    // need not cover that exact point. Nothing else stands there, so one pixel that is not
    // background is proof enough.
    const Vec3 cartOnScreen = camera.WorldToScreenPoint(cart.transform.Position() + Vec3(0.0f, 0.2f, 0.0f));
    const std::vector<std::uint8_t>& rgba = runtime->CaptureFrame();
    for (int dy = -8; dy <= 8 && !cartSeen; ++dy)
        for (int dx = -8; dx <= 8 && !cartSeen; ++dx) {
            const int x = static_cast<int>(cartOnScreen.x) + dx;
            const int row = Screen::Height() - 1 - (static_cast<int>(cartOnScreen.y) + dy);
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * Screen::Width() + x) * 4];
            cartSeen = !IsBackground({p[0], p[1], p[2]});
        }
    EXPECT_TRUE(cartSeen) << "no cart where the camera sees it";

    // One colour change on the shared material shows on every tile that uses it; the
    // invisible one fading in shows between the ground and its colour.
    path.SetColor(Blue);
    invisible.SetAlpha(0.5f);
    ASSERT_TRUE(runtime->Step());
    // The first of these is the tile kept across loads, which shares the material like the others.
    for (const glm::ivec2& tile : {glm::ivec2(0, 0), glm::ivec2(3, 4), glm::ivec2(1, 2)}) {
        const Rgb c = At(camera, TileTop(tile.x, tile.y));
        EXPECT_TRUE(IsBluish(c)) << tile.x << "," << tile.y << ": " << Describe(c);
    }
    const Rgb half = At(camera, TileTop(1, 1));
    EXPECT_FALSE(IsBackground(half)) << Describe(half);
    // Half red over the background comes to about 140 red and 96 blue before shading. The limits
    // of 81 and 123 lie between that and the background's 51 and 153, with room for the light.
    EXPECT_GT(half.r, 51 + 30) << Describe(half);
    EXPECT_LT(half.b, 153 - 30) << Describe(half);

    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "window-runtime.png";
    // A picture left by an earlier run must not pass for this one.
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(runtime->Screenshot(file.string(), &error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), head.size()));
    EXPECT_EQ(std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    // Width and height stand at bytes 16 and 20 of a PNG, highest byte first.
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), Screen::Width());
    EXPECT_EQ(be32(20), Screen::Height());
}

TEST_F(WindowRuntimeTest, ASpriteAddedAfterTheFirstFramesIsDrawnAndTheOthersStayPut) {
    gl::Renderer& renderer = runtime->GetRenderer();
    // A frame has already run, so the sprite below joins a renderer that is in use.
    ASSERT_TRUE(runtime->Step());
    const gl::Renderer::SpriteId rounded = renderer.FindSprite("RoundedRect");
    ASSERT_NE(rounded, gl::Renderer::NoSprite);

    ImageData red;
    red.width = red.height = 8;
    for (int i = 0; i < 64; ++i) red.rgba.insert(red.rgba.end(), {230, 20, 20, 255});
    const gl::Renderer::SpriteId late = renderer.AddSprite("LateRed", red);
    ASSERT_NE(late, gl::Renderer::NoSprite);
    // The name is looked up before the image is judged, so even an empty image returns the sprite
    // that is already there.
    EXPECT_EQ(renderer.AddSprite("LateRed", ImageData{}), late) << "a known name keeps its sprite";
    EXPECT_EQ(renderer.AddSprite("RoundedRect", red), rounded);

    // Each bad image breaks one rule between its fields: a width of 4096 with data for 8, a buffer
    // of 255 bytes where 8 * 8 * 4 = 256 are due, and a border of 5 on both sides, 10 in all, of
    // an image 8 wide.
    ImageData wide = red;
    wide.width = 4096;
    ImageData torn = red;
    torn.rgba.pop_back();
    ImageData bordered = red;
    bordered.border = 5;
    for (const ImageData* bad : {&wide, &torn, &bordered})
        EXPECT_EQ(renderer.AddSprite("Bad", *bad), gl::Renderer::NoSprite);
    EXPECT_EQ(renderer.AddSprite("Empty", ImageData{}), gl::Renderer::NoSprite);

    const glm::ivec2 size = runtime->GetWindow().DrawableSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    // Drives the renderer directly instead of through Step. The pixels are read before EndFrame,
    // while the frame is still open.
    renderer.BeginFrame(size, Background);
    renderer.DrawSprite({0.0f, 0.0f, w * 0.5f, h}, rounded, Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    renderer.DrawSprite({w * 0.5f, 0.0f, w * 0.5f, h}, late, Color(1.0f, 1.0f, 1.0f, 1.0f));
    const std::vector<std::uint8_t>& rgba = renderer.ReadPixels();
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    const Rgb left = at(size.x / 4, size.y / 2);
    const Rgb right = at(size.x * 3 / 4, size.y / 2);
    // White shows that the late sprite left the earlier one's texels alone; red on the right shows
    // that its own were taken up after the first frame.
    EXPECT_TRUE(left.r > 240 && left.g > 240 && left.b > 240) << Describe(left);
    EXPECT_TRUE(IsReddish(right) && right.r > 200) << Describe(right);
    renderer.EndFrame();
}

// A page starts its renderer in pieces: the programs compiled while the art is added, the
// atlas packed and uploaded a step at a time, a sprite arriving halfway. The picture is the one
// a renderer made at once draws.
TEST_F(WindowRuntimeTest, ARendererStartedInPiecesDrawsAsOneMadeAtOnce) {
    const glm::ivec2 size = runtime->GetWindow().DrawableSize();
    ImageData red;
    red.width = red.height = 8;
    for (int i = 0; i < 64; ++i) red.rgba.insert(red.rgba.end(), {230, 20, 20, 255});
    auto draw = [&](gl::Renderer& renderer) {
        const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
        renderer.BeginFrame(size, Background);
        renderer.DrawSprite({0.0f, 0.0f, w * 0.5f, h * 0.5f}, "RoundedRect", Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
        renderer.DrawSprite({w * 0.5f, 0.0f, w * 0.5f, h * 0.5f}, "LateRed", Color(1.0f, 1.0f, 1.0f, 1.0f));
        renderer.DrawText("Level 12", {w * 0.5f, h * 0.75f}, h * 0.1f, Color(1.0f, 1.0f, 1.0f, 1.0f));
        std::vector<std::uint8_t> picture = renderer.ReadPixels();
        renderer.EndFrame();
        return picture;
    };

    gl::Renderer& whole = runtime->GetRenderer();
    whole.AddSprite("LateRed", red);
    const std::vector<std::uint8_t> expected = draw(whole);

    const std::string font = AssetLocator::Path("fonts/DejaVuSans-Bold.atlas").string();
    std::string error;
    std::unique_ptr<gl::Renderer> pieces = gl::Renderer::Start(font, false, &error);
    ASSERT_TRUE(pieces) << error;
    while (pieces->StartNextProgram()) {
    }
    app::AddGameArt(*pieces);
    ASSERT_TRUE(pieces->ProgramsLinked());
    ASSERT_TRUE(pieces->Finish(&error)) << error;
    int steps = 1;
    EXPECT_FALSE(pieces->PackAtlasStep()) << "the packing comes before any upload";
    pieces->AddSprite("LateRed", red);
    while (!pieces->PackAtlasStep()) ++steps;
    // The sprite that came halfway had the atlas packed again, a step at a time as well.
    while (!pieces->PackAtlasStep()) ++steps;
    EXPECT_GT(steps, 3);
    const std::vector<std::uint8_t> got = draw(*pieces);
    ASSERT_EQ(got.size(), expected.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
    EXPECT_EQ(differing, 0u);
}

TEST(WindowRuntimeFont, ARendererStartedInPiecesNamesAMissingFont) {
    std::string error;
    EXPECT_EQ(gl::Renderer::Start("/nonexistent/railslide.atlas", false, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/railslide.atlas"), std::string::npos) << error;
}

TEST_F(WindowRuntimeTest, FramesRunOnRealTimeClampedAfterAStall) {
    AddCamera();
    ASSERT_TRUE(runtime->Step());
    SDL_Delay(20);
    ASSERT_TRUE(runtime->Step());
    // A millisecond less than the delay, to allow for timer rounding.
    EXPECT_GE(Time::UnscaledDeltaTime(), 0.019f);
    SDL_Delay(300);
    ASSERT_TRUE(runtime->Step());
    // The frame really took 0.3 s or more, so exactly 0.1 shows the upper limit at work.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);

    runtime->Quit();
    // After Quit no frame runs, so the counter stays at the three steps made above.
    EXPECT_FALSE(runtime->Step());
    EXPECT_EQ(runtime->Run(10), 0);
    EXPECT_EQ(Time::FrameCount(), 3);
}

// A still screen is not drawn again; anything that moves or changes colour is, at once.
TEST_F(WindowRuntimeTest, AFrameShowingWhatIsOnScreenIsNeitherDrawnNorShown) {
    AddCamera();
    Material& path = runtime->materials.Get("Path");
    path.SetColor(Red);
    MeshRenderer& tile = AddTile(1, 1, path);
    ASSERT_TRUE(runtime->Step());
    EXPECT_TRUE(runtime->LastFrameDrawn()) << "the first frame shows the scene";
    const long drawn = runtime->DrawnFrames();
    runtime->Run(5);
    EXPECT_EQ(runtime->DrawnFrames(), drawn) << "nothing changed";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes build on each other. The tile is already hidden when the camera turns, so that
    // frame must be drawn for the camera's sake alone.
    const Case cases[] = {
        {"moved", [&] { tile.transform.SetPosition(TileTop(2, 1)); }},
        {"coloured", [&] { path.SetColor(Blue); }},
        {"hidden", [&] { tile.gameObject.SetActive(false); }},
        {"camera turned", [&] { Camera::Main()->transform.SetLocalEulerAngles(Vec3(55.0f, 0.0f, 0.0f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_TRUE(runtime->Step());
        EXPECT_TRUE(runtime->LastFrameDrawn());
        // The second step changes nothing, so it must rest. That shows a change is drawn once and
        // gives the next case a still screen to start from.
        ASSERT_TRUE(runtime->Step());
        EXPECT_FALSE(runtime->LastFrameDrawn());
    }

    // A tween moves it every frame it runs, and every one of those frames is drawn. Unpaced,
    // an undrawn frame lasts microseconds, so the tween must be quick enough for each of them
    // to move the tile by more than a float can lose, and slow enough that ten frames of the
    // longest step (0.1 s) leave it running.
    tile.gameObject.SetActive(true);
    const TweenHandle tween = Tweens::Move(tile.transform, TileTop(0, 3), 2.0f);
    // Taken after the tile is shown again but before any frame, so all ten frames count, including
    // the one that brings the tile back.
    const long before = runtime->DrawnFrames();
    runtime->Run(10);
    EXPECT_EQ(runtime->DrawnFrames(), before + 10);
    // The picture can still be taken while the screen rests.
    Tweens::Kill(tween);
    // Only the second frame is judged; the first may still have a change to draw.
    runtime->Run(2);
    EXPECT_FALSE(runtime->LastFrameDrawn());
    EXPECT_FALSE(runtime->CaptureFrame().empty());
}

// A frame whose world is the last one's draws no mesh: the kept picture of the world is shown
// again with the interface drawn over it, where it is now.
TEST_F(WindowRuntimeTest, AFrameWhereOnlyTheInterfaceChangesKeepsThePictureOfTheWorld) {
    Camera& camera = AddCamera();
    gl::Renderer& renderer = runtime->GetRenderer();
    const glm::ivec2 size = runtime->GetWindow().DrawableSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const Vec3 screen = camera.WorldToScreenPoint(TileTop(1, 1));
    const glm::mat4 tile = glm::translate(glm::mat4(1.0f), glm::vec3(TileTop(1, 1)));
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    auto frame = [&](glm::mat4 model, float rectLeft) {
        renderer.BeginFrame(size, Background);
        renderer.SetCamera(camera.ViewMatrix(), camera.ProjectionMatrix(), gl::LightDirection);
        renderer.DrawMesh("Tile", model, Red);
        renderer.DrawRect({rectLeft, 0.0f, w * 0.25f, h * 0.1f}, white);
        renderer.EndFrame();
        return renderer.LastFrameStats();
    };
    auto at = [&](float x, float yFromBottom) {
        const std::vector<std::uint8_t>& rgba = renderer.ReadPixels();
        const int row = size.y - 1 - static_cast<int>(yFromBottom);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * size.x + static_cast<int>(x)) * 4];
        return Rgb{p[0], p[1], p[2]};
    };

    EXPECT_FALSE(frame(tile, 0.0f).worldKept);
    const long calls = renderer.DrawCalls();
    const gl::FrameStats moved = frame(tile, w * 0.5f);
    EXPECT_TRUE(moved.worldKept);
    EXPECT_EQ(moved.meshDraws, 0);
    EXPECT_EQ(renderer.DrawCalls(), calls + 1) << "the interface alone";
    const Rgb tileColour = at(screen.x, screen.y);
    EXPECT_TRUE(IsReddish(tileColour)) << Describe(tileColour);
    const Rgb left = at(w * 0.1f, h * 0.05f);
    const Rgb right = at(w * 0.6f, h * 0.05f);
    EXPECT_TRUE(IsBackground(left)) << "the interface moved off it: " << Describe(left);
    EXPECT_TRUE(right.r > 240 && right.g > 240 && right.b > 240) << Describe(right);

    const gl::FrameStats turned = frame(glm::translate(tile, glm::vec3(1.0f, 0.0f, 0.0f)), w * 0.5f);
    EXPECT_FALSE(turned.worldKept) << "a moved tile draws the world again";
    EXPECT_GT(turned.meshDraws, 0);
    EXPECT_TRUE(IsBackground(at(screen.x, screen.y)));
}

// While the world is kept, a frame in which one piece of the interface moves draws the
// interface again only around where it was and is, and the picture is the one a whole frame
// draws: a see-through square passing over a bar and the tile, the text beside them staying.
TEST_F(WindowRuntimeTest, AFrameWhereOnePieceOfTheInterfaceMovesMendsOnlyAroundItAsAWholeFrameWould) {
    Camera& camera = AddCamera();
    gl::Renderer& renderer = runtime->GetRenderer();
    const glm::ivec2 size = runtime->GetWindow().DrawableSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const glm::mat4 tile = glm::translate(glm::mat4(1.0f), glm::vec3(TileTop(1, 1)));
    const Vec3 tileOnScreen = camera.WorldToScreenPoint(TileTop(1, 1));
    auto frame = [&](glm::mat4 model, float squareLeft) {
        renderer.BeginFrame(size, Background);
        renderer.SetCamera(camera.ViewMatrix(), camera.ProjectionMatrix(), gl::LightDirection);
        renderer.DrawMesh("Tile", model, Red);
        renderer.DrawRect({0.0f, tileOnScreen.y - h * 0.05f, w, h * 0.1f}, Color(1.0f, 1.0f, 1.0f, 0.5f));
        renderer.DrawRect({squareLeft, tileOnScreen.y - h * 0.04f, w * 0.1f, w * 0.1f}, Color(0.1f, 0.9f, 0.2f, 0.6f));
        renderer.DrawText("SWIPES 3", {w * 0.5f, h * 0.9f}, h * 0.05f, Color(1.0f, 1.0f, 1.0f, 1.0f));
        renderer.EndFrame();
        return renderer.LastFrameStats();
    };
    const long whole = static_cast<long>(size.x) * size.y;

    frame(tile, 0.0f);
    const gl::FrameStats first = frame(tile, w * 0.2f);
    ASSERT_TRUE(first.worldKept);
    const gl::FrameStats moved = frame(tile, tileOnScreen.x - w * 0.05f);
    ASSERT_TRUE(moved.worldKept);
    EXPECT_TRUE(moved.pictureShown);
    EXPECT_GT(moved.interfacePixels, 0);
    EXPECT_LT(moved.interfacePixels, whole / 4) << "only around the square, where it was and is";
    const std::vector<std::uint8_t> mended = renderer.ReadPixels();

    // A change over most of the screen is drawn as a whole frame; the picture is made again
    // from the frame after, and mended from then on.
    auto veiled = [&](float alpha) {
        renderer.BeginFrame(size, Background);
        renderer.SetCamera(camera.ViewMatrix(), camera.ProjectionMatrix(), gl::LightDirection);
        renderer.DrawMesh("Tile", tile, Red);
        renderer.DrawRect({0.0f, 0.0f, w, h}, Color(0.0f, 0.0f, 0.0f, alpha));
        renderer.EndFrame();
        return renderer.LastFrameStats();
    };
    frame(tile, 0.0f);
    const gl::FrameStats veil = veiled(0.2f);
    EXPECT_TRUE(veil.worldKept);
    EXPECT_FALSE(veil.pictureShown);
    EXPECT_EQ(veil.interfacePixels, whole);
    const gl::FrameStats remade = veiled(0.3f);
    EXPECT_TRUE(remade.pictureShown);
    EXPECT_EQ(remade.interfacePixels, whole) << "the picture made again";
    EXPECT_EQ(veiled(0.3f).interfacePixels, 0) << "nothing changed: the picture shown as it is";
    frame(tile, tileOnScreen.x - w * 0.05f);

    frame(glm::translate(tile, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f);
    const gl::FrameStats drawnWhole = frame(tile, tileOnScreen.x - w * 0.05f);
    ASSERT_FALSE(drawnWhole.worldKept);
    EXPECT_EQ(drawnWhole.interfacePixels, whole);
    const std::vector<std::uint8_t>& reference = renderer.ReadPixels();
    ASSERT_EQ(mended.size(), reference.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < mended.size(); i += 4)
        if (std::memcmp(&mended[i], &reference[i], 3) != 0) ++differing;
    EXPECT_EQ(differing, 0u) << "pixels the mended frame has otherwise than a whole one";
}

// A drawable that keeps what was drawn in it (the window shows a frame by copying the part
// that changed to the screen) is given only that part of the kept picture, and holds the whole
// frame all the same; one whose contents are not known (lost, or swapped) gets all of it.
TEST_F(WindowRuntimeTest, ADrawableThatKeepsItsPictureGetsOnlyWhatChangedAndStillHoldsTheWholeFrame) {
    Camera& camera = AddCamera();
    gl::Renderer& renderer = runtime->GetRenderer();
    const glm::ivec2 size = runtime->GetWindow().DrawableSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const glm::mat4 tile = glm::translate(glm::mat4(1.0f), glm::vec3(TileTop(1, 1)));
    const Vec3 tileOnScreen = camera.WorldToScreenPoint(TileTop(1, 1));
    auto frame = [&](glm::mat4 model, float squareLeft) {
        renderer.BeginFrame(size, Background);
        renderer.SetCamera(camera.ViewMatrix(), camera.ProjectionMatrix(), gl::LightDirection);
        renderer.DrawMesh("Tile", model, Red);
        renderer.DrawRect({squareLeft, tileOnScreen.y - h * 0.04f, w * 0.1f, w * 0.1f}, Color(0.1f, 0.9f, 0.2f, 0.6f));
        renderer.DrawText("SWIPES 3", {w * 0.5f, h * 0.9f}, h * 0.05f, Color(1.0f, 1.0f, 1.0f, 1.0f));
        renderer.EndFrame();
        return renderer.LastFrameStats();
    };
    const glm::ivec4 whole(0, 0, size.x, size.y);
    auto area = [](glm::ivec4 region) { return static_cast<long>(region.z) * region.w; };

    renderer.SetDrawableKeeps(true);
    frame(tile, 0.0f);
    EXPECT_EQ(frame(tile, w * 0.1f).shownRegion, whole) << "the first kept picture";
    // Away over the tile and back across where the square began.
    for (const float left : {w * 0.3f, tileOnScreen.x - w * 0.05f, w * 0.05f}) {
        const gl::FrameStats moved = frame(tile, left);
        ASSERT_TRUE(moved.pictureShown);
        EXPECT_GT(area(moved.shownRegion), 0);
        EXPECT_LT(area(moved.shownRegion), area(whole) / 4) << "only around the square, where it was and is";
    }
    const std::vector<std::uint8_t> shown = renderer.ReadPixels();

    frame(glm::translate(tile, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f);
    ASSERT_FALSE(frame(tile, w * 0.05f).worldKept);
    const std::vector<std::uint8_t>& reference = renderer.ReadPixels();
    ASSERT_EQ(shown.size(), reference.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); i += 4)
        if (std::memcmp(&shown[i], &reference[i], 3) != 0) ++differing;
    EXPECT_EQ(differing, 0u) << "pixels the drawable holds otherwise than a whole frame";

    frame(tile, w * 0.2f);
    renderer.ForgetDrawable();
    EXPECT_EQ(frame(tile, w * 0.3f).shownRegion, whole) << "a drawable that lost its picture";
    EXPECT_LT(area(frame(tile, w * 0.4f).shownRegion), area(whole) / 4);
    renderer.SetDrawableKeeps(false);
    for (const float left : {w * 0.5f, w * 0.6f})
        EXPECT_EQ(frame(tile, left).shownRegion, whole) << "a drawable a swap leaves unknown";
}

// Away from the player the game stands still: no frame of it runs, the mixer holds, and a
// window nobody sees draws nothing and sleeps on its events instead of spinning.
TEST_F(WindowRuntimeTest, AWindowAwayPausesTheGameAndAHiddenOneDrawsNothingAndSleeps) {
    AddCamera();
    Material& path = runtime->materials.Get("Path");
    path.SetColor(Red);
    MeshRenderer& tile = AddTile(1, 1, path);
    // Ten minutes, so that the tween is still under way at the end of the test, however slow the
    // machine.
    Tweens::Move(tile.transform, TileTop(0, 3), 600.0f);
    runtime->Run(3);
    ASSERT_FALSE(runtime->Paused());
    const Vec3 at = tile.transform.Position();
    const int frame = Time::FrameCount();
    sdl::Window& window = runtime->GetWindow();

    ASSERT_TRUE(window.SimulateShown(false));
    const long drawn = runtime->DrawnFrames();
    // std::clock counts the processor time of this process, the ticks the time that passes. A loop
    // that spins uses about as much of one as of the other; one that sleeps uses far less.
    const std::clock_t cpu = std::clock();
    const std::uint64_t wall = SDL_GetTicks64();
    constexpr int Steps = 5;
    for (int i = 0; i < Steps; ++i) ASSERT_TRUE(runtime->Step());
    const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    const double wallSeconds = static_cast<double>(SDL_GetTicks64() - wall) / 1000.0;
    EXPECT_TRUE(runtime->Paused());
    EXPECT_TRUE(window.GetAudio().Paused()) << "the mixer holds";
    EXPECT_EQ(runtime->DrawnFrames(), drawn) << "nothing drawn while hidden";
    EXPECT_EQ(Time::FrameCount(), frame);
    EXPECT_EQ(tile.transform.Position(), at) << "the tween waits";
    // The factor 0.8 allows for waits that end early: five steps must take at least as long as
    // four full waits.
    EXPECT_GE(wallSeconds, 0.8 * Steps * WindowRuntime::PausedWaitMilliseconds / 1000.0) << "each step waits for events";
    EXPECT_LT(cpuSeconds, 0.5 * wallSeconds) << "and sleeps while it waits";

    // Shown again, but without the focus: still paused, and only the lost picture is drawn.
    ASSERT_TRUE(window.SimulateFocus(false));
    ASSERT_TRUE(window.SimulateShown(true));
    ASSERT_TRUE(runtime->Step());
    EXPECT_TRUE(runtime->Paused());
    EXPECT_EQ(runtime->DrawnFrames(), drawn + 1) << "the window was exposed";
    ASSERT_TRUE(runtime->Step());
    // The exposed window was repainted once; a second step finds nothing new to draw.
    EXPECT_EQ(runtime->DrawnFrames(), drawn + 1);
    EXPECT_EQ(tile.transform.Position(), at);

    ASSERT_TRUE(window.SimulateFocus(true));
    ASSERT_TRUE(runtime->Step());
    EXPECT_FALSE(runtime->Paused());
    EXPECT_FALSE(window.GetAudio().Paused());
    // One step, one frame: the steps made while paused are not caught up.
    EXPECT_EQ(Time::FrameCount(), frame + 1) << "it goes on where it was";
    // The limit is below the 0.1 s clamp on purpose, since a long pause that was merely clamped
    // would still show up as 0.1.
    EXPECT_LT(Time::UnscaledDeltaTime(), 0.05f) << "the pause is not played as a long frame";
    ASSERT_TRUE(runtime->Step());
    EXPECT_NE(tile.transform.Position(), at);
    EXPECT_TRUE(runtime->LastFrameDrawn());
}

namespace {

// A scene is first drawn once it has started, the frame after the one it loaded in; the
// picture on screen stays up until then.
TEST_F(WindowRuntimeTest, ASceneLoadedAtTheEndOfAFrameIsDrawnTheFrameAfter) {
    AddCamera();
    ASSERT_TRUE(runtime->Step());
    // The builder runs when the scene loads, not here. It adds only a camera with a red backdrop,
    // so anything seen later comes from that colour.
    runtime->scenes.Register("Next", [this](Scene&) {
        AddCamera().backgroundColor = Color(0.8f, 0.1f, 0.1f, 1.0f);
    });
    // Only asks for the load; the scene changes at the end of the next step, which is why that
    // step draws nothing.
    SceneManager::LoadScene("Next");
    const long drawn = runtime->DrawnFrames();
    ASSERT_TRUE(runtime->Step());
    EXPECT_FALSE(runtime->LastFrameDrawn());
    EXPECT_EQ(runtime->DrawnFrames(), drawn);
    ASSERT_TRUE(runtime->Step());
    EXPECT_TRUE(runtime->LastFrameDrawn());
    // The camera is looked up again because the first one belonged to the old scene. There are no
    // tiles, so the point shows the backdrop, about (204, 26, 26).
    EXPECT_TRUE(IsReddish(At(*Camera::Main(), TileTop(1, 1)))) << "the new scene's sky";
}

}  // namespace
