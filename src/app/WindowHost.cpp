#include "app/WindowHost.h"

#include <cmath>

#include "app/GameState.h"
#include "platform/HeadlessRuntime.h"
#include "platform/Screen.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

void WindowHost::StepFrames(int frames) {
    for (int i = 0; i < frames && runtime.Step(); ++i) {
    }
}

void WindowHost::WaitSeconds(double seconds) {
    // Scripts run the window on fixed frames, so a wait is game time, as it is headless: a
    // slow renderer must not shorten what the script waits for.
    const double frames = std::ceil(seconds / platform::HeadlessRuntime::FrameSeconds - 1e-6);
    StepFrames(static_cast<int>(frames));
}

void WindowHost::Drag(Vec2 from, Vec2 to, int moveFrames, bool touch) {
    if (touch) runtime.input.BeginTouch(0, from);
    else runtime.input.PressMouse(from);
    runtime.Step();
    for (int i = 1; i <= moveFrames; ++i) {
        const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames));
        if (touch) runtime.input.MoveTouch(0, at);
        else runtime.input.MoveMouse(at);
        runtime.Step();
    }
    if (touch) runtime.input.EndTouch(0, to);
    else runtime.input.ReleaseMouse(to);
    runtime.Step();
}

Vec2 WindowHost::ScreenCentre() const {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

bool WindowHost::FindElement(const std::string& name, Vec2& centre) {
    return platform::InterfaceSystem::Of(runtime).FindElementCentre(name, centre);
}

bool WindowHost::FindElementBox(const std::string& name, Box& box) {
    platform::Rect rect;
    if (!platform::InterfaceSystem::Of(runtime).FindElementRect(name, rect)) return false;
    // The game works in drawable pixels; a tester's tool clicks in the window's units.
    const glm::ivec2 drawable = runtime.GetWindow().DrawableSize();
    const glm::ivec2 window = runtime.GetWindow().WindowSize();
    const float scale = drawable.x > 0 ? static_cast<float>(window.x) / static_cast<float>(drawable.x) : 1.0f;
    box = BoxFromScreen(rect.x, rect.y, rect.width, rect.height, static_cast<float>(platform::Screen::Height()), scale);
    return true;
}

void WindowHost::Press(Vec2 at) {
    runtime.input.PressMouse(at);
    runtime.Step();
    runtime.input.ReleaseMouse(at);
    runtime.Step();
}

std::string WindowHost::State() const { return DescribeGameState(); }

bool WindowHost::Screenshot(const std::string& file, std::string& error) { return runtime.Screenshot(file, &error); }

}  // namespace railslide::app
