#include "platform/sdl/Window.h"

#include <algorithm>

#include <SDL.h>

#include "platform/AssetLocator.h"
#include "platform/Log.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Audio.h"

namespace railslide::platform::sdl {

namespace {

constexpr const char* FontFile = "fonts/DejaVuSans-Bold.ttf";

std::string FindFont(const std::string& chosen) {
    return chosen.empty() ? AssetLocator::Path(FontFile).string() : chosen;
}

SDL_Window* CreateWindow(const WindowOptions& options, int multisamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 1 ? multisamples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    // Touch and mouse are read separately; SDL's stand-ins for each other would make one
    // finger count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("SDL: ") + SDL_GetError());

    std::unique_ptr<Window> self(new Window());
    self->window = CreateWindow(options, options.multisamples);
    if (!self->window && options.multisamples > 1) self->window = CreateWindow(options, 0);
    if (!self->window) return fail(std::string("No window: ") + SDL_GetError());
    self->context = SDL_GL_CreateContext(self->window);
    if (!self->context && options.multisamples > 1) {
        SDL_DestroyWindow(self->window);
        self->window = CreateWindow(options, 0);
        if (self->window) self->context = SDL_GL_CreateContext(self->window);
    }
    if (!self->window || !self->context) return fail(std::string("No OpenGL ES 3.0: ") + SDL_GetError());
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Vsync is not available");
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    std::string why;
    self->renderer = gl::Renderer::Create(FindFont(options.fontPath), &why);
    if (!self->renderer) return fail(why);
    self->audio = std::make_unique<Audio>(options.audio);

    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) self->ownsHapticSubsystem = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_NumHaptics() > 0) {
        self->haptic = SDL_HapticOpen(0);
        if (self->haptic && SDL_HapticRumbleInit(self->haptic) != 0) {
            SDL_HapticClose(self->haptic);
            self->haptic = nullptr;
        }
    }
    self->pointer.SetSizes(self->WindowSize(), self->DrawableSize());
    return self;
}

Window::~Window() {
    audio.reset();
    renderer.reset();
    if (haptic) SDL_HapticClose(haptic);
    if (ownsHapticSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

const PointerEvents& Window::PollEvents() {
    pointer.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            pointer.SetSizes(WindowSize(), DrawableSize());
        else if (event.type == SDL_APP_WILLENTERBACKGROUND)
            audio->SetPaused(true);
        else if (event.type == SDL_APP_DIDENTERFOREGROUND)
            audio->SetPaused(false);
        pointer.Handle(event);
    }
    return pointer.Events();
}

void Window::Present() { SDL_GL_SwapWindow(window); }

bool Window::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

bool Window::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

void Window::Rumble(int milliseconds, float strength) {
    if (!haptic || milliseconds <= 0) return;
    SDL_HapticRumblePlay(haptic, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds));
}

}  // namespace railslide::platform::sdl
