#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace railslide {

// A world position or an Euler rotation in degrees (x, y, z).
using Vec3 = glm::vec3;
// A screen position in pixels.
using Vec2 = glm::vec2;
using Vec4 = glm::vec4;
// Colours are RGBA floats in 0..1.
using Color = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

}  // namespace railslide
