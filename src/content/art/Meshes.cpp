#include "content/art/Meshes.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/art/MeshBuilder.h"

namespace railslide::content {

namespace {

using glm::vec2;
using glm::vec3;

constexpr float Pi = std::numbers::pi_v<float>;

constexpr vec3 White{1.0f};
constexpr vec3 RailSteel{0.24f, 0.24f, 0.28f};
constexpr vec3 RailShine{0.62f, 0.62f, 0.66f};
constexpr vec3 SleeperWood{0.50f, 0.33f, 0.20f};
constexpr vec3 WheelIron{0.18f, 0.18f, 0.20f};
constexpr vec3 Gold{1.00f, 0.78f, 0.22f};
constexpr vec3 GoldDeep{0.90f, 0.62f, 0.12f};
constexpr vec3 Bark{0.45f, 0.30f, 0.18f};
constexpr vec3 Stone{0.60f, 0.60f, 0.62f};
constexpr vec3 MineRock{0.58f, 0.50f, 0.44f};
constexpr vec3 MineEarth{0.55f, 0.43f, 0.31f};
constexpr vec3 Tunnel{0.07f, 0.05f, 0.05f};
constexpr vec3 BoltIron{0.26f, 0.27f, 0.31f};

// Tiles reach down to the plane of the ground slabs (0.501 below the cells), so the grid
// reads as blocks standing on the ground; the narrow width leaves a gap between neighbours.
constexpr float TileHalf = 0.48f;
constexpr float TileDepth = 0.5f;
constexpr float TileBevel = 0.06f;

// Track layout shared by every rail piece, so pieces meet rail to rail across cell edges.
constexpr float Gauge = 0.17f;
constexpr float RailHalfWidth = 0.028f;
constexpr float SleeperHalfLength = 0.28f;
constexpr float SleeperHalfWidth = 0.05f;
constexpr float SleeperBottom = 0.003f;
constexpr float SleeperTop = 0.035f;
constexpr float RailTop = 0.085f;
constexpr float ShineTop = 0.09f;
constexpr float ShineHalfWidth = 0.014f;
// Where the cart's wheels touch.
constexpr float TrackTop = ShineTop;

glm::mat4 TurnY(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), vec3(0.0f, 1.0f, 0.0f));
}

glm::mat4 Place(vec3 offset, float degrees = 0.0f) {
    return glm::translate(glm::mat4(1.0f), offset) * TurnY(degrees);
}

// A rail pair running along z from z0 to z1, under `frame`; `lift` raises it a hair where two
// pairs cross, so their tops never share a plane.
void AddRailPair(MeshBuilder& b, const glm::mat4& frame, float z0, float z1, float lift = 0.0f) {
    b.SetTransform(frame);
    for (float side : {-Gauge, Gauge}) {
        b.SetColour(RailSteel);
        b.AddBox({side - RailHalfWidth, SleeperTop, z0}, {side + RailHalfWidth, RailTop + lift, z1});
        b.SetColour(RailShine);
        b.AddBox({side - ShineHalfWidth, RailTop + lift, z0}, {side + ShineHalfWidth, ShineTop + lift, z1});
    }
    b.ResetTransform();
}

void AddSleeper(MeshBuilder& b, const glm::mat4& frame, float z) {
    b.SetTransform(frame);
    b.SetColour(SleeperWood);
    b.AddBox({-SleeperHalfLength, SleeperBottom, z - SleeperHalfWidth},
             {SleeperHalfLength, SleeperTop, z + SleeperHalfWidth});
    b.ResetTransform();
}

// A straight run across the whole cell along z, turned by `degrees`.
void AddStraightRun(MeshBuilder& b, float degrees, bool sleepers, float lift = 0.0f) {
    const glm::mat4 frame = TurnY(degrees);
    if (sleepers)
        for (float z : {-0.375f, -0.125f, 0.125f, 0.375f}) AddSleeper(b, frame, z);
    AddRailPair(b, frame, -0.5f, 0.5f, lift);
}

MeshData Tile() {
    MeshBuilder b;
    b.SetColour(White);
    b.AddBeveledBox({-TileHalf, -TileDepth, -TileHalf}, {TileHalf, 0.0f, TileHalf}, TileBevel);
    return b.Build();
}

MeshData Slab() {
    MeshBuilder b;
    b.SetColour(White);
    b.AddBox({-0.5f, -1.0f, -0.5f}, {0.5f, 0.0f, 0.5f});
    return b.Build();
}

// Earth under the approach roads, where no tile carries the rails: one bed for each piece
// the roads use. Lower and narrower than a tile, a bed vanishes inside one when the same rail
// object rides on a cell.
constexpr vec3 BedEarth{0.66f, 0.58f, 0.45f};
constexpr float BedHalfWidth = 0.36f;
constexpr float BedTop = -0.004f;

MeshData RoadBedStraight() {
    MeshBuilder b;
    b.SetColour(BedEarth);
    b.AddBox({-BedHalfWidth, -TileDepth, -0.5f}, {BedHalfWidth, BedTop, 0.5f});
    return b.Build();
}

MeshData RoadBedTurn() {
    MeshBuilder b;
    b.SetColour(BedEarth);
    b.AddArcBand({0.5f, 0.0f, 0.5f}, 0.5f - BedHalfWidth, 0.5f + BedHalfWidth, -TileDepth, BedTop, Pi, 1.5f * Pi, 12);
    return b.Build();
}

MeshData RailStraight() {
    MeshBuilder b;
    AddStraightRun(b, 0.0f, true);
    return b.Build();
}

MeshData RailTurn() {
    // A quarter circle around the up-right corner: it leaves the cell through the middle of
    // the up edge and the middle of the right edge.
    MeshBuilder b;
    const vec3 corner(0.5f, 0.0f, 0.5f);
    const float radius = 0.5f;
    // Kept off the ends, where a sleeper turned along the curve would poke over the edge.
    for (float along : {0.18f, 0.393f, 0.607f, 0.82f}) {
        const float a = Pi + 0.5f * Pi * along;
        const vec3 at = corner + vec3(std::cos(a), 0.0f, std::sin(a)) * radius;
        // Sleepers lie across the track, along the radius.
        b.SetTransform(glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), -a, vec3(0, 1, 0)));
        b.SetColour(SleeperWood);
        b.AddBox({-SleeperHalfLength, SleeperBottom, -SleeperHalfWidth},
                 {SleeperHalfLength, SleeperTop, SleeperHalfWidth});
    }
    b.ResetTransform();
    for (float offset : {-Gauge, Gauge}) {
        const float r = radius + offset;
        b.SetColour(RailSteel);
        b.AddArcBand(corner, r - RailHalfWidth, r + RailHalfWidth, SleeperTop, RailTop, Pi, 1.5f * Pi, 12);
        b.SetColour(RailShine);
        b.AddArcBand(corner, r - ShineHalfWidth, r + ShineHalfWidth, RailTop, ShineTop, Pi, 1.5f * Pi, 12);
    }
    return b.Build();
}

MeshData RailCross3() {
    // The through line runs up and down; a spur leaves to the right from the through line's
    // right rail.
    MeshBuilder b;
    AddStraightRun(b, 0.0f, true);
    const glm::mat4 toRight = TurnY(90.0f);
    AddSleeper(b, toRight, 0.39f);
    AddRailPair(b, toRight, Gauge, 0.5f, 0.002f);
    return b.Build();
}

MeshData RailCross4() {
    MeshBuilder b;
    AddStraightRun(b, 0.0f, true);
    const glm::mat4 across = TurnY(90.0f);
    AddSleeper(b, across, -0.39f);
    AddSleeper(b, across, 0.39f);
    AddRailPair(b, across, -0.5f, 0.5f, 0.002f);
    return b.Build();
}

void AddWheels(MeshBuilder& b, float halfBase) {
    const float radius = 0.085f;
    b.SetColour(WheelIron);
    for (float z : {-halfBase, halfBase})
        for (float x : {-Gauge, Gauge}) b.AddCylinderX({x, TrackTop + radius, z}, radius, 0.03f, 10);
    b.AddBox({-Gauge, TrackTop + radius - 0.015f, -halfBase - 0.015f},
             {Gauge, TrackTop + radius + 0.015f, halfBase + 0.015f});
}

// The classic ore cart: a flared red bucket heaped with gold.
MeshData Cart0() {
    MeshBuilder b;
    AddWheels(b, 0.17f);
    const vec2 bucket[] = {{-0.24f, -0.29f}, {0.24f, -0.29f}, {0.24f, 0.29f}, {-0.24f, 0.29f}};
    b.SetColour({0.82f, 0.22f, 0.18f});
    b.AddPrism(bucket, 0.2f, 0.46f, 1.15f);
    b.SetColour({0.45f, 0.14f, 0.12f});
    b.AddBox({-0.285f, 0.44f, -0.345f}, {0.285f, 0.48f, -0.30f});
    b.AddBox({-0.285f, 0.44f, 0.30f}, {0.285f, 0.48f, 0.345f});
    b.AddBox({-0.285f, 0.44f, -0.345f}, {-0.24f, 0.48f, 0.345f});
    b.AddBox({0.24f, 0.44f, -0.345f}, {0.285f, 0.48f, 0.345f});
    b.SetColour(Gold);
    b.AddBeveledBox({-0.16f, 0.46f, -0.2f}, {0.04f, 0.54f, 0.02f}, 0.025f);
    b.SetColour(GoldDeep);
    b.AddBeveledBox({-0.02f, 0.46f, -0.05f}, {0.18f, 0.57f, 0.2f}, 0.025f);
    return b.Build();
}

// A little blue engine: boiler in front, cab behind, red chimney.
MeshData Cart1() {
    MeshBuilder b;
    AddWheels(b, 0.2f);
    b.SetColour({0.20f, 0.24f, 0.30f});
    b.AddBox({-0.24f, 0.2f, -0.36f}, {0.24f, 0.27f, 0.36f});
    b.SetColour({0.20f, 0.45f, 0.85f});
    b.SetTransform(TurnY(90.0f));
    b.AddCylinderX({-0.15f, 0.4f, 0.0f}, 0.14f, 0.19f, 12);
    b.ResetTransform();
    b.AddBeveledBox({-0.22f, 0.27f, -0.36f}, {0.22f, 0.62f, -0.05f}, 0.03f);
    b.SetColour({0.13f, 0.27f, 0.58f});
    b.AddBeveledBox({-0.26f, 0.62f, -0.4f}, {0.26f, 0.67f, -0.01f}, 0.02f);
    b.SetColour({1.0f, 0.82f, 0.25f});
    b.AddBox({-0.245f, 0.24f, 0.355f}, {0.245f, 0.3f, 0.38f});
    b.AddBox({-0.225f, 0.5f, -0.37f}, {0.225f, 0.54f, -0.06f});
    b.SetColour({0.85f, 0.2f, 0.18f});
    b.AddCylinderY({0.0f, 0.5f, 0.24f}, 0.05f, 0.16f, 10);
    b.AddCylinderY({0.0f, 0.66f, 0.24f}, 0.075f, 0.04f, 10);
    return b.Build();
}

// A wooden handcar with a green pump beam.
MeshData Cart2() {
    MeshBuilder b;
    AddWheels(b, 0.18f);
    b.SetColour({0.62f, 0.43f, 0.26f});
    b.AddBeveledBox({-0.26f, 0.2f, -0.32f}, {0.26f, 0.27f, 0.32f}, 0.02f);
    b.SetColour({0.27f, 0.62f, 0.32f});
    b.AddBox({-0.27f, 0.27f, -0.33f}, {-0.22f, 0.36f, 0.33f});
    b.AddBox({0.22f, 0.27f, -0.33f}, {0.27f, 0.36f, 0.33f});
    b.SetColour({0.2f, 0.2f, 0.22f});
    b.AddBox({-0.03f, 0.27f, -0.03f}, {0.03f, 0.55f, 0.03f});
    b.SetTransform(glm::translate(glm::mat4(1.0f), vec3(0.0f, 0.57f, 0.0f)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(12.0f), vec3(1, 0, 0)));
    b.SetColour({0.27f, 0.62f, 0.32f});
    b.AddBox({-0.025f, -0.025f, -0.28f}, {0.025f, 0.025f, 0.28f});
    b.SetColour({0.95f, 0.9f, 0.8f});
    b.AddBox({-0.16f, -0.02f, -0.3f}, {0.16f, 0.02f, -0.26f});
    b.AddBox({-0.16f, -0.02f, 0.26f}, {0.16f, 0.02f, 0.3f});
    return b.Build();
}

// A purple coach with cream windows and a lamp on its roof.
MeshData Cart3() {
    MeshBuilder b;
    AddWheels(b, 0.19f);
    b.SetColour({0.56f, 0.30f, 0.70f});
    b.AddBeveledBox({-0.23f, 0.2f, -0.34f}, {0.23f, 0.56f, 0.34f}, 0.04f);
    b.SetColour({0.98f, 0.93f, 0.78f});
    for (float z : {-0.2f, 0.0f, 0.2f}) {
        b.AddBox({-0.24f, 0.36f, z - 0.07f}, {0.24f, 0.49f, z + 0.07f});
    }
    b.AddBox({-0.14f, 0.36f, 0.335f}, {0.14f, 0.49f, 0.35f});
    b.SetColour({0.40f, 0.20f, 0.52f});
    b.AddBeveledBox({-0.27f, 0.56f, -0.38f}, {0.27f, 0.62f, 0.38f}, 0.03f);
    b.SetColour({1.0f, 0.8f, 0.3f});
    b.AddCylinderY({0.0f, 0.62f, 0.2f}, 0.06f, 0.07f, 8);
    return b.Build();
}

void AddIngot(MeshBuilder& b, const glm::mat4& frame) {
    const vec2 outline[] = {{-0.15f, -0.075f}, {0.15f, -0.075f}, {0.15f, 0.075f}, {-0.15f, 0.075f}};
    b.SetTransform(frame);
    b.AddPrism(outline, 0.0f, 0.09f, 0.78f);
    b.ResetTransform();
}

vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// The stack stands on a dark tray on the rail tops and is half again the cart's ingots, so a
// bar reads from across the grid, no sleeper hides it and the tray's rim outlines it on the
// pale tiles.
MeshData GoldBar() {
    MeshBuilder b;
    constexpr float TrayTop = ShineTop + 0.015f;
    b.SetColour(Rgb(GoldBarTray));
    b.AddBox({-0.26f, ShineTop, -0.275f}, {0.26f, TrayTop, 0.275f});
    const glm::mat4 stack = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, TrayTop, 0.0f}), vec3(1.5f));
    b.SetColour(Rgb(GoldBarBelow));
    AddIngot(b, stack * Place({0.0f, 0.0f, -0.085f}));
    AddIngot(b, stack * Place({0.0f, 0.0f, 0.085f}));
    b.SetColour(Rgb(GoldBarTop));
    AddIngot(b, stack * Place({0.0f, 0.09f, 0.0f}, 90.0f));
    return b.Build();
}

// Four bolt heads near the corners of a tile top.
MeshData Bolts() {
    MeshBuilder b;
    for (float x : {-0.34f, 0.34f}) {
        for (float z : {-0.34f, 0.34f}) {
            b.SetColour(BoltIron);
            b.AddCylinderY({x, 0.0f, z}, 0.055f, 0.025f, 10);
        }
    }
    return b.Build();
}

// An icosahedron pushed about by a fixed pattern, so every rock is the same lumpy rock.
void AddBoulder(MeshBuilder& b, vec3 centre, vec3 size) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const vec3 base[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    const float jitter[12] = {0.95f, 1.08f, 0.9f, 1.0f, 1.1f, 0.92f, 1.04f, 0.97f, 1.12f, 0.9f, 1.0f, 1.06f};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9},
                              {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    vec3 p[12];
    for (int i = 0; i < 12; ++i) p[i] = centre + glm::normalize(base[i]) * jitter[i] * size;
    for (const auto& f : faces) {
        const vec3 tri[] = {p[f[0]], p[f[1]], p[f[2]]};
        b.AddPolygon(tri, (tri[0] + tri[1] + tri[2]) / 3.0f - centre);
    }
}

MeshData Mine() {
    MeshBuilder b;
    b.SetColour(MineEarth);
    b.AddBeveledBox({-TileHalf, -TileDepth, -TileHalf}, {TileHalf, 0.0f, TileHalf}, TileBevel);
    std::array<vec2, 8> hill{};
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * Pi * (static_cast<float>(i) + 0.5f) / 8.0f;
        hill[i] = {std::cos(a) * 0.45f, std::sin(a) * 0.4f + 0.04f};
    }
    b.SetColour(MineRock);
    b.AddPrism(hill, 0.0f, 0.42f, 0.55f);
    b.SetColour({0.64f, 0.57f, 0.5f});
    AddBoulder(b, {0.06f, 0.48f, 0.12f}, {0.2f, 0.14f, 0.18f});
    b.SetColour({0.52f, 0.46f, 0.41f});
    AddBoulder(b, {-0.26f, 0.3f, 0.16f}, {0.15f, 0.13f, 0.15f});
    AddBoulder(b, {0.3f, 0.24f, -0.05f}, {0.13f, 0.12f, 0.14f});
    b.SetColour(Tunnel);
    b.AddBox({-0.15f, 0.0f, -0.43f}, {0.15f, 0.31f, -0.05f});
    b.SetColour(SleeperWood);
    b.AddBox({-0.21f, 0.0f, -0.47f}, {-0.15f, 0.36f, -0.41f});
    b.AddBox({0.15f, 0.0f, -0.47f}, {0.21f, 0.36f, -0.41f});
    b.AddBox({-0.26f, 0.31f, -0.48f}, {0.26f, 0.4f, -0.4f});
    const glm::mat4 frame(1.0f);
    AddSleeper(b, frame, -0.445f);
    AddRailPair(b, frame, -0.5f, -0.42f);
    return b.Build();
}

MeshData Tree() {
    MeshBuilder b;
    b.SetColour(Bark);
    b.AddCylinderY({0.0f, 0.0f, 0.0f}, 0.06f, 0.22f, 7);
    const vec3 greens[] = {{0.22f, 0.50f, 0.27f}, {0.27f, 0.57f, 0.30f}, {0.33f, 0.64f, 0.33f}};
    const float bases[] = {0.14f, 0.36f, 0.56f};
    const float radii[] = {0.34f, 0.27f, 0.19f};
    const float heights[] = {0.42f, 0.38f, 0.34f};
    for (int i = 0; i < 3; ++i) {
        b.SetColour(greens[i]);
        b.SetTransform(TurnY(static_cast<float>(i) * 17.0f));
        b.AddCone({0.0f, bases[i], 0.0f}, radii[i], heights[i], 7);
    }
    return b.Build();
}

MeshData Rock() {
    MeshBuilder b;
    b.SetColour(Stone);
    AddBoulder(b, {0.05f, 0.12f, 0.0f}, {0.3f, 0.2f, 0.26f});
    b.SetColour({0.52f, 0.53f, 0.56f});
    AddBoulder(b, {-0.24f, 0.06f, 0.16f}, {0.14f, 0.1f, 0.12f});
    return b.Build();
}

MeshData PathMarker() {
    MeshBuilder b;
    b.SetColour(White);
    b.AddCylinderY({0.0f, 0.005f, 0.0f}, 0.12f, 0.02f, 16);
    return b.Build();
}

struct Entry {
    std::string_view name;
    MeshData (*build)();
};

constexpr Entry Entries[] = {
    {"Tile", Tile},         {"RailStraight", RailStraight}, {"RailTurn", RailTurn},
    {"RailCross3", RailCross3}, {"RailCross4", RailCross4},  {"Cart0", Cart0},
    {"Cart1", Cart1},       {"Cart2", Cart2},               {"Cart3", Cart3},
    {"GoldBar", GoldBar},   {"Mine", Mine},                 {"Tree", Tree},
    {"Rock", Rock},         {"Slab", Slab},                 {"PathMarker", PathMarker},
    {"RoadBedStraight", RoadBedStraight}, {"RoadBedTurn", RoadBedTurn}, {"Bolts", Bolts},
};

constexpr auto NameList = [] {
    std::array<std::string_view, std::size(Entries)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = Entries[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> Meshes::Names() { return NameList; }

std::optional<MeshData> Meshes::Build(std::string_view name) {
    for (const Entry& e : Entries)
        if (e.name == name) return e.build();
    return std::nullopt;
}

}  // namespace railslide::content
