/*
 * Carries a script's commands to the headless runtime: pointer calls go to its input, and
 * questions about elements are answered by the interface system of that same runtime. A press, its
 * moves and its release need the same touch flag, as touches go to finger 0 and the rest to the
 * mouse.
 */
#include "app/HeadlessHost.h"

#include "app/GameState.h"
#include "platform/render/Screen.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

// The runner and the runtime each have their own frame length. If they differed, a script's
// seconds would no longer match the frames stepped, so the build stops.
static_assert(ScriptRunner::FrameSeconds == platform::HeadlessRuntime::FrameSeconds);

void HeadlessHost::PointerDown(Vec2 at, bool touch) {
    if (touch) runtime.input.BeginTouch(0, at);
    else runtime.input.PressMouse(at);
}

void HeadlessHost::PointerMove(Vec2 at, bool touch) {
    if (touch) runtime.input.MoveTouch(0, at);
    else runtime.input.MoveMouse(at);
}

void HeadlessHost::PointerUp(Vec2 at, bool touch) {
    if (touch) runtime.input.EndTouch(0, at);
    else runtime.input.ReleaseMouse(at);
}

Vec2 HeadlessHost::ScreenCentre() const {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

TapAnswer HeadlessHost::CheckTap(const std::string& name) {
    return AskInterface(platform::InterfaceSystem::Of(runtime), name);
}

bool HeadlessHost::FindElementBox(const std::string& name, Box& box) {
    platform::Rect rect;
    // When the element is not found, the caller's box is left as it was.
    if (!platform::InterfaceSystem::Of(runtime).FindElementRect(name, rect)) return false;
    box = BoxFromScreen(rect.x, rect.y, rect.width, rect.height, static_cast<float>(platform::Screen::Height()), 1.0f);
    return true;
}

bool HeadlessHost::ChangeWindow(WindowChange change) {
    // No window to close: the request goes where the window's would.
    if (change == WindowChange::Close) {
        // MayClose can turn the request down, and the script then goes on. The answer is true
        // either way: the request was delivered, whether or not it led to quitting.
        if (platform::SystemServices::Instance().MayClose()) Quit();
        return true;
    }
    ApplyWindowChange(runtime, change);
    return true;
}

std::string HeadlessHost::State() const { return DescribeGameState(); }

bool HeadlessHost::Screenshot(const std::string&, std::string& error) {
    error = "screenshots need the window runtime (run without --headless)";
    return false;
}

}  // namespace railslide::app
