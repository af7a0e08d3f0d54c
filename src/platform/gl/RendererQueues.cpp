/*
 * Collects a frame's draw calls as plain data and turns them into GL calls later. Mesh calls
 * append to one list; sprites, rectangles and text all end in PushQuad, which appends to another.
 * DrawMeshes sorts indices rather than the mesh list itself, uploads one instance for each entry
 * in sorted order and draws neighbours that match together. DrawInterface draws its quads in the
 * order they were queued, so later ones lie over earlier ones. Neither of the two empties its
 * queue, and the kept-frame checks compare both queues with the last ones, entry by entry.
 */
#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/gl/RendererParts.h"

// The draw queues: meshes, sprites and text as they are queued, and their drawing, the meshes
// in instanced runs and the interface in one draw.

namespace railslide::platform::gl {

// An id out of range or an alpha of zero or less queues nothing. Depth and mirrored are only
// placeholders here; DrawMeshes fills them in once the view is settled, and WorldKept leaves them
// out of its comparison.
void Renderer::DrawMesh(MeshId mesh, const glm::mat4& model, glm::vec4 colour, glm::vec3 emission) {
    if (mesh < 0 || mesh >= static_cast<MeshId>(meshes.size()) || colour.a <= 0.0f) return;
    draws.push_back({mesh, model, colour, emission, 0.0f, false});
}

void Renderer::DrawMesh(std::string_view mesh, const glm::mat4& model, glm::vec4 colour, glm::vec3 emission) {
    DrawMesh(FindMesh(mesh), model, colour, emission);
}

// Positions grow upwards while v grows downwards, so the top edge (max.y) takes uvTopLeft.y. The
// two triangles share the diagonal from bottom left to top right. ChangedInterfaceRegion steps
// through the list six vertices at a time, so nothing may append a different number.
void Renderer::PushQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                        std::array<std::uint8_t, 4> colour, float mode) {
    const InterfaceVertex bottomLeft{min, {uvTopLeft.x, uvBottomRight.y}, colour, mode};
    const InterfaceVertex bottomRight{{max.x, min.y}, uvBottomRight, colour, mode};
    const InterfaceVertex topRight{max, {uvBottomRight.x, uvTopLeft.y}, colour, mode};
    const InterfaceVertex topLeft{{min.x, max.y}, uvTopLeft, colour, mode};
    interfaceVertices.insert(interfaceVertices.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    ++stats.interfaceQuads;
}

void Renderer::DrawSprite(const Rect& rect, SpriteId id, glm::vec4 colour, float slicePixels) {
    if (id < 0 || id >= static_cast<SpriteId>(sprites.size()) || colour.a <= 0.0f) return;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Must come before the sprite and atlasSize are read, so that both are taken as the refresh
    // leaves them.
    RefreshAtlas();
    const Sprite& sprite = sprites[static_cast<std::size_t>(id)];
    const auto packed = PackColour(colour);
    // A negative slice asks for the sprite's own border; zero draws the sprite as one stretched
    // quad.
    const float slice = slicePixels < 0.0f ? static_cast<float>(sprite.border) : slicePixels;
    if (sprite.border <= 0 || slice <= 0.0f) {
        PushQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, sprite.uvTopLeft,
                 sprite.uvBottomRight, packed, 0.0f);
        return;
    }
    // Nine pieces: corners keep their shape, edges stretch one way, the middle both ways.
    const float b = std::min({slice, rect.width * 0.5f, rect.height * 0.5f});
    // Taken from the full border even when b was cut down to fit, so a corner is squeezed, not
    // cropped. In an atlas 1024 wide, a border of 16 spans 0.015625.
    const glm::vec2 uvBorder = glm::vec2(static_cast<float>(sprite.border)) / atlasSize;
    // With x 10, width 100 and b 20 the cuts are 10, 30, 90, 110. With width 30 and a slice of 20,
    // b drops to 15 and the cuts are 10, 25, 25, 40: the middle column is empty and is skipped
    // below.
    const float xs[4] = {rect.x, rect.x + b, rect.x + rect.width - b, rect.x + rect.width};
    const float ys[4] = {rect.y + rect.height, rect.y + rect.height - b, rect.y + b, rect.y};
    const float us[4] = {sprite.uvTopLeft.x, sprite.uvTopLeft.x + uvBorder.x, sprite.uvBottomRight.x - uvBorder.x,
                         sprite.uvBottomRight.x};
    const float vs[4] = {sprite.uvTopLeft.y, sprite.uvTopLeft.y + uvBorder.y, sprite.uvBottomRight.y - uvBorder.y,
                         sprite.uvBottomRight.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column] || ys[row] <= ys[row + 1]) continue;
            PushQuad({xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}, {us[column], vs[row]},
                     {us[column + 1], vs[row + 1]}, packed, 0.0f);
        }
    }
}

void Renderer::DrawSprite(const Rect& rect, std::string_view sprite, glm::vec4 colour, float slicePixels) {
    DrawSprite(rect, FindSprite(sprite), colour, slicePixels);
}

// Goes through the atlas like any sprite, so rectangles need no draw call or shader of their own.
void Renderer::DrawRect(const Rect& rect, glm::vec4 colour) { DrawSprite(rect, whiteSprite, colour, 0.0f); }

void Renderer::DrawText(std::string_view utf8, glm::vec2 position, float pixelHeight, glm::vec4 colour,
                        TextAnchor anchor) {
    if (utf8.empty() || pixelHeight <= 0.0f || colour.a <= 0.0f) return;
    RefreshAtlas();
    font->Layout(utf8, position, pixelHeight, anchor, glyphQuads);
    const auto packed = PackColour(colour);
    // Glyph texels count from the font's corner of the atlas: an origin of (0, 200) and a texel of
    // (10, 5) read the atlas at (10, 205).
    for (const Font::Quad& q : glyphQuads)
        PushQuad(q.min, q.max, (fontAtlasOrigin + q.texelTopLeft) / atlasSize,
                 (fontAtlasOrigin + q.texelBottomRight) / atlasSize, packed, 1.0f);
}

glm::vec2 Renderer::MeasureText(std::string_view utf8, float pixelHeight) const {
    return font->Measure(utf8, pixelHeight);
}

void Renderer::DrawMeshes() {
    if (draws.empty()) return;
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 cameraPosition = glm::vec3(glm::inverse(view)[3]);

    drawOrder.clear();
    // Both the number of opaque draws and the place in drawOrder where the see-through ones begin.
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        MeshDraw& d = draws[i];
        d.depth = (view * d.model[3]).z;
        // One negative axis gives a negative determinant; two cancel out, and the winding stays as
        // it was.
        d.mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
        if (d.colour.a >= 1.0f) {
            drawOrder.push_back(static_cast<std::uint32_t>(i));
            ++opaque;
        }
    }
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (draws[i].colour.a < 1.0f) drawOrder.push_back(static_cast<std::uint32_t>(i));
    // Opaque draws may go in any order under the depth test, so they are grouped by mesh and
    // winding to make long runs.
    std::sort(drawOrder.begin(), drawOrder.begin() + static_cast<std::ptrdiff_t>(opaque),
              [&](std::uint32_t a, std::uint32_t b) {
                  if (draws[a].mesh != draws[b].mesh) return draws[a].mesh < draws[b].mesh;
                  return draws[a].mirrored < draws[b].mirrored;
              });
    // Blending needs the farthest first, and in this left-handed view a larger z is farther. Runs
    // form here only where neighbours happen to match.
    std::sort(drawOrder.begin() + static_cast<std::ptrdiff_t>(opaque), drawOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return draws[a].depth > draws[b].depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound counter-clockwise in a right-handed sense; seen through a left-handed
    // camera that turns clockwise on screen.
    GLenum frontFace = GL_CW;
    glFrontFace(frontFace);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(meshProgram);
    glUniformMatrix4fv(meshUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshUniforms.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(meshUniforms.cameraPosition, 1, glm::value_ptr(cameraPosition));

    // Laid out in drawOrder's order, so the instances of a run lie side by side in the buffer.
    instances.clear();
    for (const std::uint32_t i : drawOrder) {
        const MeshDraw& d = draws[i];
        // The inverse transpose keeps normals square to a stretched surface: a scale of (2, 1, 1)
        // turns into (0.5, 1, 1).
        const glm::mat3 linear(d.model);
        // A flattened scale (an appear animation at its first frame) has no inverse; its
        // normals then hardly matter.
        const glm::mat3 normal =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : glm::mat3(1.0f);
        instances.push_back({d.model, d.colour, d.emission, normal});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t bytes = instances.size() * sizeof(Instance);
    if (bytes > instanceVboBytes) {
        // At least doubles, so slow growth does not reallocate each frame: from 1000 bytes, a need
        // of 1200 makes 2000 and a need of 5000 makes 5000.
        instanceVboBytes = std::max(bytes, instanceVboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceVboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    auto mirrored = [&](std::size_t k) { return draws[drawOrder[k]].mirrored; };
    for (std::size_t k = 0; k < drawOrder.size();) {
        // No run crosses this boundary, so k lands on it exactly, or starts on it when nothing is
        // opaque.
        if (k == opaque) {
            glEnable(GL_BLEND);
            // Alpha is added at full weight so that an opaque target stays opaque: 0.5 over 1
            // gives 0.5 + 0.5 = 1, where a source weight of its own alpha would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // A run: the same mesh, turned the same way, all opaque or all see-through.
        const MeshId id = draws[drawOrder[k]].mesh;
        const bool flip = mirrored(k);
        const std::size_t runEnd = k < opaque ? opaque : drawOrder.size();
        std::size_t next = k + 1;
        while (next < runEnd && draws[drawOrder[next]].mesh == id && mirrored(next) == flip) ++next;
        const GLenum wanted = flip ? GL_CCW : GL_CW;
        if (wanted != frontFace) {
            frontFace = wanted;
            glFrontFace(frontFace);
        }
        const GpuMesh& mesh = meshes[static_cast<std::size_t>(id)];
        glBindVertexArray(mesh.vao);
        // GLES 3.0 has no first-instance argument, so the pointers are moved to the run's start
        // instead. The vertex array must be bound before this, as it records them, and instanceVbo
        // must still be the bound array buffer.
        PointInstances(k);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, static_cast<GLsizei>(next - k));
        ++drawCalls;
        k = next;
    }
    glBindVertexArray(0);
    // Clearing depth obeys this mask; left off, the next frame's clear would keep the old depths.
    glDepthMask(GL_TRUE);
    // These count objects, while drawCalls counts runs: ten alike in one run add ten here and one
    // there.
    stats.meshDraws += static_cast<int>(opaque);
    stats.transparentDraws += static_cast<int>(drawOrder.size() - opaque);
}

// Fills locations 3 to 11 in the order MeshVertexShader declares them: four model columns, colour,
// emission, three normal columns. A change to Instance must be matched here and in the shader.
void Renderer::PointInstances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(FirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(FirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, colour)));
    glVertexAttribPointer(FirstInstanceAttribute + 5, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(FirstInstanceAttribute + 6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
}

// Leaves framebuffer, viewport and scissor alone, since ShowKeptFrame sets them to limit the
// drawing to the changed region.
void Renderer::DrawInterface() {
    if (interfaceVertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(interfaceProgram);
    glUniform2f(interfaceScreenSize, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glUniform1i(interfaceAtlas, 0);
    glBindVertexArray(interfaceVao);
    glBindBuffer(GL_ARRAY_BUFFER, interfaceVbo);
    const std::size_t bytes = interfaceVertices.size() * sizeof(InterfaceVertex);
    if (bytes > interfaceVboBytes) {
        interfaceVboBytes = std::max(bytes, interfaceVboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interfaceVboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), interfaceVertices.data());
    // One call is enough because sprites and glyphs share the atlas and each vertex carries its
    // mode.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(interfaceVertices.size()));
    ++drawCalls;
    glBindVertexArray(0);
}

}  // namespace railslide::platform::gl
