#include "platform/web/WebRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Log.h"
#include "platform/gl/FrameDrawing.h"
#include "platform/gl/Renderer.h"
#include "platform/storage/AssetLocator.h"

namespace railslide::platform::web {

namespace {

constexpr const char* FontFile = "fonts/DejaVuSans-Bold.atlas";
// The accessibility layer's presses: far from the ids a browser gives real fingers.
constexpr long PressFinger = 0x7ffff0;

}  // namespace

// The page's events, handed to the runtime that asked for them.
struct WebCallbacks {
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* user) {
        auto* self = static_cast<WebRuntime*>(user);
        WebInput::Phase phase = WebInput::Phase::Move;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = WebInput::Phase::Start;
        else if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = WebInput::Phase::End;
        else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = WebInput::Phase::Cancel;
        // One time for the whole event, so fingers that changed together carry the same stamp.
        const double now = emscripten_get_now();
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            // The list also holds fingers that are down but took no part in this event; passing
            // them on would, for example, lift every finger when one is raised.
            if (!t.isChanged) continue;
            self->webInput.Touch(phase, t.identifier,
                                 {static_cast<float>(t.targetX), static_cast<float>(t.targetY)}, now);
        }
        // Taken, so the page neither scrolls nor makes up mouse events from the finger.
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* user) {
        auto* self = static_cast<WebRuntime*>(user);
        const glm::vec2 at{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
        const double now = emscripten_get_now();
        // Moves are handled before the button test, since they count whichever button is down.
        // They are not consumed, so the page still sees them.
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            self->webInput.MouseMove(at, now);
            return EM_FALSE;
        }
        // Only the main button plays; the others are left to the browser.
        if (event->button != 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) self->webInput.MouseDown(at, now);
        else self->webInput.MouseUp(at, now);
        return EM_TRUE;
    }

    static EM_BOOL Key(int, const EmscriptenKeyboardEvent* event, void* user) {
        auto* self = static_cast<WebRuntime*>(user);
        std::optional<platform::Key> key = GameKey(event->key);
        // Shift+Z, Ctrl's or not, is redo as editors have it: the game hears it as Y.
        if (key == platform::Key::Z && event->shiftKey) key = platform::Key::Y;
        if (!key) return EM_FALSE;
        // A held key repeats; only the press itself counts, but the page must not scroll on the
        // repeats either.
        if (!event->repeat) self->webInput.KeyPress(*key);
        return EM_TRUE;
    }

    static std::optional<platform::Key> GameKey(std::string_view key) {
        using platform::Key;
        if (key == "ArrowLeft") return Key::Left;
        if (key == "ArrowRight") return Key::Right;
        if (key == "ArrowUp") return Key::Up;
        if (key == "ArrowDown") return Key::Down;
        if (key == "w" || key == "W") return Key::W;
        if (key == "a" || key == "A") return Key::A;
        if (key == "s" || key == "S") return Key::S;
        if (key == "d" || key == "D") return Key::D;
        if (key == "Escape") return Key::Escape;
        if (key == "BrowserBack" || key == "GoBack") return Key::Back;
        if (key == "Enter") return Key::Enter;
        if (key == " ") return Key::Space;
        if (key == "r" || key == "R") return Key::R;
        if (key == "z" || key == "Z") return Key::Z;
        if (key == "Backspace") return Key::Backspace;
        if (key == "y" || key == "Y") return Key::Y;
        return std::nullopt;
    }

    static EM_BOOL Wheel(int, const EmscriptenWheelEvent* event, void* user) {
        // The page's wheel runs down; the game's notches run away from the player. A notch is
        // about 100 pixels or 3 lines in every browser.
        double perNotch = 100.0;
        if (event->deltaMode == DOM_DELTA_LINE) perNotch = 3.0;
        // One page counts as 1 / 0.3, about 3.3 notches. In pixels, a deltaY of 200 becomes -2
        // notches, towards the player.
        if (event->deltaMode == DOM_DELTA_PAGE) perNotch = 0.3;
        static_cast<WebRuntime*>(user)->webInput.Wheel(
            {static_cast<float>(event->deltaX / perNotch), static_cast<float>(-event->deltaY / perNotch)});
        return EM_TRUE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
        auto* self = static_cast<WebRuntime*>(user);
        self->hidden = event->hidden;
        // A hidden page's game waits where it is, as a minimised window's does.
        self->SetVisible(!event->hidden);
        if (event->hidden) self->webInput.CancelAll();
        // Time goes on from the page's return, as the window's clock does after a pause: the
        // first frame back is one frame long, not the most a frame may take.
        else self->lastFrameMs = emscripten_get_now();
        return EM_FALSE;
    }

    // A release made while another window has the focus may never reach this page, so whatever is
    // pressed is cancelled now and cannot stay held down.
    static EM_BOOL Blur(int, const EmscriptenFocusEvent*, void* user) {
        static_cast<WebRuntime*>(user)->webInput.CancelAll();
        return EM_FALSE;
    }

    // Reports the loss and no more: the context is not rebuilt, which is why the message asks for
    // a reload. The page's railslideFailed hook is optional.
    static EM_BOOL ContextLost(int, const void*, void*) {
        Log::Error("The page lost its WebGL context");
        EM_ASM({ if (Module.railslideFailed) Module.railslideFailed('The graphics context was lost. Reload the page to go on.'); });
        return EM_TRUE;
    }

    static void Frame(void* user) {
        auto* self = static_cast<WebRuntime*>(user);
        const double start = emscripten_get_now();
        if (!self->held) self->Step();
        self->Draw();
        self->MeasureFrame(start);
        if (self->afterFrame) self->afterFrame(self->drewFrame);
    }
};

std::unique_ptr<WebRuntime> WebRuntime::Open(const WebRuntimeOptions& options, std::string* error) {
    std::unique_ptr<WebRuntime> runtime(new WebRuntime(options));
    // On failure the unique_ptr destroys the half-made runtime; the destructor copes with a
    // missing renderer and a context that was never created.
    if (!runtime->Init(error)) return nullptr;
    return runtime;
}

WebRuntime::WebRuntime(const WebRuntimeOptions& options) : options(options) {
    quality.Force(options.worldSamples, options.worldScale);
}

// The order matters: the loop stops first so that no frame runs on a dying runtime, and the
// renderer goes while its context still exists, since its graphics resources belong to that
// context.
WebRuntime::~WebRuntime() {
    emscripten_cancel_main_loop();
    renderer.reset();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

bool WebRuntime::Init(std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // The world is multisampled in a buffer of its own; the interface needs none.
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer needs WebGL 2 alone: turning on every extension the browser offers is a
    // long wait of the start for nothing.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // The canvas has its size before the context: the browser makes its pixels once.
    ReadCanvasSize();
    context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        if (error) *error = "this browser cannot give the page a WebGL 2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    parallelCompile = emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile") == EM_TRUE;
    return true;
}

bool WebRuntime::StartRenderer(std::string* error) {
    renderer = gl::Renderer::Start(AssetLocator::Path(FontFile).string(), parallelCompile, error);
    return renderer != nullptr;
}

bool WebRuntime::StartNextProgram() { return renderer->StartNextProgram(); }

void WebRuntime::SizeCanvas() {
    ReadCanvasSize();
    ApplyWorldQuality();
}

bool WebRuntime::FinishRenderer(std::string* error) {
    if (!renderer->ProgramsLinked()) return false;
    if (!renderer->Finish(error)) {
        renderer.reset();
        return true;
    }
    InstallCallbacks();
    lastFrameMs = emscripten_get_now();
    return true;
}

// Each registration passes `this` as the user pointer that WebCallbacks casts back to a
// WebRuntime.
void WebRuntime::InstallCallbacks() {
    const char* canvas = options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebCallbacks::Touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebCallbacks::Touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebCallbacks::Touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebCallbacks::Touch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebCallbacks::Mouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, &WebCallbacks::Mouse);
    // The release may come outside the canvas, after a drag off its edge.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebCallbacks::Mouse);
    // Keys are heard on the window because a canvas receives them only when it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebCallbacks::Key);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, &WebCallbacks::Wheel);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebCallbacks::Visibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebCallbacks::Blur);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(&WebCallbacks::ContextLost));
}

void WebRuntime::StartMainLoop() {
    // 0 frames a second: the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(&WebCallbacks::Frame, this, 0, EM_FALSE);
}

void WebRuntime::ReadCanvasSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(options.canvas.c_str(), &cssWidth, &cssHeight);
    cssSize = glm::max(glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)), glm::vec2(1.0f));
    float ratio = std::clamp(quality.DrawableRatio(static_cast<float>(emscripten_get_device_pixel_ratio())), 1.0f,
                             options.maxPixelRatio);
    // A finger or the mouse down keeps the screen's pixels as they are: its drag was measured
    // in them, and a swipe read across two sizes would go the wrong way.
    if (pixelRatio > 0.0f && ratio != pixelRatio && (input.Touches() > 0 || input.ButtonHeld(0)))
        ratio = pixelRatio;
    pixelRatio = ratio;
    const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(cssSize.x * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssSize.y * ratio)))};
    if (wanted != drawable) {
        emscripten_set_canvas_element_size(options.canvas.c_str(), wanted.x, wanted.y);
        drawable = wanted;
    }
    screen.width = drawable.x;
    screen.height = drawable.y;
    webInput.SetSizes(cssSize, drawable);
}

void WebRuntime::Step(float seconds) {
    const double now = emscripten_get_now();
    const float real = std::clamp(static_cast<float>((now - lastFrameMs) / 1000.0), 0.0f, options.maxFrameSeconds);
    lastFrameMs = now;

    ReadCanvasSize();
    const bool releaseAfter = pressPending;
    pointerFeed.Feed(webInput.Events(), input);
    webInput.BeginFrame();
    if (releaseAfter && pressPending) {
        pressPending = false;
        webInput.Touch(WebInput::Phase::End, PressFinger, pressAt, emscripten_get_now());
    }
    audio.SyncSettings();
    Frame(seconds > 0.0f ? seconds : real);
}

void WebRuntime::PressAt(glm::vec2 css) {
    // A press still held is let go first, where it went down.
    if (pressPending) webInput.Touch(WebInput::Phase::End, PressFinger, pressAt, emscripten_get_now());
    pressAt = css;
    pressPending = true;
    webInput.Touch(WebInput::Phase::Start, PressFinger, css, emscripten_get_now());
}

void WebRuntime::Draw() {
    drewWorld = false;
    drewFrame = false;
    // A hidden page shows nothing.
    if (hidden) return;
    ReadCanvasSize();
    ApplyWorldQuality();
    gl::DrawWorld(*this, *renderer, drawable);
    // The browser keeps showing a canvas that nobody drew to in this frame.
    if (renderer->FrameUnchanged()) {
        renderer->DiscardFrame();
        return;
    }
    renderer->EndFrame();
    drewFrame = true;
    const gl::FrameStats& stats = renderer->LastFrameStats();
    drewWorld = !stats.worldKept && stats.meshDraws + stats.transparentDraws > 0;
}

void WebRuntime::MeasureFrame(double startMs) {
    // Only back-to-back frames that both drew the world tell what drawing it costs.
    if (drewWorld && lastDrewWorld && quality.Frame(startMs - lastAnimationMs)) {
        const float ratio = quality.DrawableRatio(static_cast<float>(emscripten_get_device_pixel_ratio()));
        char line[128];
        std::snprintf(line, sizeof line,
                      "The world is drawn at %.2f of the screen with %d samples, the screen at %.1f pixels per CSS pixel",
                      static_cast<double>(quality.Scale(ratio)), quality.Samples(), static_cast<double>(ratio));
        Log::Info(line);
    }
    lastDrewWorld = drewWorld;
    lastAnimationMs = startMs;
}

void WebRuntime::ApplyWorldQuality() { renderer->SetWorldBuffer(quality.Samples(), quality.Scale(pixelRatio)); }

// The canvas's top-left corner in CSS pixels, measured from the corner of the visible page, or (0,
// 0) when the selector finds nothing. EM_ASM_DOUBLE returns a single number, hence one call for
// each coordinate.
glm::vec2 WebRuntime::CanvasOrigin() const {
    double x = 0.0;
    double y = 0.0;
    x = EM_ASM_DOUBLE({
        const c = document.querySelector(UTF8ToString($0));
        return c ? c.getBoundingClientRect().left : 0;
    }, options.canvas.c_str());
    y = EM_ASM_DOUBLE({
        const c = document.querySelector(UTF8ToString($0));
        return c ? c.getBoundingClientRect().top : 0;
    }, options.canvas.c_str());
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The inverse of the pixel ratio in use, taken from the width: 390 CSS pixels over 780 drawable
// ones give 0.5.
float WebRuntime::CssPerPixel() const { return cssSize.x / static_cast<float>(std::max(drawable.x, 1)); }

void WebRuntime::OpenUrl(const std::string& url) {
    // Only web addresses leave the game; anything else could run script in the page.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    // The address goes in as an argument and is not pasted into the script text; 'noopener' denies
    // the opened page a handle on this one.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

// Offers the browser's share sheet where there is one and otherwise copies the text to the
// clipboard. With neither, nothing happens, and the caller is not told which it was.
void WebRuntime::ShareText(const std::string& text) {
    EM_ASM({
        const text = UTF8ToString($0);
        if (navigator.share) {
            // The promise is rejected when the player closes the sheet; the empty catch keeps that
            // from surfacing as an unhandled error.
            navigator.share({text: text}).catch(function() {});
        } else if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).catch(function() {});
        }
    }, text.c_str());
}

}  // namespace railslide::platform::web
