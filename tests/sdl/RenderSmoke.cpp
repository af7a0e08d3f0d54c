// Opens the window, draws a small level with its interface, saves a screenshot and checks
// that the picture shows the grid. Exit code 0 when it does.
//
//   railslide-render-smoke OUT.png [--size WxH] [--frames N] [--msaa SAMPLES] [--zoom F] [--look X,Z]
//
// --zoom brings the camera F times closer (and leaves the interface out) and --look points it
// at another spot of the ground, for a close look at the models.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <set>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "app/GameArt.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/Window.h"

// Counts allocations through operator new, to show that frames after the first few allocate
// nothing of ours. (Drivers written in C allocate with malloc and are not counted.) The
// sanitizer build keeps its own allocator, which the driver's C++ parts also reach.
std::atomic<long> allocations{0};

#ifndef __SANITIZE_ADDRESS__
// malloc(0) may return null, which would look like a failure here, so an empty request asks for
// one byte. Relaxed order is enough because the counter guards no other data. The array form of
// new is counted too, since by default it calls this one.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms of delete have to be replaced along with new: the memory comes from malloc and must
// go back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

using railslide::platform::Rect;
using railslide::platform::gl::Renderer;
using railslide::platform::gl::TextAnchor;
using railslide::platform::sdl::Window;
using railslide::platform::sdl::WindowOptions;

constexpr glm::vec4 GroundColour{0.60f, 0.78f, 0.47f, 1.0f};
constexpr glm::vec4 PathColour{0.97f, 0.80f, 0.55f, 1.0f};
constexpr glm::vec4 StaticColour{0.45f, 0.66f, 0.40f, 1.0f};
constexpr glm::vec4 White{1.0f};
// Two percent brighter than the ground, about (156, 203, 122) against (153, 199, 120) in bytes.
// Before shading, the two differ by about 9 over the three channels, well under the 24 that
// CheckPicture asks for, so bare ground hardly helps the picture to pass.
constexpr glm::vec4 Clear{GroundColour.x * 1.02f, GroundColour.y * 1.02f, GroundColour.z * 1.02f, 1.0f};

constexpr int Width = 4;
constexpr int Height = 5;
constexpr float CameraPitch = 60.0f;
constexpr float FieldOfView = 60.0f;

// Bottom row first. R road, G road with gold, M movable, S static with a tree, K static with a
// rock, E the gap.
constexpr std::array<const char*, Height> Layout = {
    "MRMS",
    "MRRM",
    "EMGM",
    "MMRK",
    "SMRM",
};
// Both ends must be road cells of Layout. ChoosePiece treats them as joined to the roads outside
// the grid, below Start and above Finish, and DrawLevel lays those roads at x = 1 and x = 2.
constexpr glm::ivec2 Start{1, 0};
constexpr glm::ivec2 Finish{2, 4};

// Cells outside the grid read as a blank, so callers can ask for the neighbours of an edge cell
// without checks of their own. CellAt(2, 2) is 'G', the third letter of the third row.
char CellAt(int x, int y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return ' ';
    return Layout[static_cast<std::size_t>(y)][x];
}

bool IsRoad(int x, int y) { return CellAt(x, y) == 'R' || CellAt(x, y) == 'G'; }

// The matrices apply from right to left: the model is scaled along its own axes, then turned about
// the vertical, then moved. In another order the turn would swing it around the origin or the
// scale would stretch its position.
glm::mat4 At(glm::vec3 position, float turnDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(turnDegrees),
                                  glm::vec3(0, 1, 0)),
                      scale);
}

struct Piece {
    const char* mesh;
    float angle;
};

// The playfield's choice of piece from the road around a cell.
Piece ChoosePiece(int x, int y) {
    // Without the special case an end of the road would have one neighbour less. Cell (1, 0) has
    // road above it and nothing below in the grid; as Start it counts two ends and gets a straight
    // rail.
    const bool up = IsRoad(x, y + 1) || glm::ivec2(x, y) == Finish;
    const bool right = IsRoad(x + 1, y);
    const bool down = IsRoad(x, y - 1) || glm::ivec2(x, y) == Start;
    const bool left = IsRoad(x - 1, y);
    const int n = up + right + down + left;
    if (n == 1) return {"RailStraight", up || down ? 0.0f : 90.0f};
    // The angles follow from the sides joined. Cell (1, 1) has road to the right and below, so it
    // takes the turn at 90 degrees; cell (2, 1) has it to the left and above and takes 270. What
    // is left after the five tests is up and right, the turn as modelled.
    if (n == 2) {
        if (up && down) return {"RailStraight", 0.0f};
        if (left && right) return {"RailStraight", 90.0f};
        if (right && down) return {"RailTurn", 90.0f};
        if (left && down) return {"RailTurn", 180.0f};
        if (left && up) return {"RailTurn", 270.0f};
        return {"RailTurn", 0.0f};
    }
    // With three sides joined, the missing one alone decides the angle.
    if (n == 3) {
        if (!up) return {"RailCross3", 90.0f};
        if (!right) return {"RailCross3", 180.0f};
        if (!down) return {"RailCross3", 270.0f};
        return {"RailCross3", 0.0f};
    }
    // Reached with four neighbours, and also by a road cell that has none.
    return {"RailCross4", 0.0f};
}

void DrawLevel(Renderer& r, float time) {
    const float w = static_cast<float>(Width), h = static_cast<float>(Height);
    // For the 4 by 5 grid m is 5, a is 8 and b is 5: the ground runs 8 units past the far edge and
    // 5 before the near one. The approach roads below use the same lengths, so they end with the
    // ground.
    const float m = std::max(w, h), a = m + 3.0f, b = std::max(m, 4.0f);
    // Cells are centred on whole coordinates, so the grid spans -0.5 to 3.5 across and -0.5 to 4.5
    // in depth. The first two slabs continue it to 12.5 and back to -5.5; the side slabs are 18
    // long and centred at 3.5 to cover the same stretch. Their + 1.0 relies on a - b being 3,
    // which holds while m is at least 4.
    const glm::mat4 slabs[] = {
        At({0.5f * w - 0.5f, -0.501f, h - 0.5f + 0.5f * a}, 0.0f, {w, 1.0f, a}),
        At({0.5f * w - 0.5f, -0.501f, -0.5f - 0.5f * b}, 0.0f, {w, 1.0f, b}),
        At({w - 0.5f + 1.5f, -0.501f, 0.5f * h + 1.0f}, 0.0f, {3.0f, 1.0f, a + b + h}),
        At({-0.5f - 1.5f, -0.501f, 0.5f * h + 1.0f}, 0.0f, {3.0f, 1.0f, a + b + h}),
    };
    for (const glm::mat4& slab : slabs) r.DrawMesh("Slab", slab, GroundColour);

    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const glm::vec3 p(static_cast<float>(x), 0.0f, static_cast<float>(y));
            const char cell = CellAt(x, y);
            if (cell == 'E') {
                // The gap mid-fade, as it looks while the level appears.
                r.DrawMesh("Tile", At(p), glm::vec4(glm::vec3(GroundColour), 0.45f));
                continue;
            }
            const bool fixed = cell == 'S' || cell == 'K';
            r.DrawMesh("Tile", At(p), fixed ? StaticColour : PathColour);
            if (cell == 'S') r.DrawMesh("Tree", At(p, 35.0f), White);
            if (cell == 'K') r.DrawMesh("Rock", At(p, 90.0f), White);
            if (IsRoad(x, y)) {
                const Piece piece = ChoosePiece(x, y);
                r.DrawMesh(piece.mesh, At(p, piece.angle), White);
            }
            if (cell == 'G') {
                // main passes a time of 0, so the bar rests at 0.12 there; with a running time it
                // would swing between 0.08 and 0.16.
                const float bob = 0.04f * std::sin(time * 3.0f);
                r.DrawMesh("GoldBar", At(p + glm::vec3(0.0f, 0.12f + bob, 0.0f), 20.0f), White, {0.08f, 0.06f, 0.0f});
            }
        }
    }

    // Approach roads: down from the entrance with a jog to the left, up from the exit.
    auto rail = [&](const char* piece, const char* bed, glm::vec3 p, float angle) {
        r.DrawMesh(bed, At(p, angle), White);
        r.DrawMesh(piece, At(p, angle), White);
    };
    for (int i = 1; i <= static_cast<int>(b); ++i) {
        const float z = static_cast<float>(-i);
        // The jog takes two turns in one row. At x = 1 the piece joins up and left, at x = 0 it
        // joins right and down, with the same angles as in ChoosePiece; row 1 runs straight at x =
        // 1 and the rows after the jog at x = 0.
        if (i == 2) {
            rail("RailTurn", "RoadBedTurn", {1.0f, 0.0f, z}, 270.0f);
            rail("RailTurn", "RoadBedTurn", {0.0f, 0.0f, z}, 90.0f);
            continue;
        }
        rail("RailStraight", "RoadBedStraight", {i < 2 ? 1.0f : 0.0f, 0.0f, z}, 0.0f);
    }
    for (int i = 1; i <= static_cast<int>(a); ++i)
        rail("RailStraight", "RoadBedStraight", {2.0f, 0.0f, h - 1.0f + static_cast<float>(i)}, 0.0f);

    // Decoration on the side slabs, standing on the slab tops.
    for (int y = -5; y < Height + 8; ++y) {
        for (int x : {-3, -2, -1, Width, Width + 1, Width + 2}) {
            // A fixed hash of the position puts the same decoration in the same place on every
            // run. The offsets keep both factors positive, and with these ranges the products stay
            // under a billion, within an int.
            const unsigned hash = static_cast<unsigned>((x + 7) * 73856093 ^ (y + 11) * 19349663);
            // Remainders 6 to 9 leave the spot empty, so roughly six spots in ten are filled.
            if (hash % 10 > 5) continue;
            const glm::vec3 p(static_cast<float>(x), -0.501f, static_cast<float>(y));
            r.DrawMesh(hash % 3 == 0 ? "Rock" : "Tree", At(p, static_cast<float>(hash % 4) * 90.0f), White);
        }
    }

    r.DrawMesh("Mine", At({3.0f, -0.001f, 6.0f}, 0.0f), White);
    r.DrawMesh("Cart0", At({1.0f, 0.0f, -0.8f}), White);
    r.DrawMesh("Cart1", At({-2.0f, -0.5f, 0.5f}, 90.0f), White);
    r.DrawMesh("Cart2", At({4.6f, -0.5f, -1.6f}, -30.0f), White);
    r.DrawMesh("Cart3", At({5.0f, -0.5f, 7.0f}, 200.0f), White);
    for (int i = 0; i < 3; ++i)
        r.DrawMesh("PathMarker", At({2.0f, 0.0f, 5.0f + static_cast<float>(i)}), {0.3f, 0.3f, 0.3f, 1.0f},
                   {0.9f, 0.75f, 0.2f});
}

void DrawInterface(Renderer& r) {
    const glm::vec2 screen(r.ScreenSize());
    // The sizes below are for a screen 1080 wide and shrink or grow with the width alone. At 540
    // wide a unit is half a pixel and the 130 unit button measures 65.
    const float unit = screen.x / 1080.0f;
    const glm::vec4 panel{1.0f, 1.0f, 1.0f, 0.92f};
    const glm::vec4 ink{0.27f, 0.22f, 0.2f, 1.0f};
    const glm::vec4 orange{1.0f, 0.58f, 0.2f, 1.0f};
    const glm::vec4 gold{1.0f, 0.80f, 0.2f, 1.0f};

    // y counts up from the bottom edge, so things near the top are placed by subtracting from the
    // height: at 1080 x 1920 top is 1860 and the buttons' lower edge 1730.
    const float top = screen.y - 60.0f * unit;
    const float button = 130.0f * unit;
    r.DrawSprite({40.0f * unit, top - button, button, button}, "RoundedRect", panel, 36.0f * unit);
    // Offsets centre an icon in its button: (130 - 70) / 2 = 30 here and (130 - 80) / 2 = 25 for
    // the reload icon.
    r.DrawSprite({70.0f * unit, top - button + 30.0f * unit, 70.0f * unit, 70.0f * unit}, "IconMenu", ink);
    r.DrawSprite({screen.x - 40.0f * unit - button, top - button, button, button}, "RoundedRect", panel, 36.0f * unit);
    r.DrawSprite({screen.x - 40.0f * unit - button + 25.0f * unit, top - button + 25.0f * unit, 80.0f * unit, 80.0f * unit},
                 "IconReload", ink);
    const glm::vec2 title(screen.x * 0.5f, top - button * 0.5f);
    // The shadow goes first and a little lower, so that the white title covers all but its edge.
    // The button below does the same with its two rectangles.
    r.DrawText("LEVEL 12", title + glm::vec2(0.0f, -5.0f * unit), 72.0f * unit, {0.2f, 0.35f, 0.15f, 0.45f});
    r.DrawText("LEVEL 12", title, 72.0f * unit, White);

    const Rect next{screen.x * 0.5f - 260.0f * unit, 170.0f * unit, 520.0f * unit, 150.0f * unit};
    r.DrawSprite({next.x, next.y - 10.0f * unit, next.width, next.height}, "RoundedRect", {0.6f, 0.3f, 0.1f, 0.5f},
                 50.0f * unit);
    r.DrawSprite(next, "RoundedRect", orange, 50.0f * unit);
    r.DrawText("NEXT", {next.x + next.width * 0.5f, next.y + next.height * 0.5f}, 70.0f * unit, White);
    const float star = 130.0f * unit;
    for (int i = 0; i < 3; ++i) {
        // Three slots of 150 centred on the screen, each star inset by 10. At 1080 wide the stars
        // start at 325, 475 and 625 and the last ends at 755, as far from the right edge as the
        // first is from the left.
        const Rect at{screen.x * 0.5f + (static_cast<float>(i) - 1.5f) * (star + 20.0f * unit) + 10.0f * unit,
                      380.0f * unit, star, star};
        r.DrawSprite(at, i < 2 ? "Star" : "StarEmpty", gold);
    }
    const char* icons[] = {"IconSkip", "IconShare", "IconStore", "Lock", "Circle"};
    for (int i = 0; i < 5; ++i) {
        const Rect at{screen.x * 0.5f + (static_cast<float>(i) - 2.5f) * 110.0f * unit + 15.0f * unit, 40.0f * unit,
                      80.0f * unit, 80.0f * unit};
        r.DrawSprite(at, icons[i], White);
    }
}

// The grid's corners on screen, to look for the grid where it should be.
std::array<int, 4> GridOnScreen(const glm::mat4& viewProjection, glm::ivec2 size) {
    // The bounds start inside out, so the first corner replaces both.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.5f, static_cast<float>(Width) - 0.5f})
        for (float z : {-0.5f, static_cast<float>(Height) - 0.5f}) {
            const glm::vec4 clip = viewProjection * glm::vec4(x, 0.0f, z, 1.0f);
            // Dividing by w gives the perspective, with -1 to 1 across the screen. The next line
            // maps that to pixels counted from the bottom left, so that 0 becomes 540 on a screen
            // 1080 wide.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * glm::vec2(size);
            // Perspective makes the grid a trapezoid, so all four corners are needed for its
            // bounding box. The result is left, top, right and bottom, cut to the screen, with
            // right and bottom exclusive; a grid wholly outside gives an empty range, which
            // CheckPicture reports.
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
        }
    // Rows of the read-back picture run from the top.
    return {std::max(0, static_cast<int>(lo.x)), std::max(0, size.y - static_cast<int>(hi.y)),
            std::min(size.x, static_cast<int>(hi.x)), std::min(size.y, size.y - static_cast<int>(lo.y))};
}

bool CheckPicture(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, const std::array<int, 4>& grid) {
    bool ok = true;
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "smoke: %s\n", why);
        ok = false;
    };
    if (rgba.size() != static_cast<std::size_t>(size.x * size.y * 4)) fail("picture has the wrong size");
    // The loops index by the expected size, so a buffer of another length has to stop the check
    // here. Later failures are all reported before the result is returned.
    if (!ok) return false;
    std::set<std::uint32_t> everywhere, inGrid;
    long gridPixels = 0, gridDifferent = 0;
    const glm::vec4 clear = glm::round(Clear * 255.0f);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::uint8_t* p = &rgba[static_cast<std::size_t>(y * size.x + x) * 4];
            // Five bits a channel, so shades that differ by a trifle count as one colour: 200 and
            // 203 both become 25, while 208 becomes 26.
            const std::uint32_t key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
            everywhere.insert(key);
            if (x < grid[0] || x >= grid[2] || y < grid[1] || y >= grid[3]) continue;
            ++gridPixels;
            inGrid.insert(key);
            // The differences of the three channels are added up, in byte steps from the clear
            // colour.
            const float distance = std::abs(p[0] - clear.r) + std::abs(p[1] - clear.g) + std::abs(p[2] - clear.b);
            if (distance > 24.0f) ++gridDifferent;
        }
    }
    if (everywhere.size() < 2) fail("picture is one colour");
    if (gridPixels == 0) fail("grid is off screen");
    if (inGrid.size() < 12) fail("grid area shows too few colours");
    // At least half of the area must stand out from the background; doubling the count avoids a
    // division.
    if (gridPixels > 0 && gridDifferent * 2 < gridPixels) fail("grid area is mostly background");
    std::printf("smoke: %zu colours, %zu in the grid area, %ld of %ld grid pixels off the background\n",
                everywhere.size(), inGrid.size(), gridDifferent, gridPixels);
    return ok;
}

// Reads only the first 24 bytes, which in a PNG hold the signature, the length and name of the
// IHDR chunk, and then width and height at bytes 16 and 20. The image data after them is not
// looked at.
bool CheckPngFile(const std::string& path, glm::ivec2 size) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        std::fprintf(stderr, "smoke: %s is missing or short\n", path.c_str());
        return false;
    }
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto be32 = [&](int at) {
        // PNG stores numbers with the highest byte first: 0, 0, 4, 56 is 4 * 256 + 56 = 1080.
        return static_cast<int>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]);
    };
    if (std::memcmp(head.data(), signature, 8) != 0 || std::memcmp(&head[12], "IHDR", 4) != 0) {
        std::fprintf(stderr, "smoke: %s is not a PNG\n", path.c_str());
        return false;
    }
    if (be32(16) != size.x || be32(20) != size.y) {
        std::fprintf(stderr, "smoke: %s is %dx%d, not %dx%d\n", path.c_str(), be32(16), be32(20), size.x, size.y);
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for a missing file name and 1 when the window, the picture, the saved file or the
// allocation count fails.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [--size WxH] [--frames N]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    WindowOptions options;
    options.title = "Railslide smoke";
    options.width = 1080;
    options.height = 1920;
    options.vsync = false;
    int frames = 30;
    float zoom = 1.0f;
    // Stands for no --look given. The test further down compares x alone, so a spot at x = -1000
    // or less is ignored too.
    glm::vec2 look(-1000.0f);
    // Options are read as pairs of name and value. A last name without a value is ignored, and an
    // unknown name is skipped together with its value.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height);
        else if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--msaa") == 0) options.multisamples = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--zoom") == 0) zoom = std::max(0.1f, static_cast<float>(std::atof(argv[i + 1])));
        else if (std::strcmp(argv[i], "--look") == 0) std::sscanf(argv[i + 1], "%f,%f", &look.x, &look.y);
    }

    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, &error);
    if (!window) {
        std::fprintf(stderr, "smoke: %s\n", error.c_str());
        return 1;
    }
    Renderer& renderer = window->GetRenderer();
    std::printf("smoke: %s\n", renderer.DriverDescription().c_str());
    railslide::app::AddGameArt(renderer);
    railslide::app::AddGameSounds(window->GetAudio());
    window->GetAudio().Play("button");

    // The size in pixels may differ from the one asked for, so the camera, the picture and the PNG
    // are all measured against this one.
    const glm::ivec2 size = window->DrawableSize();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // The playfield's framing: the screen spans M + 1.5 units at a depth equal to the height.
    const float widthAtUnitDepth = 2.0f * std::tan(glm::radians(FieldOfView) * 0.5f) * aspect;
    // For a 9:16 screen the width at unit depth is 2 * tan(30) * 0.5625, about 0.65, so 6.5 units
    // need a height of about 10.
    float height = (static_cast<float>(std::max(Width, Height)) + 1.5f) / widthAtUnitDepth;
    glm::vec3 centre(0.5f * Width - 0.5f, 0.0f, 0.5f * Height - 0.5f);
    if (look.x > -1000.0f) centre = {look.x, 0.0f, look.y};
    // Must come before the eye is placed: its setback is taken from the height too, so both shrink
    // together and the camera moves in along its line of sight.
    height /= zoom;
    // A camera pitched down by 60 degrees meets the ground height * tan(30) in front of itself, so
    // it stands that far back to look at the centre: about 5.8 for a height of 10.
    const glm::vec3 eye(centre.x, height, centre.z - height * std::tan(glm::radians(90.0f - CameraPitch)));
    const glm::mat4 view = Renderer::ViewMatrix(eye, {CameraPitch, 0.0f, 0.0f});
    const glm::mat4 projection = Renderer::ProjectionMatrix(FieldOfView, aspect, 0.3f, 100.0f);
    const glm::vec3 sunlight(0.35f, -1.0f, 0.45f);

    using Clock = std::chrono::steady_clock;
    double totalMs = 0.0;
    long steadyAllocations = 0;
    bool pictureOk = false;
    for (int frame = 0; frame < frames; ++frame) {
        const Clock::time_point begin = Clock::now();
        const long allocatedBefore = allocations.load();
        // Closing the window early leaves pictureOk false, so a run that was cut short fails.
        if (window->PollEvents().quit) break;
        renderer.BeginFrame(window->DrawableSize(), Clear);
        renderer.SetCamera(view, projection, sunlight);
        // The time stands still, so each frame draws the same level.
        DrawLevel(renderer, 0.0f);
        if (zoom == 1.0f) DrawInterface(renderer);
        const bool last = frame + 1 == frames;
        if (last) {
            // The back buffer is only defined until the swap, so look at it now.
            pictureOk = CheckPicture(renderer.ReadPixels(), size, GridOnScreen(projection * view, size));
            if (!renderer.SaveScreenshotPng(out, &error)) {
                std::fprintf(stderr, "smoke: %s\n", error.c_str());
                return 1;
            }
        }
        renderer.EndFrame();
        window->Present();
        // The first frame carries the warm-up and the last one the read-back and the PNG, so both
        // are left out; that is why the average divides by frames - 2.
        if (frame > 0 && !last) totalMs += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        // Frames 0 to 2 may still allocate, and the last one does so for the picture. A run needs
        // at least five frames for this to count anything.
        if (frame >= 3 && !last) steadyAllocations += allocations.load() - allocatedBefore;
    }
    const railslide::platform::gl::FrameStats& stats = renderer.LastFrameStats();
    std::printf("smoke: %d opaque and %d see-through meshes, %d interface quads\n", stats.meshDraws,
                stats.transparentDraws, stats.interfaceQuads);
    if (frames > 2)
        std::printf("smoke: %dx%d, %.2f ms a frame over %d frames\n", size.x, size.y, totalMs / (frames - 2), frames - 2);

    const bool fileOk = CheckPngFile(out, size);
    if (steadyAllocations > 0) std::fprintf(stderr, "smoke: %ld allocations in frames after warm-up\n", steadyAllocations);
    // An allocation in a steady frame fails the run as well. In the sanitizer build the counter
    // stays at 0, so that part then holds by itself.
    return pictureOk && fileOk && steadyAllocations == 0 ? 0 : 1;
}
