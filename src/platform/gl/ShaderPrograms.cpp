#include "platform/gl/ShaderPrograms.h"

#include <array>

#include <GLES3/gl3.h>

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

// The driver's answer is not asked for here: asking waits for the compile, and a driver that
// compiles on threads of its own would have the caller wait for nothing.
GLuint StartCompile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Why a shader refused, or an empty text when it compiled.
std::string CompileProblem(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return std::string("Shader does not compile: ") + log.data();
}

PendingProgram StartLink(const char* vertexSource, const char* fragmentSource) {
    PendingProgram pending;
    pending.vertex = StartCompile(GL_VERTEX_SHADER, vertexSource);
    pending.fragment = StartCompile(GL_FRAGMENT_SHADER, fragmentSource);
    pending.program = glCreateProgram();
    glAttachShader(pending.program, pending.vertex);
    glAttachShader(pending.program, pending.fragment);
    glLinkProgram(pending.program);
    return pending;
}

}  // namespace

PendingProgram StartMeshProgram() { return StartLink(MeshVertexShader, MeshFragmentShader); }

PendingProgram StartInterfaceProgram() { return StartLink(InterfaceVertexShader, InterfaceFragmentShader); }

bool ProgramLinked(const PendingProgram& pending) {
    GLint done = GL_FALSE;
    glGetProgramiv(pending.program, CompletionStatus, &done);
    return done != GL_FALSE;
}

unsigned FinishProgram(PendingProgram& pending, std::string* error) {
    GLint ok = GL_FALSE;
    glGetProgramiv(pending.program, GL_LINK_STATUS, &ok);
    std::string problem;
    if (!ok) {
        problem = CompileProblem(pending.vertex);
        if (problem.empty()) problem = CompileProblem(pending.fragment);
        if (problem.empty()) {
            std::array<char, 2048> log{};
            glGetProgramInfoLog(pending.program, static_cast<GLsizei>(log.size()), nullptr, log.data());
            problem = std::string("Shaders do not link: ") + log.data();
        }
    }
    glDeleteShader(pending.vertex);
    glDeleteShader(pending.fragment);
    GLuint program = pending.program;
    pending = {};
    if (ok) return program;
    if (error) *error = problem;
    glDeleteProgram(program);
    return 0;
}

unsigned LinkMeshProgram(std::string* error) {
    PendingProgram pending = StartMeshProgram();
    return FinishProgram(pending, error);
}

unsigned LinkInterfaceProgram(std::string* error) {
    PendingProgram pending = StartInterfaceProgram();
    return FinishProgram(pending, error);
}

}  // namespace railslide::platform::gl
