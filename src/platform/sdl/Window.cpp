/*
 * Brings up SDL, a window with an OpenGL ES 3.0 context, the renderer, the mixer and an optional
 * rumble device, in that order, and takes them down again in the destructor. Each frame PollEvents
 * drains SDL's queue into the pointer tracker and records the window's normal place, and the
 * finished picture goes out through Present or ShowRegion. The Simulate methods push made-up
 * events into the same queue, so a script's input takes the same path as real input. Whether
 * ShowRegion can copy just a part is decided once, in FindRegionCopy, while the GL context is
 * current.
 */
#include "platform/sdl/Window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/Audio.h"
#include "platform/storage/AssetLocator.h"

namespace railslide::platform::sdl {

namespace {

constexpr const char* FontFile = "fonts/DejaVuSans-Bold.atlas";

std::string FindFont(const std::string& chosen) {
    return chosen.empty() ? AssetLocator::Path(FontFile).string() : chosen;
}

#if defined(__linux__) && !defined(__ANDROID__)
// Looks for an executable of this name in each PATH folder, left to right. Empty entries are
// skipped, and an unset PATH finds nothing.
bool HasProgram(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        const std::string_view folder = rest.substr(0, colon);
        // Drops the folder and its colon. The last folder has no colon: for "/bin" colon is 4, and
        // the min removes 4 characters rather than 5, which would run past the view's end.
        rest.remove_prefix(std::min(colon + 1, rest.size()));
        if (folder.empty()) continue;
        const std::string candidate = std::string(folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}
#endif

// False when the rectangles share no area; SDL also wants somewhere to write the overlap, which is
// not used here.
bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    return SDL_IntersectRect(&a, &b, &both) == SDL_TRUE;
}

// The size and place the window opens at: within the free area of the screen it appears on,
// never with its top above that area (a title bar off the screen cannot be dragged back).
SDL_Rect PlaceWindow(const WindowOptions& options) {
    SDL_Rect rect{0, 0, std::max(options.width, options.minWidth), std::max(options.height, options.minHeight)};
    int display = 0;
    if (options.hasPosition) {
        // Only the title bar's corner needs to be on a screen for the player to reach it.
        const SDL_Rect grip{options.x, options.y, 64, 32};
        // The first display whose usable area meets the grip wins, and only then is the saved
        // position taken over.
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && Intersects(grip, bounds)) {
                display = d;
                rect.x = options.x;
                rect.y = options.y;
                break;
            }
            // Reached only when this display did not match, so after the last one -1 marks the
            // saved position as lost and the window is centred below.
            if (d + 1 == SDL_GetNumVideoDisplays()) display = -1;
        }
    }
    SDL_Rect area;
    // With -1 the first display's area is used. If no usable area can be read, SDL is left to
    // centre the window, at its unshrunk size.
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &area) != 0 || area.w <= 0 || area.h <= 0) {
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), rect.w, rect.h};
    }
    // One factor for both sides keeps the shape: 540x960 in a free area of 1000x720 gives
    // min(1.85, 0.75) = 0.75, so 405x720. The minimum sizes win over both the shape and the fit.
    if (!options.exactSize && (rect.w > area.w || rect.h > area.h)) {
        const double shrink = std::min(static_cast<double>(area.w) / rect.w, static_cast<double>(area.h) / rect.h);
        rect.w = std::max(options.minWidth, static_cast<int>(rect.w * shrink));
        rect.h = std::max(options.minHeight, static_cast<int>(rect.h * shrink));
    }
    if (!options.hasPosition || display < 0) {
        rect.x = area.x + (area.w - rect.w) / 2;
        rect.y = area.y + (area.h - rect.h) / 2;
    }
    // The max comes last on purpose: a window larger than the area sticks out to the right and
    // bottom, never the left or top. With an area from 0 to 1000 and a width of 1200, the min
    // gives at most -200 and the max brings it back to 0.
    rect.x = std::max(area.x, std::min(rect.x, area.x + area.w - rect.w));
    rect.y = std::max(area.y, std::min(rect.y, area.y + area.h - rect.h));
    return rect;
}

SDL_Window* CreateWindow(const WindowOptions& options, int multisamples) {
    // Open may call this twice with different sample counts, so each try starts from SDL's
    // defaults. The attributes must be set before SDL_CreateWindow, which picks the pixel format
    // from them.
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
    if (options.maximized && !options.exactSize) flags |= SDL_WINDOW_MAXIMIZED;
    const SDL_Rect place = PlaceWindow(options);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (window) SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
    return window;
}

// GLX's own calls, found through SDL so the program links no window-system library: X11
// displays and drawables pass as the pointer and integer they are.
using GlxCurrentDisplay = void* (*)();
using GlxCurrentDrawable = unsigned long (*)();
using GlxClientString = const char* (*)(void*, int);
using GlxCopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
constexpr int GlxExtensions = 3;

// Matches whole space-separated words only, since one extension's name can begin another's.
// Looking for "GLX_a" in "GLX_ab GLX_a", the hit at 0 is followed by 'b' and rejected, and the
// search goes on to the hit at 7.
bool HasWord(std::string_view list, std::string_view word) {
    for (std::size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
        const bool starts = at == 0 || list[at - 1] == ' ';
        const bool ends = at + word.size() == list.size() || list[at + word.size()] == ' ';
        if (starts && ends) return true;
    }
    return false;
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

    // From here on a failed return destroys this half-built object, and its destructor releases
    // whatever exists and quits SDL. The SDL error text is copied into a string before that
    // happens.
    std::unique_ptr<Window> self(new Window());
    const bool worldBuffer = options.worldScale >= 0.0f;
    const int windowSamples = worldBuffer ? 0 : options.multisamples;
    self->window = CreateWindow(options, windowSamples);
    // With 4 samples and a negative worldScale this retries without multisampling. With a world
    // buffer windowSamples is already 0, so a second try would be the same and is not made.
    if (!self->window && windowSamples > 1) self->window = CreateWindow(options, 0);
    if (!self->window) return fail(std::string("No window: ") + SDL_GetError());
    self->context = SDL_GL_CreateContext(self->window);
    // The window can open and still get no context for its multisampled format. The format is
    // fixed when the window is made, so the window has to be replaced, not just the context.
    if (!self->context && windowSamples > 1) {
        SDL_DestroyWindow(self->window);
        self->window = CreateWindow(options, 0);
        if (self->window) self->context = SDL_GL_CreateContext(self->window);
    }
    if (!self->window || !self->context) return fail(std::string("No OpenGL ES 3.0: ") + SDL_GetError());
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set.
    // Missing vsync is only logged.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Vsync is not available");
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    std::string why;
    self->renderer = gl::Renderer::Create(FindFont(options.fontPath), &why);
    if (!self->renderer) return fail(why);
    // Must come after the context is current and before SetDrawableKeeps, which passes on what was
    // found.
    self->FindRegionCopy(options);
    self->renderer->SetDrawableKeeps(self->CanShowRegion());
    if (worldBuffer) self->renderer->SetWorldBuffer(options.multisamples, options.worldScale);
    self->audio = std::make_unique<Audio>(options.audio);

    // Remembers whether this object started the haptic subsystem, so the destructor quits only
    // what was started here. Failures in this part do not fail Open.
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) self->ownsHapticSubsystem = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_NumHaptics() > 0) {
        self->haptic = SDL_HapticOpen(0);
        // A device that opens but cannot rumble is closed again, so a non-null haptic means Rumble
        // can use it, which is what CanRumble relies on.
        if (self->haptic && SDL_HapticRumbleInit(self->haptic) != 0) {
            SDL_HapticClose(self->haptic);
            self->haptic = nullptr;
        }
    }
    self->pointer.SetSizes(self->WindowSize(), self->DrawableSize());
    // The frame the window manager adds goes above the window: keep the title bar on screen.
    int top = 0;
    SDL_Rect area;
    const int display = SDL_GetWindowDisplayIndex(self->window);
    if (SDL_GetWindowBordersSize(self->window, &top, nullptr, nullptr, nullptr) == 0 && top > 0 && display >= 0 &&
        SDL_GetDisplayUsableBounds(display, &area) == 0) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(self->window, &x, &y);
        // With the free area starting at 0, a 30 unit title bar and the window at y = 10, the
        // bar's top would be at -20, so the window moves down to 30.
        if (y - top < area.y) SDL_SetWindowPosition(self->window, x, area.y + top);
    }
    // A first placement for CurrentPlacement to return before PollEvents has seen a move or a size
    // change.
    SDL_GetWindowPosition(self->window, &self->restored.x, &self->restored.y);
    const glm::ivec2 size = self->WindowSize();
    self->restored.width = size.x;
    self->restored.height = size.y;
    return self;
}

// The members are reset by hand because they would otherwise be destroyed after this body, when
// the context and SDL are already gone. The null checks also serve an Open that failed halfway.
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

Window::Placement Window::CurrentPlacement() const {
    Placement now = restored;
    now.maximized = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    return now;
}

// BeginFrame has to come first: it clears the last frame's flags before new events are folded in.
const PointerEvents& Window::PollEvents() {
    pointer.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Moves and sizes reported while maximised, minimised or fullscreen are ignored, so
        // CurrentPlacement can still give the normal place to return to.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) == 0) {
            SDL_GetWindowPosition(window, &restored.x, &restored.y);
            SDL_GetWindowSize(window, &restored.width, &restored.height);
        }
        // The tracker gets the new sizes before it handles this event and those queued after it.
        // SDL sends SIZE_CHANGED for changes made by the program as well as by the user.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            pointer.SetSizes(WindowSize(), DrawableSize());
        pointer.Handle(event);
    }
    return pointer.Events();
}

void Window::Present() { SDL_GL_SwapWindow(window); }

// Each early return leaves copySubBuffer null, so CanShowRegion is false and ShowRegion falls back
// to a full swap.
void Window::FindRegionCopy(const WindowOptions& options) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.showRegions || !driver || std::string_view(driver) != "x11") return;
    // On X11, SDL's context may be GLX's or EGL's; only GLX's has a current GLX display.
    const auto currentDisplay = reinterpret_cast<GlxCurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto currentDrawable = reinterpret_cast<GlxCurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto clientString = reinterpret_cast<GlxClientString>(SDL_GL_GetProcAddress("glXGetClientString"));
    if (!currentDisplay || !currentDrawable || !clientString) return;
    void* display = currentDisplay();
    const unsigned long drawable = currentDrawable();
    if (!display || !drawable) return;
    const char* extensions = clientString(display, GlxExtensions);
    // The extension list is checked first because GLX may return a non-null address even for a
    // function the driver does not support.
    if (!extensions || !HasWord(extensions, "GLX_MESA_copy_sub_buffer")) return;
    copySubBuffer = reinterpret_cast<GlxCopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    glxDisplay = display;
    glxDrawable = drawable;
}

// Without the copy function the whole drawable is swapped in, whatever the region. With it, an
// empty region makes no call and the screen stays as it is.
void Window::ShowRegion(glm::ivec4 region) {
    if (!copySubBuffer) {
        Present();
        return;
    }
    if (region.z > 0 && region.w > 0) copySubBuffer(glxDisplay, glxDrawable, region.x, region.y, region.z, region.w);
}

// Press and release are queued together, so one PollEvents normally reads both, and the tracker
// spreads them over two frames. SDL_PushEvent copies the event, which lets the same struct be
// reused for the release.
bool Window::SimulateKey(Key key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = InputTracker::KeycodeOf(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    if (SDL_PushEvent(&event) != 1) return false;
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return SDL_PushEvent(&event) == 1;
}

bool Window::SimulateWheel(glm::vec2 notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SDL_GetWindowID(window);
    // The whole-number fields drop fractions, so 0.5 notches become 0 here; the precise fields
    // below still carry 0.5.
    event.wheel.x = static_cast<Sint32>(notches.x);
    event.wheel.y = static_cast<Sint32>(notches.y);
    event.wheel.preciseX = notches.x;
    event.wheel.preciseY = notches.y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return SDL_PushEvent(&event) == 1;
}

// The mark in data1 lets the tracker tell these events from the system's own when it follows only
// scripted changes.
bool Window::PushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = which;
    event.window.data1 = InputTracker::ScriptedMark;
    return SDL_PushEvent(&event) == 1;
}

bool Window::SimulateFocus(bool gained) {
    return PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

bool Window::SimulateShown(bool shown) {
    // Minimised and brought back, as a window manager tells it.
    if (shown) return PushWindowEvent(SDL_WINDOWEVENT_RESTORED) && PushWindowEvent(SDL_WINDOWEVENT_SHOWN) &&
                      PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    // The pushes run in order and stop at the first one the queue refuses.
    return PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED) && PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
}

// Queued as SDL_QUIT, the event SDL itself posts when its last window is asked to close.
bool Window::SimulateClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return SDL_PushEvent(&event) == 1;
}

bool Window::OpenUrl(const std::string& url) {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL hands the address to xdg-open in a process it does not wait for, so a system
    // without it would look like success.
    if (!HasProgram("xdg-open")) {
        Log::Warning("Cannot open " + url + ": xdg-open is not installed");
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

bool Window::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> Window::GetClipboardText() const {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL hands over memory the caller must release with SDL_free, so the text is copied out
    // first.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void Window::Rumble(int milliseconds, float strength) {
    // A negative length must not reach the cast below: -1 as a Uint32 would be 4294967295
    // milliseconds.
    if (!haptic || milliseconds <= 0) return;
    SDL_HapticRumblePlay(haptic, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds));
}

}  // namespace railslide::platform::sdl
