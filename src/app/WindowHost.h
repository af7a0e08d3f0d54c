#pragma once

#include "app/ScriptRunner.h"
#include "platform/sdl/WindowRuntime.h"

namespace railslide::app {

// Scripts on a real window: the same commands, with pictures.
class WindowHost : public ScriptHost {
public:
    explicit WindowHost(platform::sdl::WindowRuntime& runtime) : runtime(runtime) {}

    void StepFrames(int frames) override;
    void PointerDown(Vec2 at, bool touch) override;
    void PointerMove(Vec2 at, bool touch) override;
    void PointerUp(Vec2 at, bool touch) override;
    Vec2 ScreenCentre() const override;
    TapAnswer CheckTap(const std::string& name) override;
    bool FindElementBox(const std::string& name, Box& box) override;
    // Keys, the wheel and the window's changes go to the window as the system's events, so
    // they take every step a player's do.
    bool KeyPress(platform::Key key) override;
    bool Wheel(Vec2 notches) override;
    bool ChangeWindow(WindowChange change) override;
    bool TypeText(const std::string& text) override {
        runtime.input.TypeText(text);
        return true;
    }
    std::string State() const override;
    bool Screenshot(const std::string& file, std::string& error) override;
    bool QuitRequested() const override { return runtime.QuitRequested(); }

private:
    platform::sdl::WindowRuntime& runtime;
};

}  // namespace railslide::app
