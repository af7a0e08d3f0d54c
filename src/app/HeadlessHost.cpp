#include "app/HeadlessHost.h"

#include <cmath>

#include "app/GameState.h"
#include "platform/Screen.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

void HeadlessHost::WaitSeconds(double seconds) {
    // Whole frames, rounded up, so "wait 0.5" is always at least half a second of game.
    const double frames = std::ceil(seconds / platform::HeadlessRuntime::FrameSeconds - 1e-6);
    runtime.Step(static_cast<int>(frames));
}

void HeadlessHost::Drag(Vec2 from, Vec2 to, int moveFrames, bool touch) {
    runtime.Drag(from, to, moveFrames,
                 touch ? platform::HeadlessRuntime::Pointer::Touch : platform::HeadlessRuntime::Pointer::Mouse);
}

Vec2 HeadlessHost::ScreenCentre() const {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

bool HeadlessHost::FindElement(const std::string& name, Vec2& centre) {
    return platform::InterfaceSystem::Of(runtime).FindElementCentre(name, centre);
}

bool HeadlessHost::FindElementBox(const std::string& name, Box& box) {
    platform::Rect rect;
    if (!platform::InterfaceSystem::Of(runtime).FindElementRect(name, rect)) return false;
    box = BoxFromScreen(rect.x, rect.y, rect.width, rect.height, static_cast<float>(platform::Screen::Height()), 1.0f);
    return true;
}

std::string HeadlessHost::State() const { return DescribeGameState(); }

bool HeadlessHost::Screenshot(const std::string&, std::string& error) {
    error = "screenshots need the window runtime (run without --headless)";
    return false;
}

}  // namespace railslide::app
