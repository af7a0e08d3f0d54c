#pragma once

#include "app/ScriptRunner.h"
#include "platform/HeadlessRuntime.h"

namespace railslide::app {

// Scripts on the headless runtime: fixed 1/60 s frames, no window, no screenshots.
class HeadlessHost : public ScriptHost {
public:
    explicit HeadlessHost(platform::HeadlessRuntime& runtime) : runtime(runtime) {}

    void StepFrames(int frames) override { runtime.Step(frames); }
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
    bool Wheel(Vec2 notches) override {
        runtime.input.Scroll(notches);
        return true;
    }
    // No window: the runtime hears of the change as a window's would tell it.
    bool ChangeWindow(WindowChange change) override;
    std::string State() const override;
    bool Screenshot(const std::string& file, std::string& error) override;
    // The game asked to end; the script stops at its next command.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }

private:
    platform::HeadlessRuntime& runtime;
    bool quitRequested = false;
};

}  // namespace railslide::app
