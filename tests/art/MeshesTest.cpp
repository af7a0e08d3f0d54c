/*
 * Builds the game's meshes by name and measures their vertices, so that a change to the geometry
 * cannot quietly break how pieces meet, face or show. General checks run over every listed name:
 * valid indices, unit normals, colours in range and winding that agrees with the normals. The rest
 * measure particular pieces through two helpers, one giving the bounding box and one giving how
 * far a piece reaches toward a tile edge. Up is +z and right is +x throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/art/Meshes.h"

namespace railslide::content {
namespace {

// Starts inside out, so the first vertex replaces both corners. A mesh without vertices leaves min
// above max.
struct Bounds {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// A missing mesh is recorded as a failure and an empty one is returned, because a function that
// returns a value cannot use ASSERT_TRUE.
MeshData Load(std::string_view name) {
    std::optional<MeshData> mesh = Meshes::Build(name);
    EXPECT_TRUE(mesh.has_value()) << name;
    return mesh.value_or(MeshData{});
}

TEST(Meshes, EveryMeshIsAWellFormedTriangleList) {
    ASSERT_FALSE(Meshes::Names().empty());
    for (std::string_view name : Meshes::Names()) {
        SCOPED_TRACE(std::string(name));
        const MeshData mesh = Load(name);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Has to come before the winding check, which uses these indices to reach into the
        // vertices without a bounds check.
        for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            for (int c = 0; c < 3; ++c) {
                ASSERT_TRUE(std::isfinite(v.position[c]));
                ASSERT_GE(v.colour[c], 0.0f);
                ASSERT_LE(v.colour[c], 1.0f);
            }
        }
        // The renderer culls back faces: a triangle wound against its own normals vanishes.
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[t]];
            const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
            // The cross product of two edges points to the side from which a, b, c run
            // counter-clockwise, and its length is twice the triangle's area.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has no facing to compare, and its cross product is only
            // rounding noise.
            if (glm::length(face) < 1e-7f) continue;
            // Summing the three corner normals lets smoothly shaded triangles pass, where no
            // single normal need match the flat face.
            ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(Meshes, UnknownNameBuildsNothing) { EXPECT_FALSE(Meshes::Build("Tiles").has_value()); }

TEST(Meshes, TileAndSlabSitUnderTheirOrigin) {
    const Bounds tile = BoundsOf(Load("Tile"));
    EXPECT_FLOAT_EQ(tile.max.y, 0.0f);
    // Tiles one unit apart and 0.96 wide leave a gap of 0.04 between them.
    EXPECT_NEAR(tile.max.x - tile.min.x, 0.96f, 1e-5f);
    EXPECT_NEAR(tile.max.z - tile.min.z, 0.96f, 1e-5f);

    // Scaled by (W, 1, A) at y = -0.501, a slab must end exactly under the cells' plane.
    const Bounds slab = BoundsOf(Load("Slab"));
    EXPECT_FLOAT_EQ(slab.max.y, 0.0f);
    EXPECT_FLOAT_EQ(slab.min.x, -0.5f);
    EXPECT_FLOAT_EQ(slab.max.x, 0.5f);
    EXPECT_FLOAT_EQ(slab.min.z, -0.5f);
    EXPECT_FLOAT_EQ(slab.max.z, 0.5f);
}

// The order matches the open and names arrays in the rail test, which casts its loop counter to
// this type.
enum Edge { Up, Right, Down, Left };

// How far toward an edge the geometry reaches near that edge's midpoint (0.5 = the edge).
float ReachToward(const MeshData& mesh, const glm::mat4& turn, Edge edge) {
    // Stays at -1 when no vertex lies near the midline, which the rail test counts as closed.
    float reach = -1.0f;
    for (const MeshVertex& v : mesh.vertices) {
        const glm::vec3 p = glm::vec3(turn * glm::vec4(v.position, 1.0f));
        const float across = edge == Up || edge == Down ? p.x : p.z;
        const float toward = edge == Up ? p.z : edge == Down ? -p.z : edge == Right ? p.x : -p.x;
        // Only vertices within 0.3 of the line through the edge's midpoint count, so geometry near
        // the corners cannot pass for an opening.
        if (std::abs(across) < 0.3f) reach = std::max(reach, toward);
    }
    return reach;
}

// One piece at one turn about y, in degrees, with the edges its rails should reach after turning.
struct RailCase {
    const char* mesh;
    float angle;
    bool up, right, down, left;
};

// Rotation 0 is the piece table itself; the turned rows are how the playfield uses the pieces,
// a positive angle turning up toward right.
const RailCase RailCases[] = {
    {"RailStraight", 0, true, false, true, false},  {"RailTurn", 0, true, true, false, false},
    {"RailCross3", 0, true, true, true, false},     {"RailCross4", 0, true, true, true, true},
    {"RailStraight", 90, false, true, false, true}, {"RailTurn", 90, false, true, true, false},
    {"RailTurn", 180, false, false, true, true},    {"RailTurn", 270, true, false, false, true},
    {"RailCross3", 90, false, true, true, true},    {"RailCross3", 180, true, false, true, true},
    {"RailCross3", 270, true, true, false, true},
};

TEST(Meshes, RailPiecesOpenExactlyTowardTheirEdges) {
    for (const RailCase& c : RailCases) {
        SCOPED_TRACE(std::string(c.mesh) + " at " + std::to_string(static_cast<int>(c.angle)));
        const MeshData mesh = Load(c.mesh);
        // About +y, a quarter turn takes +z to +x and +x to -z. RailTurn opens up and right at 0,
        // so at 90 it opens right and down, as its row says.
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(c.angle), glm::vec3(0, 1, 0));
        const bool open[] = {c.up, c.right, c.down, c.left};
        const char* names[] = {"up", "right", "down", "left"};
        for (int e = 0; e < 4; ++e) {
            const float reach = ReachToward(mesh, turn, static_cast<Edge>(e));
            // The limits leave a band between 0.4 and 0.5 that fails either way, so a rail
            // stopping just short of its edge is never taken for closed.
            if (open[e]) EXPECT_NEAR(reach, 0.5f, 1e-4f) << names[e] << " should be open";
            else EXPECT_LT(reach, 0.4f) << names[e] << " should be closed";
        }
        // Measuring the unturned mesh is enough: quarter turns about y keep heights and only swap
        // or negate x and z.
        const Bounds b = BoundsOf(mesh);
        EXPECT_GE(b.min.y, 0.0f) << "rails sit on the tile top";
        EXPECT_LE(std::max({-b.min.x, b.max.x, -b.min.z, b.max.z}), 0.5f + 1e-4f);
    }
}

TEST(Meshes, MineOpensTowardMinusZ) {
    const MeshData mine = Load("Mine");
    float darkest = 1e9f;
    // The opening is found by colour: the first pass gets the lowest channel sum, and the second
    // averages the positions of the vertices that share it. A darker vertex added elsewhere on the
    // mine would move the measured opening.
    for (const MeshVertex& v : mine.vertices) darkest = std::min(darkest, v.colour.r + v.colour.g + v.colour.b);
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const MeshVertex& v : mine.vertices) {
        if (v.colour.r + v.colour.g + v.colour.b > darkest + 1e-4f) continue;
        sum += v.position;
        ++count;
    }
    ASSERT_GT(count, 0);
    const glm::vec3 opening = sum / static_cast<float>(count);
    EXPECT_LT(opening.z, -0.2f);
    EXPECT_NEAR(opening.x, 0.0f, 0.05f);
    // Down is -z, so the track leaves on the same side as the opening.
    EXPECT_NEAR(ReachToward(mine, glm::mat4(1.0f), Down), 0.5f, 1e-4f) << "its track meets the road";
}

TEST(Meshes, EachSkinHasItsOwnCart) {
    std::vector<glm::vec3> looks;
    for (const char* name : {"Cart0", "Cart1", "Cart2", "Cart3"}) {
        SCOPED_TRACE(name);
        const MeshData cart = Load(name);
        glm::vec3 mean(0.0f);
        for (const MeshVertex& v : cart.vertices) mean += v.colour;
        mean /= static_cast<float>(cart.vertices.size());
        // Each cart is compared with those before it, so every pair is covered once. The mean is
        // taken per vertex, so finely divided parts weigh more than large flat ones.
        for (const glm::vec3& other : looks) EXPECT_GT(glm::length(mean - other), 0.05f);
        looks.push_back(mean);
        const Bounds b = BoundsOf(cart);
        EXPECT_GT(b.min.y, 0.0f) << "on the rails, not in the tile";
        EXPECT_LT(b.min.y, 0.1f) << "wheels reach the rails";
        EXPECT_GT(b.max.z - b.min.z, b.max.x - b.min.x) << "longer than wide, along its forward z";
    }
}

}  // namespace
}  // namespace railslide::content
