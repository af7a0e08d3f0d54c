/*
 * Lets scripts drive the game in a browser page by passing the ScriptHost calls on to the web
 * runtime's input, interface and frame stepping. Pointer calls only queue input, which the game
 * sees once StepFrames runs. Element boxes are converted to page coordinates before they are
 * returned.
 */
#include "app/WebHost.h"

#include "app/GameState.h"
#include "platform/render/Screen.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

void WebHost::OneFrame() { runtime.Step(ScriptRunner::FrameSeconds); }

void WebHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) OneFrame();
}

void WebHost::PointerDown(Vec2 at, bool touch) {
    // Touch calls all use finger 0, so down, move and up belong to one gesture.
    if (touch) runtime.input.BeginTouch(0, at);
    else runtime.input.PressMouse(at);
}

void WebHost::PointerMove(Vec2 at, bool touch) {
    if (touch) runtime.input.MoveTouch(0, at);
    else runtime.input.MoveMouse(at);
}

void WebHost::PointerUp(Vec2 at, bool touch) {
    if (touch) runtime.input.EndTouch(0, at);
    else runtime.input.ReleaseMouse(at);
}

Vec2 WebHost::ScreenCentre() const {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

TapAnswer WebHost::CheckTap(const std::string& name) {
    return AskInterface(platform::InterfaceSystem::Of(runtime), name);
}

bool WebHost::FindElementBox(const std::string& name, Box& box) {
    platform::Rect rect;
    if (!platform::InterfaceSystem::Of(runtime).FindElementRect(name, rect)) return false;
    box = BoxFromScreen(rect.x, rect.y, rect.width, rect.height, static_cast<float>(platform::Screen::Height()),
                        runtime.CssPerPixel());
    const glm::vec2 origin = runtime.CanvasOrigin();
    // The origin is added after scaling because it is not scaled itself: a top of 225 on a canvas
    // starting at 10 becomes 235.
    box.x += origin.x;
    box.y += origin.y;
    return true;
}

bool WebHost::ChangeWindow(WindowChange change) {
    // A page's close is the browser's own, never the game's to hold.
    if (change == WindowChange::Close) return false;
    ApplyWindowChange(runtime, change);
    return true;
}

std::string WebHost::State() const { return DescribeGameState(); }

bool WebHost::Screenshot(const std::string&, std::string& error) {
    // The runner reports this text as the failed command's reason.
    error = "in a browser the page takes its own screenshots";
    return false;
}

}  // namespace railslide::app
