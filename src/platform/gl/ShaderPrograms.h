#pragma once

#include <string>

namespace railslide::platform::gl {

// The renderer's two programs, compiled and linked; 0 with `error` set when the driver refuses
// one. The mesh program draws instanced, lit meshes; the interface program draws the atlas's
// sprites and the font's distance-field glyphs.
unsigned LinkMeshProgram(std::string* error);
unsigned LinkInterfaceProgram(std::string* error);

// A program whose shaders were handed to the driver and linked without waiting for its answer,
// so that a page may go on while a driver that compiles on threads of its own works.
struct PendingProgram {
    unsigned program = 0;
    unsigned vertex = 0;
    unsigned fragment = 0;
};
PendingProgram StartMeshProgram();
PendingProgram StartInterfaceProgram();
// The driver's word that the link is done (COMPLETION_STATUS_KHR): ask only a driver that
// offers KHR_parallel_shader_compile, since others refuse the question.
bool ProgramLinked(const PendingProgram& pending);
constexpr unsigned CompletionStatus = 0x91B1;
// The program, or 0 with `error` set (the first shader's refusal, else the link's). Waits for
// the driver when it has not finished.
unsigned FinishProgram(PendingProgram& pending, std::string* error);

}  // namespace railslide::platform::gl
