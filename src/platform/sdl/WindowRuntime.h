#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Runtime.h"
#include "platform/gl/FrameDrawing.h"
#include "platform/input/PointerEvents.h"
#include "platform/input/PointerFeed.h"
#include "platform/sdl/FrameClock.h"
#include "platform/sdl/SdlAudioService.h"
#include "platform/sdl/Window.h"

namespace railslide::platform {
class Camera;
}

namespace railslide::platform::gl {
class Renderer;
}

namespace railslide::platform::sdl {

struct WindowRuntimeOptions {
    WindowOptions window;
    // 0 runs on real time; more gives every frame exactly this many seconds, so a script plays
    // the same on any machine.
    float fixedFrameSeconds = 0.0f;
    // Holds frames to the target rate (Screen::TargetFrameRate, else 60) where vsync does not.
    bool paced = true;
    // Draws and shows every frame, also one that would show the picture already on screen
    // (for timing the renderer); otherwise such a frame is skipped and the window sleeps
    // until input or the end of the frame.
    bool drawUnchanged = false;
};

// The game's world on a real window: each Step reads the window's events into the engine's
// input, runs one engine frame on the real time since the last, draws every visible mesh
// renderer through the main camera with the interface on top, and shows the picture. Its
// audio service plays through the window's mixer once the program installs it (the game's
// services scope does). The renderer and the mixer start empty: the program adds the game's
// meshes, sprites and sounds before the first step.
class WindowRuntime : public Runtime {
public:
    static std::unique_ptr<WindowRuntime> Open(const WindowRuntimeOptions& options, std::string* error = nullptr);
    ~WindowRuntime() override;

    // One frame. False once the window was closed or Quit() was called; nothing runs then. A
    // close the game holds (SystemServices::MayClose) runs the frame as any other.
    // While the window has lost focus or is not on screen, the game is paused: a step runs
    // nothing, draws nothing (unless a visible window lost its picture) and sleeps up to
    // PausedWaitMilliseconds for the window's next event.
    bool Step();
    static constexpr int PausedWaitMilliseconds = 100;
    // Steps until the window closes, or at most `maxFrames` frames when that is above 0.
    // Returns the number of frames run.
    int Run(int maxFrames = 0);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Draws the current state again and saves it as a PNG (drawable size, atomically). The
    // picture shown on screen stays as it was.
    bool Screenshot(const std::string& path, std::string* error = nullptr);
    // Draws the current state again and reads it back: RGBA8, rows from the top.
    const std::vector<std::uint8_t>& CaptureFrame();

    // Frames drawn and shown so far; a frame that shows what is on screen already is not.
    long DrawnFrames() const { return drawnFrames; }
    bool LastFrameDrawn() const { return lastFrameDrawn; }

    // What the window reported in the last step (back button, resize).
    const PointerEvents& LastEvents() const { return lastEvents; }

    // The system's side of the game's services.
    bool OpenUrl(const std::string& url) { return window->OpenUrl(url); }
    bool ShareText(const std::string& text) { return window->SetClipboardText(text); }
    std::optional<std::string> PasteText() const { return window->GetClipboardText(); }

    Window& GetWindow() { return *window; }
    gl::Renderer& GetRenderer();
    SdlAudioService& GetAudioService() { return audioService; }

    // The matrices the picture is drawn with for this camera, from the camera's own
    // conversions, so what is drawn at a screen point is what ScreenToWorldPoint finds there.
    static glm::mat4 ViewMatrix(const Camera& camera);
    static glm::mat4 ProjectionMatrix(const Camera& camera);

    // Where the sunlight travels, and what is behind everything without a camera.
    static constexpr glm::vec3 LightDirection = gl::LightDirection;
    static constexpr glm::vec4 NoCameraColour = gl::NoCameraColour;

protected:
    // The window's own mixer holds, whichever service the game plays through.
    void OnPauseChanged(bool paused) override { audioService.SetPaused(paused); }

private:
    WindowRuntime(std::unique_ptr<Window> window, const WindowRuntimeOptions& options);

    void ReadScreenSize();
    void StepPaused();
    void WaitForEvents(int milliseconds);
    void Draw();
    // Shows the frame EndFrame drew: only the region that changed where the drawable kept the
    // last picture, else by a swap.
    void Show(gl::Renderer& renderer);
    // `idle`: nothing, or only the interface over a kept world, was drawn, so input may end
    // the wait early. `rate` frames a second, the screen's target when 0.
    void Pace(std::uint64_t frameStart, bool idle, int rate = 0);

    std::unique_ptr<Window> window;
    SdlAudioService audioService;
    WindowRuntimeOptions options;
    PointerFeed pointerFeed;
    PointerEvents lastEvents;
    FrameClock clock;
    bool quitRequested = false;
    long drawnFrames = 0;
    bool lastFrameDrawn = false;
};

}  // namespace railslide::platform::sdl
