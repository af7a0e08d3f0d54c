#include "platform/gl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Log.h"
#include "platform/gl/PngWriter.h"

namespace railslide::platform::gl {

namespace {

// Each draw is a run of instances of one mesh: the model matrix, its normal matrix, tint and
// glow come with each instance, so a frame makes one draw call per run instead of one per
// object. The normal matrix is worked out once an object, not once a vertex: a software
// renderer's frame would go on inverting it.
constexpr const char* MeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec3 iEmission;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColour;
out vec3 vWorld;
out vec4 vTint;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColour = aColour;
    vTint = iColour;
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)";

// Soft sky-and-ground ambient, one sun, and a faint rim so that silhouettes separate from the
// ground they stand on.
constexpr const char* MeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vColour;
in vec3 vWorld;
in vec4 vTint;
in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
out vec4 fragColour;
const vec3 SkyAmbient = vec3(0.54, 0.55, 0.60);
const vec3 GroundAmbient = vec3(0.36, 0.34, 0.30);
const vec3 Sun = vec3(0.60, 0.58, 0.52);
void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 base = vColour * vTint.rgb;
    vec3 ambient = mix(GroundAmbient, SkyAmbient, n.y * 0.5 + 0.5);
    float sun = max(dot(n, toLight), 0.0);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.16;
    vec3 colour = base * (ambient + Sun * sun) + rim * (base + 0.2) + vEmission;
    fragColour = vec4(colour, vTint.a);
}
)";

constexpr const char* InterfaceVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aMode;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
out float vMode;
void main() {
    vUv = aUv;
    vColour = aColour;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 takes a sprite's alpha as it is; mode 1 reads a glyph's distance field and keeps
// its edge about one screen pixel soft at any size.
constexpr const char* InterfaceFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    float alpha = texel.a;
    if (vMode > 0.5) {
        float edge = max(fwidth(texel.a), 0.0001) * 0.7;
        alpha = smoothstep(0.5 - edge, 0.5 + edge, texel.a);
    }
    fragColour = vec4(vColour.rgb * texel.rgb, vColour.a * alpha);
}
)";

constexpr int AtlasWidth = 1024;
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint InstanceAttributes = 9;
constexpr int AtlasGap = 2;

GLuint Compile(GLenum type, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string("Shader does not compile: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

GLuint Link(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string("Shaders do not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
}

std::array<std::uint8_t, 4> PackColour(glm::vec4 c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g), static_cast<std::uint8_t>(v.b),
            static_cast<std::uint8_t>(v.a)};
}

}  // namespace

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

Renderer::Renderer() = default;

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
    DeleteWorldBuffer();
}

std::unique_ptr<Renderer> Renderer::Create(const std::string& fontPath, std::string* error) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Init(fontPath, error)) return nullptr;
    return renderer;
}

bool Renderer::Init(const std::string& fontPath, std::string* error) {
    font = Font::Load(fontPath, error);
    if (!font) return false;
    // The glyphs go into the interface atlas whole, one row of it wide at most.
    if (font->BitmapWidth() > AtlasWidth) {
        if (error) *error = "Font " + fontPath + ": its bitmap is " + std::to_string(font->BitmapWidth()) +
                            " texels wide; the interface takes glyphs up to " + std::to_string(AtlasWidth) + " wide";
        font.reset();
        return false;
    }
    meshProgram = Link(MeshVertexShader, MeshFragmentShader, error);
    interfaceProgram = Link(InterfaceVertexShader, InterfaceFragmentShader, error);
    if (!meshProgram || !interfaceProgram) return false;
    meshUniforms.viewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
    meshUniforms.lightDirection = glGetUniformLocation(meshProgram, "uLightDirection");
    meshUniforms.cameraPosition = glGetUniformLocation(meshProgram, "uCameraPosition");
    interfaceScreenSize = glGetUniformLocation(interfaceProgram, "uScreenSize");
    interfaceAtlas = glGetUniformLocation(interfaceProgram, "uAtlas");

    ImageData white;
    white.width = white.height = 4;
    white.rgba.assign(4 * 4 * 4, 255);
    whiteSprite = static_cast<SpriteId>(sprites.size());
    sprites.emplace_back();
    spriteImages.push_back(std::move(white));
    if (!BuildAtlas(error)) return false;

    glGenVertexArrays(1, &interfaceVao);
    glGenBuffers(1, &interfaceVbo);
    glBindVertexArray(interfaceVao);
    glBindBuffer(GL_ARRAY_BUFFER, interfaceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InterfaceVertex, mode)));
    glBindVertexArray(0);

    draws.reserve(1024);
    drawOrder.reserve(1024);
    interfaceVertices.reserve(6 * 1024);
    glyphQuads.reserve(256);

    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

bool Renderer::BuildAtlas(std::string* error) {
    atlasStale = false;
    // The glyphs are white texels whose alpha is the distance field.
    ImageData glyphs;
    glyphs.width = font->BitmapWidth();
    glyphs.height = font->BitmapHeight();
    glyphs.rgba.resize(font->Bitmap().size() * 4, 255);
    for (std::size_t i = 0; i < font->Bitmap().size(); ++i) glyphs.rgba[i * 4 + 3] = font->Bitmap()[i];

    // The white block, the glyphs, then the sprites in the order they were added; `owner` is
    // each one's sprite, none for the glyphs.
    std::vector<const ImageData*> images;
    std::vector<SpriteId> owner;
    images.reserve(spriteImages.size() + 1);
    owner.reserve(spriteImages.size() + 1);
    images.push_back(&spriteImages[static_cast<std::size_t>(whiteSprite)]);
    owner.push_back(whiteSprite);
    images.push_back(&glyphs);
    owner.push_back(NoSprite);
    for (std::size_t id = 0; id < spriteImages.size(); ++id) {
        if (static_cast<SpriteId>(id) == whiteSprite) continue;
        images.push_back(&spriteImages[id]);
        owner.push_back(static_cast<SpriteId>(id));
    }

    std::vector<std::size_t> order(images.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a]->height > images[b]->height; });
    std::vector<glm::ivec2> at(images.size(), glm::ivec2(0));
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i : order) {
        const ImageData& image = *images[i];
        if (x + image.width > AtlasWidth) {
            x = 0;
            y += rowHeight + AtlasGap;
            rowHeight = 0;
        }
        at[i] = {x, y};
        x += image.width + AtlasGap;
        rowHeight = std::max(rowHeight, image.height);
    }
    const int height = y + rowHeight;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest > 0 && height > largest) {
        if (error) *error = "The interface images need an atlas " + std::to_string(height) + " texels high; the driver allows " +
                            std::to_string(largest);
        return false;
    }
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const ImageData& image = *images[i];
        for (int row = 0; row < image.height; ++row) {
            const auto* from = &image.rgba[static_cast<std::size_t>(row * image.width) * 4];
            auto* to = &texels[(static_cast<std::size_t>(at[i].y + row) * AtlasWidth + static_cast<std::size_t>(at[i].x)) * 4];
            std::copy_n(from, image.width * 4, to);
        }
    }
    atlasSize = {static_cast<float>(AtlasWidth), static_cast<float>(height)};
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (owner[i] == NoSprite) {
            fontAtlasOrigin = glm::vec2(at[i]);
            continue;
        }
        const ImageData& image = *images[i];
        Sprite& sprite = sprites[static_cast<std::size_t>(owner[i])];
        // The white block is sampled at its middle only, so filtering never reaches its edge.
        const glm::vec2 inset = owner[i] == whiteSprite ? glm::vec2(1.5f) : glm::vec2(0.0f);
        sprite.uvTopLeft = (glm::vec2(at[i]) + inset) / atlasSize;
        sprite.uvBottomRight = (glm::vec2(at[i] + glm::ivec2(image.width, image.height)) - inset) / atlasSize;
        sprite.border = image.border;
    }

    if (!atlasTexture) glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void Renderer::RefreshAtlas() {
    if (!atlasStale) return;
    if (!interfaceVertices.empty()) Flush();
    std::string error;
    if (!BuildAtlas(&error)) Log::Warning(error);
    // Same coordinates may now read other texels.
    drawn.valid = false;
}

glm::mat4 Renderer::ViewMatrix(glm::vec3 position, glm::vec3 eulerDegrees) {
    const glm::mat4 identity(1.0f);
    const glm::mat4 turn = glm::rotate(identity, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0)) *
                           glm::rotate(identity, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0)) *
                           glm::rotate(identity, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::inverse(glm::translate(identity, position) * turn);
}

glm::mat4 Renderer::ProjectionMatrix(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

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
    for (GLuint location = FirstInstanceAttribute; location < FirstInstanceAttribute + InstanceAttributes; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointInstances(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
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

Renderer::SpriteId Renderer::AddSprite(std::string_view name, const ImageData& image) {
    if (const SpriteId known = FindSprite(name); known != NoSprite) return known;
    const char* problem = nullptr;
    if (image.width <= 0 || image.height <= 0) problem = "it has no pixels";
    else if (image.width > AtlasWidth) problem = "it is wider than the atlas";
    else if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        problem = "its pixels do not match its size";
    else if (image.border < 0 || image.border * 2 > std::min(image.width, image.height))
        problem = "its border is larger than half the image";
    if (problem) {
        Log::Warning("Sprite " + std::string(name) + " is not drawn: " + problem);
        return NoSprite;
    }
    const auto id = static_cast<SpriteId>(sprites.size());
    sprites.emplace_back();
    spriteImages.push_back(image);
    spriteNames.emplace(std::string(name), id);
    atlasStale = true;
    return id;
}

Renderer::SpriteId Renderer::FindSprite(std::string_view name) const {
    const auto it = spriteNames.find(name);
    return it == spriteNames.end() ? NoSprite : it->second;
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
    const float scale = world.scale > 0.0f ? world.scale : WorldScaleFor(screenSize);
    const int worldSamples = world.madeSamples >= 0 ? world.madeSamples : world.samples;
    char share[16];
    std::snprintf(share, sizeof share, "%.2f", static_cast<double>(scale));
    return description + std::to_string(worldSamples) + " samples, world at " + share + " of the screen";
}

void Renderer::SetWorldBuffer(int samples, float scale) {
    const int wanted = std::max(0, samples);
    // Another sample count needs another buffer; another scale shows as another size.
    if (world.used && wanted != world.samples) {
        world.madeSamples = -1;
        kept.valid = false;
    }
    world.used = true;
    world.samples = wanted;
    world.scale = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 0.0f;
}

float Renderer::WorldScaleFor(glm::ivec2 drawableSize) {
    // Up to half as many pixels again as a 540x960 screen has (720x1080, say) the world is
    // drawn at full size; above that, at a size with that many pixels, but never below three
    // quarters of the screen each way: 1080x1920 draws it at three quarters, 810x1440.
    constexpr double FullSizePixels = 540.0 * 960.0 * 1.5;
    const double pixels = static_cast<double>(drawableSize.x) * static_cast<double>(drawableSize.y);
    if (pixels <= FullSizePixels) return 1.0f;
    return static_cast<float>(std::max(0.75, std::sqrt(FullSizePixels / pixels)));
}

void Renderer::DeleteWorldBuffer() {
    const GLuint framebuffers[] = {world.framebuffer, world.resolvedFramebuffer, world.keptFramebuffer};
    const GLuint renderbuffers[] = {world.colour, world.depth, world.resolvedColour, world.keptColour};
    glDeleteFramebuffers(3, framebuffers);
    glDeleteRenderbuffers(4, renderbuffers);
    world.framebuffer = world.resolvedFramebuffer = world.keptFramebuffer = 0;
    world.colour = world.depth = world.resolvedColour = world.keptColour = 0;
    world.keptCopied = false;
    world.size = glm::ivec2(0);
    world.madeSamples = -1;
    kept.valid = false;
}

glm::ivec2 Renderer::WorldSize() const {
    const float scale = world.scale > 0.0f ? world.scale : WorldScaleFor(screenSize);
    return glm::max(glm::ivec2(glm::round(glm::vec2(screenSize) * scale)), glm::ivec2(1));
}

bool Renderer::WorldKept() const {
    if (!kept.valid || !world.framebuffer || world.madeSamples < 0 || kept.size != world.size ||
        world.size != WorldSize())
        return false;
    if (kept.clearColour != clearColour || kept.view != view || kept.projection != projection ||
        kept.lightDirection != lightDirection || kept.draws.size() != draws.size())
        return false;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& a = draws[i];
        const MeshDraw& b = kept.draws[i];
        if (a.mesh != b.mesh || a.model != b.model || a.colour != b.colour || a.emission != b.emission) return false;
    }
    return true;
}

void Renderer::BeginWorld() {
    const glm::ivec2 size = WorldSize();
    if (size != world.size || world.madeSamples < 0) {
        DeleteWorldBuffer();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const int samples = std::min(world.samples > 1 ? world.samples : 0, static_cast<int>(most));
        // At the drawable's own size a multisampled world resolves straight into the drawable
        // when its format is the drawable's: no alpha when the drawable has none.
        const bool direct = samples > 0 && size == screenSize && !world.directRefused;
        GLint drawableAlpha = 8;
        if (direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                                  &drawableAlpha);
        }
        world.colourFormat = drawableAlpha == 0 ? GL_RGB8 : GL_RGBA8;
        glGenFramebuffers(1, &world.framebuffer);
        glGenRenderbuffers(1, &world.colour);
        glGenRenderbuffers(1, &world.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, world.colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, world.colourFormat, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, world.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, world.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, world.depth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        world.size = size;
        // Otherwise a multisampled buffer is resolved at its own size and in its own format;
        // stretching and converting take a plain buffer.
        if (complete && samples > 0 && !direct) complete = MakeResolvedBuffer();
        world.checkDirect = complete && direct;
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (!complete) {
            Log::Warning("The world is drawn straight to the screen: the driver refused a buffer of its own");
            DeleteWorldBuffer();
            world.used = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, screenSize.x, screenSize.y);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        world.madeSamples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
    glViewport(0, 0, world.size.x, world.size.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool Renderer::MakeResolvedBuffer() { return MakeColourBuffer(world.resolvedFramebuffer, world.resolvedColour); }

bool Renderer::MakeColourBuffer(unsigned& framebuffer, unsigned& colour) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, world.colourFormat, world.size.x, world.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Renderer::ShowWorld(bool kept) {
    if (world.checkDirect) {
        // Once per buffer: the driver says only by an error whether the formats matched.
        world.checkDirect = false;
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (glGetError() == GL_NO_ERROR) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        world.directRefused = true;
        if (!MakeResolvedBuffer()) {
            Log::Warning("The world is drawn straight to the screen: the driver refused a buffer of its own");
            DeleteWorldBuffer();
            world.used = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    if (kept && world.madeSamples > 0) {
        // The kept picture is shown again from a resolved copy: a plain copy each frame, not
        // another resolve of every sample.
        GLuint from = world.resolvedFramebuffer;
        if (!from) {
            if (!world.keptFramebuffer) {
                MakeColourBuffer(world.keptFramebuffer, world.keptColour);
                world.keptCopied = false;
            }
            if (!world.keptCopied) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, world.keptFramebuffer);
                glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, world.size.x, world.size.y,
                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
                world.keptCopied = true;
            }
            from = world.keptFramebuffer;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                          world.size == screenSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    world.keptCopied = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
    if (world.resolvedFramebuffer) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, world.resolvedFramebuffer);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, world.size.x, world.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world.resolvedFramebuffer);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                      world.size == screenSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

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

void Renderer::DrawMesh(MeshId mesh, const glm::mat4& model, glm::vec4 colour, glm::vec3 emission) {
    if (mesh < 0 || mesh >= static_cast<MeshId>(meshes.size()) || colour.a <= 0.0f) return;
    draws.push_back({mesh, model, colour, emission, 0.0f, false});
}

void Renderer::DrawMesh(std::string_view mesh, const glm::mat4& model, glm::vec4 colour, glm::vec3 emission) {
    DrawMesh(FindMesh(mesh), model, colour, emission);
}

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
    RefreshAtlas();
    const Sprite& sprite = sprites[static_cast<std::size_t>(id)];
    const auto packed = PackColour(colour);
    const float slice = slicePixels < 0.0f ? static_cast<float>(sprite.border) : slicePixels;
    if (sprite.border <= 0 || slice <= 0.0f) {
        PushQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, sprite.uvTopLeft,
                 sprite.uvBottomRight, packed, 0.0f);
        return;
    }
    // Nine pieces: corners keep their shape, edges stretch one way, the middle both ways.
    const float b = std::min({slice, rect.width * 0.5f, rect.height * 0.5f});
    const glm::vec2 uvBorder = glm::vec2(static_cast<float>(sprite.border)) / atlasSize;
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

void Renderer::DrawRect(const Rect& rect, glm::vec4 colour) { DrawSprite(rect, whiteSprite, colour, 0.0f); }

void Renderer::DrawText(std::string_view utf8, glm::vec2 position, float pixelHeight, glm::vec4 colour,
                        TextAnchor anchor) {
    if (utf8.empty() || pixelHeight <= 0.0f || colour.a <= 0.0f) return;
    RefreshAtlas();
    font->Layout(utf8, position, pixelHeight, anchor, glyphQuads);
    const auto packed = PackColour(colour);
    for (const Font::Quad& q : glyphQuads)
        PushQuad(q.min, q.max, (fontAtlasOrigin + q.texelTopLeft) / atlasSize,
                 (fontAtlasOrigin + q.texelBottomRight) / atlasSize, packed, 1.0f);
}

glm::vec2 Renderer::MeasureText(std::string_view utf8, float pixelHeight) const {
    return font->Measure(utf8, pixelHeight);
}

void Renderer::Flush() {
    const bool firstFlush = !cleared;
    if (firstFlush) {
        glDepthMask(GL_TRUE);
        glClearColor(clearColour.r, clearColour.g, clearColour.b, 1.0f);
        glClearDepthf(1.0f);
        if (world.used && ending && WorldKept()) {
            // Only the interface moved: the world's buffer still holds this frame's picture.
            stats.worldKept = true;
        } else if (world.used) {
            BeginWorld();
        } else {
            glViewport(0, 0, screenSize.x, screenSize.y);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        cleared = true;
    }
    if (world.used) {
        // The world covers the whole drawable, so it is shown once a frame even when empty;
        // meshes queued after the interface was drawn cover it when the world is shown again.
        if (firstFlush && stats.worldKept) {
            ShowWorld(true);
        } else if (firstFlush || !draws.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
            glViewport(0, 0, world.size.x, world.size.y);
            DrawMeshes();
            ShowWorld();
            // Kept only when the buffer holds one whole frame's world and nothing else.
            kept.valid = firstFlush && ending && world.used;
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
    DrawInterface();
    draws.clear();
    interfaceVertices.clear();
}

void Renderer::DrawMeshes() {
    if (draws.empty()) return;
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 cameraPosition = glm::vec3(glm::inverse(view)[3]);

    drawOrder.clear();
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        MeshDraw& d = draws[i];
        d.depth = (view * d.model[3]).z;
        d.mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
        if (d.colour.a >= 1.0f) {
            drawOrder.push_back(static_cast<std::uint32_t>(i));
            ++opaque;
        }
    }
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (draws[i].colour.a < 1.0f) drawOrder.push_back(static_cast<std::uint32_t>(i));
    std::sort(drawOrder.begin(), drawOrder.begin() + static_cast<std::ptrdiff_t>(opaque),
              [&](std::uint32_t a, std::uint32_t b) {
                  if (draws[a].mesh != draws[b].mesh) return draws[a].mesh < draws[b].mesh;
                  return draws[a].mirrored < draws[b].mirrored;
              });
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

    instances.clear();
    for (const std::uint32_t i : drawOrder) {
        const MeshDraw& d = draws[i];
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
        instanceVboBytes = std::max(bytes, instanceVboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceVboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    auto mirrored = [&](std::size_t k) { return draws[drawOrder[k]].mirrored; };
    for (std::size_t k = 0; k < drawOrder.size();) {
        if (k == opaque) {
            glEnable(GL_BLEND);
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
        PointInstances(k);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, static_cast<GLsizei>(next - k));
        ++drawCalls;
        k = next;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    stats.meshDraws += static_cast<int>(opaque);
    stats.transparentDraws += static_cast<int>(drawOrder.size() - opaque);
}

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
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(interfaceVertices.size()));
    ++drawCalls;
    glBindVertexArray(0);
}

namespace {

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
    ending = true;
    Flush();
    ending = false;
    lastStats = stats;
}

bool Renderer::FrameUnchanged() const {
    // A stale atlas is packed again, and the last frame forgotten, as soon as a sprite or text
    // is queued; until then nothing on screen reads it.
    if (!drawn.valid || cleared) return false;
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

void Renderer::DiscardFrame() {
    draws.clear();
    interfaceVertices.clear();
}

const std::vector<std::uint8_t>& Renderer::ReadPixels() {
    Flush();
    const std::size_t rowBytes = static_cast<std::size_t>(screenSize.x) * 4;
    pixels.resize(rowBytes * static_cast<std::size_t>(screenSize.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenSize.x, screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int top = 0, bottom = screenSize.y - 1; top < bottom; ++top, --bottom) {
        auto a = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(top));
        auto b = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(bottom));
        std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(rowBytes), b);
    }
    return pixels;
}

bool Renderer::SaveScreenshotPng(const std::string& path, std::string* error) {
    const std::vector<std::uint8_t>& rgba = ReadPixels();
    return PngWriter::Write(path, screenSize.x, screenSize.y, rgba.data(), error);
}

}  // namespace railslide::platform::gl
