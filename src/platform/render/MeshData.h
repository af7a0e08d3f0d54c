#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace railslide::platform {

// One vertex as the renderer uploads it: interleaved, no padding. `colour` is multiplied by
// the material colour, so meshes that take their look from a material stay white.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 colour;
};

// Triangles, wound so that cross(b - a, c - a) points along the outward normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace railslide::platform
