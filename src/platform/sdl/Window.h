#pragma once

#include <memory>
#include <string>

#include <SDL_haptic.h>
#include <SDL_video.h>
#include <glm/vec2.hpp>

#include "platform/sdl/PointerEvents.h"
#include "platform/sdl/InputTracker.h"

namespace railslide::platform::sdl {

class Audio;
class Renderer;

struct WindowOptions {
    std::string title = "Railslide";
    // In window units; a phone ignores it and fills its screen.
    int width = 540;
    int height = 960;
    bool vsync = true;
    // Falls back to no multisampling where the driver offers none.
    int multisamples = 4;
    bool hidden = false;
    // The interface font; empty looks in assets/fonts beside the program, then in the
    // source tree's assets.
    std::string fontPath;
};

// Owns SDL, the window and its OpenGL ES 3.0 context, and with them the renderer and the
// audio device, which go before the context does.
class Window {
public:
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event; call once per frame before the game reads input.
    const PointerEvents& PollEvents();

    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;

    Renderer& GetRenderer() { return *renderer; }
    Audio& GetAudio() { return *audio; }

    // Hands an address to the system (browser, store). False where the system refuses.
    bool OpenUrl(const std::string& url);
    bool SetClipboardText(const std::string& text);
    // A short buzz where the device can; nothing happens elsewhere.
    void Rumble(int milliseconds, float strength = 0.6f);
    bool CanRumble() const { return haptic != nullptr; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Haptic* haptic = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Audio> audio;
    InputTracker pointer;
    bool ownsHapticSubsystem = false;
};

}  // namespace railslide::platform::sdl
