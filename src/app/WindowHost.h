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
    bool KeyPress(platform::Key key) override {
        runtime.input.PressKey(key);
        return true;
    }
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
