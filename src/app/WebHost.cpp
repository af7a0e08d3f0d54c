#include "app/WebHost.h"

#include <cmath>

#include "app/GameState.h"
#include "platform/HeadlessRuntime.h"
#include "platform/Screen.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

void WebHost::OneFrame() {
    runtime.Step(platform::HeadlessRuntime::FrameSeconds);
}

void WebHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) OneFrame();
}

void WebHost::WaitSeconds(double seconds) {
    const double frames = std::ceil(seconds / platform::HeadlessRuntime::FrameSeconds - 1e-6);
    StepFrames(static_cast<int>(frames));
}

void WebHost::Drag(Vec2 from, Vec2 to, int moveFrames, bool touch) {
    if (touch) runtime.input.BeginTouch(0, from);
    else runtime.input.PressMouse(from);
    OneFrame();
    for (int i = 1; i <= moveFrames; ++i) {
        const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames));
        if (touch) runtime.input.MoveTouch(0, at);
        else runtime.input.MoveMouse(at);
        OneFrame();
    }
    if (touch) runtime.input.EndTouch(0, to);
    else runtime.input.ReleaseMouse(to);
    OneFrame();
}

Vec2 WebHost::ScreenCentre() const {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

bool WebHost::FindElement(const std::string& name, Vec2& centre) {
    return platform::InterfaceSystem::Of(runtime).FindElementCentre(name, centre);
}

bool WebHost::FindElementBox(const std::string& name, Box& box) {
    platform::Rect rect;
    if (!platform::InterfaceSystem::Of(runtime).FindElementRect(name, rect)) return false;
    box = BoxFromScreen(rect.x, rect.y, rect.width, rect.height, static_cast<float>(platform::Screen::Height()),
                        runtime.CssPerPixel());
    const glm::vec2 origin = runtime.CanvasOrigin();
    box.x += origin.x;
    box.y += origin.y;
    return true;
}

void WebHost::Press(Vec2 at) {
    runtime.input.PressMouse(at);
    OneFrame();
    runtime.input.ReleaseMouse(at);
    OneFrame();
}

std::string WebHost::State() const { return DescribeGameState(); }

bool WebHost::Screenshot(const std::string&, std::string& error) {
    error = "in a browser the page takes its own screenshots";
    return false;
}

}  // namespace railslide::app
