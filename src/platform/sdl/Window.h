#pragma once

#include <memory>
#include <optional>
#include <string>

#include <SDL_haptic.h>
#include <SDL_video.h>
#include <glm/vec2.hpp>

#include "platform/input/PointerEvents.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/InputTracker.h"

namespace railslide::platform::gl {
class Renderer;
}

namespace railslide::platform::sdl {

struct WindowOptions {
    std::string title = "Railslide";
    // In window units; a phone ignores it and fills its screen. Unless `exactSize`, a size
    // larger than the screen's free area shrinks to fit it, keeping its shape.
    int width = 540;
    int height = 960;
    bool exactSize = false;
    // Where the window was last time, kept only while that place is still on a screen;
    // otherwise it opens centred on the first screen.
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    bool maximized = false;
    int minWidth = 320;
    int minHeight = 320;
    bool vsync = true;
    // Falls back to no multisampling where the driver offers none.
    int multisamples = 4;
    // The renderer draws the world with `multisamples` into a buffer of its own at this share
    // of the drawable's size (0 chooses by the size: full size up to about 540x960, three
    // quarters at 1080x1920) and the drawable has no samples of its own. Below 0 the
    // drawable itself is multisampled and the world drawn straight into it.
    float worldScale = 0.0f;
    bool hidden = false;
    // A frame that changes only part of the picture is shown by copying that part to the
    // screen, where the window system can (GLX_MESA_copy_sub_buffer), instead of swapping.
    bool showRegions = true;
    // The interface font; empty takes fonts/DejaVuSans-Bold.atlas through the asset locator.
    std::string fontPath;
    AudioOptions audio;
};

// Owns SDL, the window and its OpenGL ES 3.0 context, and with them the renderer and the
// audio device, which go before the context does. Both start empty: the program adds the
// meshes, sprites and sounds it plays with.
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

    // Where the window stands now, to open there next time: the place and size it has when
    // not maximised, and whether it is.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool maximized = false;
    };
    Placement CurrentPlacement() const;

    gl::Renderer& GetRenderer() { return *renderer; }
    Audio& GetAudio() { return *audio; }
    // Shows the frame drawn since the last one.
    void Present();
    // Whether ShowRegion works here: it needs the window system to copy part of the drawable
    // to the screen without a swap.
    bool CanShowRegion() const { return copySubBuffer != nullptr; }
    // Shows `region` of the drawable (x, y from its lower left, width, height), the rest of the
    // screen as it was; unlike Present, the drawable keeps what was drawn in it.
    void ShowRegion(glm::ivec4 region);

    // Hands an address to the system (browser, store). False where the system refuses.
    bool OpenUrl(const std::string& url);
    bool SetClipboardText(const std::string& text);
    // Nothing when the clipboard holds no text.
    std::optional<std::string> GetClipboardText() const;
    // Events as the system would send them, read at the next PollEvents like real ones: for
    // scripts that play the game through the window. False when SDL's queue refuses them.
    bool SimulateKey(Key key);
    bool SimulateWheel(glm::vec2 notches);
    bool SimulateFocus(bool gained);
    bool SimulateShown(bool shown);
    // The close button, as the window manager reports it.
    bool SimulateClose();
    // Focus and visibility follow only the changes simulated here (for scripts).
    void FollowOnlySimulatedWindowChanges(bool only) { pointer.FollowOnlyScriptedWindowChanges(only); }

    // A short buzz where the device can; nothing happens elsewhere.
    void Rumble(int milliseconds, float strength = 0.6f);
    bool CanRumble() const { return haptic != nullptr; }

private:
    Window() = default;
    bool PushWindowEvent(Uint8 which);
    void FindRegionCopy(const WindowOptions& options);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // GLX_MESA_copy_sub_buffer's copy, with the display and drawable it copies on.
    void (*copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
    void* glxDisplay = nullptr;
    unsigned long glxDrawable = 0;
    SDL_Haptic* haptic = nullptr;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<Audio> audio;
    InputTracker pointer;
    bool ownsHapticSubsystem = false;
    // The window's place while it is neither maximised nor minimised.
    Placement restored;
};

}  // namespace railslide::platform::sdl
