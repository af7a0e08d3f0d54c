/*
 * Carries out script commands on a window runtime. Pointer commands go straight into the runtime's
 * input, while keys, the wheel and window changes are simulated on the window itself. Element
 * names are looked up in the runtime's interface, and the frames stepped afterwards are what let
 * the game act on the input.
 */
#include "app/WindowHost.h"

#include "app/GameState.h"
#include "platform/render/Screen.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::app {

void WindowHost::StepFrames(int frames) {
    // Stops at the first Step that answers false, so fewer frames than asked may run; a count of
    // zero or less runs none.
    for (int i = 0; i < frames && runtime.Step(); ++i) {
    }
}

void WindowHost::PointerDown(Vec2 at, bool touch) {
    // Down, move and up must all use touch 0, or the later calls would not continue the touch
    // begun here.
    if (touch) runtime.input.BeginTouch(0, at);
    else runtime.input.PressMouse(at);
}

void WindowHost::PointerMove(Vec2 at, bool touch) {
    if (touch) runtime.input.MoveTouch(0, at);
    else runtime.input.MoveMouse(at);
}

void WindowHost::PointerUp(Vec2 at, bool touch) {
    if (touch) runtime.input.EndTouch(0, at);
    else runtime.input.ReleaseMouse(at);
}

Vec2 WindowHost::ScreenCentre() const {
    return {static_cast<float>(platform::Screen::Width()) * 0.5f, static_cast<float>(platform::Screen::Height()) * 0.5f};
}

TapAnswer WindowHost::CheckTap(const std::string& name) {
    return AskInterface(platform::InterfaceSystem::Of(runtime), name);
}

bool WindowHost::FindElementBox(const std::string& name, Box& box) {
    platform::Rect rect;
    if (!platform::InterfaceSystem::Of(runtime).FindElementRect(name, rect)) return false;
    // The game works in drawable pixels; a tester's tool clicks in the window's units.
    const glm::ivec2 drawable = runtime.GetWindow().DrawableSize();
    const glm::ivec2 window = runtime.GetWindow().WindowSize();
    // A window 800 units wide over 1600 drawable pixels gives 0.5. The width's ratio serves both
    // axes, and a drawable width of 0 gives 1 instead of a division by zero.
    const float scale = drawable.x > 0 ? static_cast<float>(window.x) / static_cast<float>(drawable.x) : 1.0f;
    box = BoxFromScreen(rect.x, rect.y, rect.width, rect.height, static_cast<float>(platform::Screen::Height()), scale);
    return true;
}

bool WindowHost::KeyPress(platform::Key key) { return runtime.GetWindow().SimulateKey(key); }

bool WindowHost::Wheel(Vec2 notches) { return runtime.GetWindow().SimulateWheel(notches); }

bool WindowHost::ChangeWindow(WindowChange change) {
    platform::sdl::Window& window = runtime.GetWindow();
    switch (change) {
        case WindowChange::FocusLost: return window.SimulateFocus(false);
        case WindowChange::FocusGained: return window.SimulateFocus(true);
        case WindowChange::Hidden: return window.SimulateShown(false);
        case WindowChange::Shown: return window.SimulateShown(true);
        case WindowChange::Close: return window.SimulateClose();
    }
    // Reached only by a value that no case names.
    return false;
}

std::string WindowHost::State() const { return DescribeGameState(); }

bool WindowHost::Screenshot(const std::string& file, std::string& error) { return runtime.Screenshot(file, &error); }

}  // namespace railslide::app
