#include "platform/sdl/WindowRuntime.h"

#include <algorithm>

#include <SDL_events.h>
#include <SDL_timer.h>

#include "platform/gl/FrameDrawing.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/sdl/Audio.h"
#include "platform/services/SystemServices.h"

namespace railslide::platform::sdl {

namespace {

constexpr int DefaultFrameRate = 60;
// Frames in which only the interface moves over a still world (a guide's finger, a pulsing
// button) come at most this often: their motion reads as well, for half the cost of drawing.
constexpr int InterfaceOnlyFrameRate = 30;

}  // namespace

std::unique_ptr<WindowRuntime> WindowRuntime::Open(const WindowRuntimeOptions& options, std::string* error) {
    std::unique_ptr<Window> window = Window::Open(options.window, error);
    if (!window) return nullptr;
    return std::unique_ptr<WindowRuntime>(new WindowRuntime(std::move(window), options));
}

WindowRuntime::WindowRuntime(std::unique_ptr<Window> ownWindow, const WindowRuntimeOptions& options)
    : window(std::move(ownWindow)), audioService(window->GetAudio(), window.get()), options(options) {
    ReadScreenSize();
}

WindowRuntime::~WindowRuntime() = default;

gl::Renderer& WindowRuntime::GetRenderer() { return window->GetRenderer(); }

void WindowRuntime::ReadScreenSize() {
    const glm::ivec2 size = window->DrawableSize();
    screen.width = std::max(size.x, 1);
    screen.height = std::max(size.y, 1);
}

bool WindowRuntime::Step() {
    if (quitRequested) return false;
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    lastEvents = window->PollEvents();
    if (lastEvents.quit && SystemServices::Instance().MayClose()) {
        quitRequested = true;
        return false;
    }
    const bool wasPaused = Paused();
    SetFocused(lastEvents.focused);
    SetVisible(lastEvents.visible);
    pointerFeed.Feed(lastEvents, input);
    ReadScreenSize();
    audioService.SyncSettings();
    if (Paused()) {
        StepPaused();
        return !quitRequested;
    }
    if (wasPaused) clock.Restart();
    const float realSeconds = clock.Tick();
    // A scene that loads at the end of this frame has not started yet: its first picture is
    // the next frame's, and the one on screen stays up until then.
    const bool sceneLoads = scenes.HasPendingLoad();
    Frame(options.fixedFrameSeconds > 0.0f ? options.fixedFrameSeconds : realSeconds);
    gl::Renderer& renderer = window->GetRenderer();
    if (sceneLoads && !scenes.HasPendingLoad() && !lastEvents.exposed) {
        lastFrameDrawn = false;
        if (options.paced) Pace(frameStart, false);
        return !quitRequested;
    }
    // The screen lost its picture: a frame shown in part would show only that part.
    if (lastEvents.exposed || lastEvents.resized) renderer.ForgetDrawable();
    Draw();
    // A still screen costs only its game frame: the picture already shown stays up.
    lastFrameDrawn = options.drawUnchanged || lastEvents.exposed || !renderer.FrameUnchanged();
    if (lastFrameDrawn) {
        renderer.EndFrame();
        Show(renderer);
        ++drawnFrames;
    } else {
        renderer.DiscardFrame();
    }
    if (options.paced) {
        const bool interfaceOnly = lastFrameDrawn && renderer.LastFrameStats().worldKept;
        Pace(frameStart, !lastFrameDrawn || interfaceOnly, interfaceOnly ? InterfaceOnlyFrameRate : 0);
    }
    return !quitRequested;
}

void WindowRuntime::StepPaused() {
    // The game stands still, so the picture on screen is right as it is; it is drawn again
    // only when the window lost it. A window nobody sees draws nothing at all.
    lastFrameDrawn = false;
    if (lastEvents.visible && (lastEvents.exposed || lastEvents.resized)) {
        gl::Renderer& renderer = window->GetRenderer();
        renderer.ForgetDrawable();
        Draw();
        renderer.EndFrame();
        Show(renderer);
        ++drawnFrames;
        lastFrameDrawn = true;
    }
    // Sleeps until the window hears something (focus back, restored, closed), looking up now
    // and then so a script's frames still pass.
    WaitForEvents(PausedWaitMilliseconds);
}

void WindowRuntime::Show(gl::Renderer& renderer) {
    const gl::FrameStats& stats = renderer.LastFrameStats();
    if (stats.pictureShown && renderer.DrawableKeeps()) {
        window->ShowRegion(stats.shownRegion);
    } else {
        window->Present();
    }
}

void WindowRuntime::WaitForEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
    // The wait marks where the next poll stops, and leaves the mark in the queue when it takes
    // no event: whatever comes after it (a script's key) would wait a frame more.
    SDL_FlushEvent(SDL_POLLSENTINEL);
}

int WindowRuntime::Run(int maxFrames) {
    int frames = 0;
    while ((maxFrames <= 0 || frames < maxFrames) && Step()) ++frames;
    return frames;
}

void WindowRuntime::Pace(std::uint64_t frameStart, bool idle, int rate) {
    const int target = screen.targetFrameRate > 0 ? screen.targetFrameRate : DefaultFrameRate;
    rate = rate > 0 ? std::min(rate, target) : target;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double left = 1.0 / rate - elapsed;
    // SDL_Delay oversleeps by up to a millisecond, so the last one is left to vsync or spent.
    if (left <= 0.002) return;
    const auto milliseconds = static_cast<int>((left - 0.001) * 1000.0);
    if (idle) {
        // Nothing on screen to keep up with: a touch or a key ends the wait at once.
        WaitForEvents(milliseconds);
    } else {
        SDL_Delay(static_cast<Uint32>(milliseconds));
    }
}

glm::mat4 WindowRuntime::ViewMatrix(const Camera& camera) { return camera.ViewMatrix(); }

glm::mat4 WindowRuntime::ProjectionMatrix(const Camera& camera) { return camera.ProjectionMatrix(); }

void WindowRuntime::Draw() { gl::DrawWorld(*this, window->GetRenderer(), window->DrawableSize()); }

const std::vector<std::uint8_t>& WindowRuntime::CaptureFrame() {
    Draw();
    return window->GetRenderer().ReadPixels();
}

bool WindowRuntime::Screenshot(const std::string& path, std::string* error) {
    Draw();
    return window->GetRenderer().SaveScreenshotPng(path, error);
}

}  // namespace railslide::platform::sdl
