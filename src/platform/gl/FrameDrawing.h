#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace railslide::platform {
class Runtime;
struct InterfaceDrawItem;
}

namespace railslide::platform::gl {

class Renderer;

// Where the sunlight travels.
inline constexpr glm::vec3 LightDirection{0.35f, -1.0f, 0.45f};
// Behind everything when the scene has no camera.
inline constexpr glm::vec4 NoCameraColour{0.0f, 0.0f, 0.0f, 1.0f};

// Queues one picture of the runtime's world: every visible mesh renderer through the main
// camera, the interface widgets on top. Every host draws its frames with this, so the window
// and the page show the same thing; the host flushes and shows the frame.
void DrawWorld(Runtime& runtime, Renderer& renderer, glm::ivec2 drawableSize);

// The height of the letters a text item is drawn at: its own, or less where it is shrunk to
// fit its box.
float DrawnTextHeight(const Renderer& renderer, const InterfaceDrawItem& item);

}  // namespace railslide::platform::gl
