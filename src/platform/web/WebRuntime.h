#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Runtime.h"
#include "platform/input/PointerFeed.h"
#include "platform/render/WorldQuality.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"

namespace railslide::platform::gl {
class Renderer;
}

namespace railslide::platform::web {

struct WebRuntimeOptions {
    // The canvas the page holds for the game.
    std::string canvas = "#canvas";
    // Drawable pixels per CSS pixel at most. The interface is drawn at the drawable's size; the
    // world at the share of it the device affords (WorldQuality).
    float maxPixelRatio = 3.0f;
    // A setting's world samples (below 0: chosen by the frames) and world share of the
    // drawable (0: chosen by the frames).
    int worldSamples = -1;
    float worldScale = 0.0f;
    // A stalled page (a background tab, a long load) comes back as at most this much time.
    float maxFrameSeconds = 0.1f;
};

// The game's world in a browser page: one engine frame per animation frame on the real time
// since the last, WebGL 2 through the shared renderer, the page's touch, mouse and keys, Web
// Audio. The canvas follows the page's size at the device's pixel ratio (capped). A frame that
// would show what the canvas shows already is not drawn; one whose world is unchanged draws
// only the interface over the kept picture of the world.
class WebRuntime : public Runtime {
public:
    // Makes the page's WebGL 2 context; the renderer comes with StartRenderer.
    static std::unique_ptr<WebRuntime> Open(const WebRuntimeOptions& options, std::string* error = nullptr);
    ~WebRuntime() override;
    // The renderer (its font and programs) and the page's events, in tasks after the
    // context's own, each a short piece of the start: StartRenderer reads the font,
    // StartNextProgram hands the next program to the driver (false once none is left).
    // The art may be added to GetRenderer() while the driver compiles; FinishRenderer is true
    // once the driver is done and the renderer made, or it failed (`error` set). A driver
    // that cannot say when it is done is asked at once. Needed before anything is drawn.
    bool StartRenderer(std::string* error);
    bool StartNextProgram();
    // The canvas at the page's size and the world's drawing chosen for it.
    void SizeCanvas();
    bool FinishRenderer(std::string* error);

    // Hands the page's animation frames to Step; returns at once, the browser drives from here.
    void StartMainLoop();
    // One engine frame of `seconds` (the real time since the last when 0) on the page's input.
    void Step(float seconds = 0.0f);
    // The current state, drawn to the canvas when it differs from what the canvas shows; the
    // browser shows it when the frame ends.
    void Draw();
    // While held, animation frames only draw: the game moves when a script steps it.
    void SetHeld(bool held) { this->held = held; }
    // Called at the end of every animation frame, told whether the frame drew anything.
    void SetAfterFrameHook(std::function<void(bool drawn)> hook) { afterFrame = std::move(hook); }

    gl::Renderer& GetRenderer() { return *renderer; }
    WebAudio& GetAudio() { return audio; }

    // A finger's press and release at this point of the canvas (CSS pixels from its top left),
    // as the page's touch would give them: down now, up after the next frame. The page's
    // accessibility layer presses the game's buttons this way.
    void PressAt(glm::vec2 css);
    // A key as the page's keyboard gives it.
    void PressKey(platform::Key key) { webInput.KeyPress(key); }

    // The canvas in the page: its top left in CSS pixels, and CSS pixels per drawable pixel.
    glm::vec2 CanvasOrigin() const;
    float CssPerPixel() const;

    // The system's side of the game's services.
    static void OpenUrl(const std::string& url);
    static void ShareText(const std::string& text);

private:
    explicit WebRuntime(const WebRuntimeOptions& options);
    bool Init(std::string* error);
    void ReadCanvasSize();
    void InstallCallbacks();
    // Judges the frame just drawn (begun at `startMs`) for the world's quality.
    void MeasureFrame(double startMs);
    void ApplyWorldQuality();

    WebRuntimeOptions options;
    std::unique_ptr<gl::Renderer> renderer;
    WebAudio audio;
    WebInput webInput;
    PointerFeed pointerFeed;
    int context = 0;
    // The driver compiles on threads of its own and says when it is done.
    bool parallelCompile = false;
    glm::vec2 cssSize{1.0f};
    glm::ivec2 drawable{1};
    double lastFrameMs = 0.0;
    WorldQuality quality;
    float pixelRatio = 0.0f;
    std::function<void(bool)> afterFrame;
    bool drewFrame = false;
    bool drewWorld = false;
    bool lastDrewWorld = false;
    double lastAnimationMs = 0.0;
    bool held = false;
    bool hidden = false;
    // The press PressAt still has to release, and where.
    bool pressPending = false;
    glm::vec2 pressAt{0.0f};

    friend struct WebCallbacks;
};

}  // namespace railslide::platform::web
