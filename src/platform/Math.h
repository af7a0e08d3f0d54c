#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace railslide {

// A world position or an Euler rotation in degrees (x, y, z).
using Vec3 = glm::vec3;
// A screen position in pixels.
using Vec2 = glm::vec2;

}  // namespace railslide
