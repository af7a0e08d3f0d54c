/*
 * Sets up the GL objects, uploads meshes and turns each frame's queued draws into a picture. Start
 * must come first, then Finish, before anything is drawn; Create runs both. Draws wait in `draws`
 * and `interfaceVertices` until a flush empties them, and `cleared` tells a frame's first flush
 * from later ones. Two records save work: `drawn` holds the last frame's queue, for FrameUnchanged
 * to compare, and `kept` describes the world picture still in its own buffer, which a frame with
 * the same world can show again.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>
#include <string>

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/gl/RendererParts.h"
#include "platform/gl/ShaderPrograms.h"

// The renderer's life and its frame: setting up, the meshes it is given, the camera, and the
// flush that puts the world and the interface on screen. The programs, the atlas, the world's
// buffer, the queues' drawing and the read-back each have a file of their own.

namespace railslide::platform::gl {

Renderer::Renderer() = default;

// Needs the GL context still current. Names that are still zero were not made, as after a failed
// font load, and are skipped.
Renderer::~Renderer() {
    for (GpuMesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    if (interfaceVao) glDeleteVertexArrays(1, &interfaceVao);
    if (interfaceVbo) glDeleteBuffers(1, &interfaceVbo);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    if (meshProgram) glDeleteProgram(meshProgram);
    if (interfaceProgram) glDeleteProgram(interfaceProgram);
    // A start that stopped halfway leaves programs the driver was still given.
    for (PendingProgram* pending : {&pendingMesh, &pendingInterface}) {
        if (pending->program) FinishProgram(*pending, nullptr);
    }
    DeleteWorldBuffer();
    DeleteFramePicture();
}

// Start and Finish in one go, for a caller that can wait. Both programs are started before the
// first is finished, and nothing polls ProgramsLinked, hence the false.
std::unique_ptr<Renderer> Renderer::Create(const std::string& fontPath, std::string* error) {
    std::unique_ptr<Renderer> renderer = Start(fontPath, false, error);
    if (!renderer) return nullptr;
    while (renderer->StartNextProgram()) {
    }
    if (!renderer->Finish(error)) return nullptr;
    return renderer;
}

// The font is checked before SetUp makes GL objects. The renderer returned can't draw yet: its
// programs are still to be started and finished.
std::unique_ptr<Renderer> Renderer::Start(const std::string& fontPath, bool driverTellsDone, std::string* error) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->font = Font::Load(fontPath, error);
    if (!renderer->font) return nullptr;
    // The glyphs go into the interface atlas whole, one row of it wide at most.
    if (renderer->font->BitmapWidth() > AtlasWidth) {
        if (error) *error = "Font " + fontPath + ": its bitmap is " + std::to_string(renderer->font->BitmapWidth()) +
                            " texels wide; the interface takes glyphs up to " + std::to_string(AtlasWidth) + " wide";
        return nullptr;
    }
    renderer->driverTellsDone = driverTellsDone;
    renderer->SetUp();
    return renderer;
}

// The opaque white image takes the next sprite id, and `sprites` and `spriteImages` grow together
// so that one id indexes both.
void Renderer::SetUp() {
    ImageData white;
    white.width = white.height = 4;
    white.rgba.assign(4 * 4 * 4, 255);
    whiteSprite = static_cast<SpriteId>(sprites.size());
    sprites.emplace_back();
    spriteImages.push_back(std::move(white));
    // Packed once the program's sprites are added, before the first sprite or text is drawn:
    // packing the glyphs alone first would be done again at once.
    atlasStale = true;

    glGenVertexArrays(1, &interfaceVao);
    glGenBuffers(1, &interfaceVbo);
    glBindVertexArray(interfaceVao);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the call, so
    // this bind has to come before the attributes below.
    glBindBuffer(GL_ARRAY_BUFFER, interfaceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes to 0..1 for the shader, so 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, mode)));
    glBindVertexArray(0);

    // Starting sizes, not limits. Clearing a vector keeps its storage, so later frames reuse it.
    draws.reserve(1024);
    drawOrder.reserve(1024);
    interfaceVertices.reserve(6 * 1024);
    glyphQuads.reserve(256);
}

// Starts one program a call, the mesh program first, so a host can spread the work over several
// frames. True means one was started; once both are under way or finished it returns false, which
// ends the loops in Create and Finish.
bool Renderer::StartNextProgram() {
    if (!pendingMesh.program && !meshProgram) {
        pendingMesh = StartMeshProgram();
        return true;
    }
    if (pendingInterface.program || interfaceProgram) return false;
    pendingInterface = StartInterfaceProgram();
    return true;
}

// Without a driver that can tell, the answer is true at once and the caller goes straight on to
// Finish. Programs not yet started are not waited for, so this is also true before the first
// StartNextProgram.
bool Renderer::ProgramsLinked() const {
    if (!driverTellsDone) return true;
    for (const PendingProgram* pending : {&pendingMesh, &pendingInterface}) {
        if (pending->program && !ProgramLinked(*pending)) return false;
    }
    return true;
}

// Starts whatever StartNextProgram has not been called for, so it may follow Start directly. On
// failure the renderer is unfinished and should be dropped, as Create does.
bool Renderer::Finish(std::string* error) {
    while (StartNextProgram()) {
    }
    meshProgram = FinishProgram(pendingMesh, error);
    if (!meshProgram) return false;
    interfaceProgram = FinishProgram(pendingInterface, error);
    if (!interfaceProgram) return false;
    // Uniform locations exist only once a program has linked, so they are asked for here and not
    // when it is started.
    meshUniforms.viewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
    meshUniforms.lightDirection = glGetUniformLocation(meshProgram, "uLightDirection");
    meshUniforms.cameraPosition = glGetUniformLocation(meshProgram, "uCameraPosition");
    interfaceScreenSize = glGetUniformLocation(interfaceProgram, "uScreenSize");
    interfaceAtlas = glGetUniformLocation(interfaceProgram, "uAtlas");
    // GL holds an error until it is read, so this can also report one raised earlier, such as in
    // SetUp.
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Rotations apply right to left: z first, then x, then y. The inverse turns the camera's placement
// into world-to-view: with the camera at (0, 0, -10) and no turn, the world's origin lands at (0,
// 0, 10), ahead of it.
glm::mat4 Renderer::ViewMatrix(glm::vec3 position, glm::vec3 eulerDegrees) {
    const glm::mat4 identity(1.0f);
    const glm::mat4 turn = glm::rotate(identity, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0)) *
                           glm::rotate(identity, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0)) *
                           glm::rotate(identity, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::inverse(glm::translate(identity, position) * turn);
}

// Left-handed, so +z is ahead as in ViewMatrix, with depth running from -1 at the near plane to 1
// at the far one, the range GL clips to.
glm::mat4 Renderer::ProjectionMatrix(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

// A name already known returns its old id and the new data is ignored. A new mesh's id is its
// position in `meshes`.
Renderer::MeshId Renderer::AddMesh(std::string_view name, const MeshData& mesh) {
    if (const MeshId known = FindMesh(name); known != NoMesh) return known;
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
    // The instances' attributes; each draw points them at its run in the instance buffer.
    if (!instanceVbo) glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    for (GLuint location = FirstInstanceAttribute; location < FirstInstanceAttribute + InstanceAttributes; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(0);
    // The vertex array itself remembers the index buffer, so this bind must come while gpu.vao is
    // bound and stay until it is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // With 65535 vertices the highest index is 65534, which fits 16 bits and leaves 65535, GL's
    // restart mark at that width, unused. One vertex more takes 32-bit indices.
    if (mesh.vertices.size() <= 0xFFFF) {
        std::vector<std::uint16_t> narrow(mesh.indices.begin(), mesh.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                     narrow.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    glBindVertexArray(0);
    const auto id = static_cast<MeshId>(meshes.size());
    meshes.push_back(gpu);
    meshNames.emplace(std::string(name), id);
    return id;
}

Renderer::MeshId Renderer::FindMesh(std::string_view name) const {
    const auto it = meshNames.find(name);
    return it == meshNames.end() ? NoMesh : it->second;
}

std::string Renderer::DriverDescription() const {
    auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "unknown");
    };
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    std::string description = text(GL_RENDERER) + ", " + text(GL_VERSION) + ", ";
    if (!world.used) return description + std::to_string(samples) + " samples";
    // A scale of zero or less means none is set, so the one for the current screen size is shown.
    // Likewise a negative madeSamples falls back to the number asked for.
    const float scale = world.scale > 0.0f ? world.scale : WorldScaleFor(screenSize);
    const int worldSamples = world.madeSamples >= 0 ? world.madeSamples : world.samples;
    char share[16];
    std::snprintf(share, sizeof share, "%.2f", static_cast<double>(scale));
    return description + std::to_string(worldSamples) + " samples, world at " + share + " of the screen";
}

// A drawable of 0 by 0 counts as 1 by 1, so no size is ever zero. The camera is left alone: a
// frame without SetCamera has the previous one. `drawn` and `kept` also stay, as this frame is
// compared with them.
void Renderer::BeginFrame(glm::ivec2 drawableSize, glm::vec4 clear) {
    screenSize = glm::max(drawableSize, glm::ivec2(1));
    clearColour = clear;
    cleared = false;
    draws.clear();
    interfaceVertices.clear();
    stats = FrameStats{};
}

void Renderer::SetCamera(const glm::mat4& viewMatrix, const glm::mat4& projectionMatrix, glm::vec3 light) {
    view = viewMatrix;
    projection = projectionMatrix;
    lightDirection = light;
}

// Draws what is queued and empties the queues. It may run several times a frame; only the first
// run clears.
void Renderer::Flush() {
    const bool firstFlush = !cleared;
    if (firstFlush) {
        // glClear leaves depth untouched while depth writes are off, so they are turned on first.
        glDepthMask(GL_TRUE);
        glClearColor(clearColour.r, clearColour.g, clearColour.b, 1.0f);
        glClearDepthf(1.0f);
        // Asked only from EndFrame: in a flush halfway through the frame more meshes may still
        // follow, so the queue can't yet be matched with a whole world.
        if (world.used && ending && WorldKept()) {
            // Only the interface moved: the world's buffer still holds this frame's picture.
            stats.worldKept = true;
        } else if (world.used) {
            BeginWorld();
        } else {
            // The clear ignores the viewport; it is set for the meshes drawn below.
            glViewport(0, 0, screenSize.x, screenSize.y);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        cleared = true;
    }
    if (world.used) {
        // The world covers the whole drawable, so it is shown once a frame even when empty;
        // meshes queued after the interface was drawn cover it when the world is shown again.
        if (firstFlush && stats.worldKept) {
            if (ending && ShowKeptFrame()) {
                // Returning here leaves drawable.holdsPicture as it is, since the reset further
                // down is not reached.
                draws.clear();
                interfaceVertices.clear();
                return;
            }
            // The queued meshes are already in the kept buffer, so they are dropped at the end
            // without being drawn.
            ShowWorld(true);
        } else if (firstFlush || !draws.empty()) {
            picture.valid = false;
            // Later flushes of a frame come here without BeginWorld, so the buffer and its
            // viewport are set again.
            glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
            glViewport(0, 0, world.size.x, world.size.y);
            DrawMeshes();
            ShowWorld();
            // Kept only when the buffer holds one whole frame's world and nothing else.
            kept.valid = firstFlush && ending && world.used;
            // Copied while the queue is still full, as it is emptied below. A frame flushed once
            // before EndFrame ends up with kept.valid false, since neither flush is both first and
            // last.
            if (kept.valid) {
                kept.size = world.size;
                kept.clearColour = clearColour;
                kept.view = view;
                kept.projection = projection;
                kept.lightDirection = lightDirection;
                kept.draws = draws;
            }
        }
        glViewport(0, 0, screenSize.x, screenSize.y);
    } else {
        DrawMeshes();
    }
    // Whatever this drew on the drawable is not the kept picture.
    drawable.holdsPicture = false;
    // Counts the whole screen for each flush that has interface vertices: 1920 by 1080 adds
    // 2073600, and two such flushes add it twice.
    stats.interfacePixels += interfaceVertices.empty() ? 0L : static_cast<long>(screenSize.x) * screenSize.y;
    DrawInterface();
    draws.clear();
    interfaceVertices.clear();
}

namespace {

// Order counts: the same items queued in another order are different. Sizes are compared first, so
// the loop stays inside both vectors; two empty ones are the same.
template <typename T, typename Same>
bool SameItems(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace

void Renderer::EndFrame() {
    // Kept as queued, before the flush empties the queue: the next frame is compared with it.
    drawn.valid = !cleared;
    drawn.screenSize = screenSize;
    drawn.clearColour = clearColour;
    drawn.view = view;
    drawn.projection = projection;
    drawn.lightDirection = lightDirection;
    drawn.draws = draws;
    drawn.interfaceVertices = interfaceVertices;
    // Set only around this flush, so Flush can tell the frame's last one from those called in
    // between.
    ending = true;
    Flush();
    ending = false;
    // BeginFrame resets `stats`, so the finished frame's numbers are copied out here.
    lastStats = stats;
}

// Ask after queuing the frame and before any flush; once something has been flushed the queue is
// no longer the whole frame and the answer is false.
bool Renderer::FrameUnchanged() const {
    // A stale atlas is packed again, and the last frame forgotten, as soon as a sprite or text
    // is queued; until then nothing on screen reads it.
    if (!drawn.valid || cleared) return false;
    // Values are compared exactly, so the smallest camera movement counts as a change.
    if (drawn.screenSize != screenSize || drawn.clearColour != clearColour || drawn.view != view ||
        drawn.projection != projection || drawn.lightDirection != lightDirection)
        return false;
    const bool sameMeshes = SameItems(draws, drawn.draws, [](const MeshDraw& a, const MeshDraw& b) {
        return a.mesh == b.mesh && a.model == b.model && a.colour == b.colour && a.emission == b.emission;
    });
    return sameMeshes && SameItems(interfaceVertices, drawn.interfaceVertices,
                                   [](const InterfaceVertex& a, const InterfaceVertex& b) {
                                       return a.position == b.position && a.uv == b.uv && a.colour == b.colour &&
                                              a.mode == b.mode;
                                   });
}

// Either way the picture held so far no longer counts, even when `keeps` has the same value as
// before.
void Renderer::SetDrawableKeeps(bool keeps) {
    drawable.keeps = keeps;
    drawable.holdsPicture = false;
}

// Drops the queued frame undrawn, for one that FrameUnchanged found the same. `drawn` stays, so
// the next frame is still compared with the last one that went through EndFrame.
void Renderer::DiscardFrame() {
    draws.clear();
    interfaceVertices.clear();
}

}  // namespace railslide::platform::gl
