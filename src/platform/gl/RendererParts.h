#pragma once

// What the renderer's own files share: the items it queues and uploads, and its constants.
// Not for use outside the renderer.

#include <algorithm>
#include <array>
#include <cstdint>

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/gl/Renderer.h"

namespace railslide::platform::gl {

constexpr int AtlasWidth = 1024;
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint InstanceAttributes = 9;
constexpr int AtlasGap = 2;

inline std::array<std::uint8_t, 4> PackColour(glm::vec4 c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g), static_cast<std::uint8_t>(v.b),
            static_cast<std::uint8_t>(v.a)};
}

struct Renderer::GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
};

struct Renderer::Sprite {
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    int border = 0;
};

struct Renderer::MeshDraw {
    MeshId mesh;
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec3 emission;
    float depth;
    // Turned inside out (a negative scale): drawn with the other winding.
    bool mirrored;
};

struct Renderer::Instance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec3 emission;
    glm::mat3 normal;
};

struct Renderer::InterfaceVertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> colour;
    float mode;
};

}  // namespace railslide::platform::gl
