#pragma once

#include "app/ScriptRunner.h"
#include "platform/web/WebRuntime.h"

namespace railslide::app {

// Scripts in the page: the same commands over the page's own game, on fixed 1/60 s frames so a
// script plays the same game as on the desktop. A command runs to its end at once (the page
// hands the script over one command at a time and draws in between).
class WebHost : public ScriptHost {
public:
    explicit WebHost(platform::web::WebRuntime& runtime) : runtime(runtime) {}

    void StepFrames(int frames) override;
    void PointerDown(Vec2 at, bool touch) override;
    void PointerMove(Vec2 at, bool touch) override;
    void PointerUp(Vec2 at, bool touch) override;
    Vec2 ScreenCentre() const override;
    TapAnswer CheckTap(const std::string& name) override;
    bool FindElementBox(const std::string& name, Box& box) override;
    // Keys and the wheel reach the game as the page's do, from the engine's input on.
    bool KeyPress(platform::Key key) override {
        runtime.input.PressKey(key);
        return true;
    }
    bool Wheel(Vec2 notches) override {
        runtime.input.Scroll(notches);
        return true;
    }
    bool ChangeWindow(WindowChange change) override;
    std::string State() const override;
    bool Screenshot(const std::string& file, std::string& error) override;

private:
    void OneFrame();

    platform::web::WebRuntime& runtime;
};

}  // namespace railslide::app
