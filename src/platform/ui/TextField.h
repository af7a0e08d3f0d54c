#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/IPointerDownHandler.h"

namespace railslide::platform {

class Text;

// A line the player types into. A press on it gives it the keyboard and a press anywhere else
// takes the keyboard away; while it has it, the characters typed (Input::TypedText) that
// `accepts` lets through go on the end of `text`, up to `maxLength`, and Backspace takes the
// last one off. `label` shows the text, with a caret while the field has the keyboard.
// onChanged is raised after every change the keyboard makes, never for a change made in code.
class TextField : public Component, public IPointerDownHandler {
public:
    // Set by whoever builds it: the text it shows, usually a child.
    Text* label = nullptr;
    std::string text;
    std::size_t maxLength = 32;
    // Which characters it takes; null takes every printable one.
    bool (*accepts)(char) = nullptr;
    // The first key after the field takes the keyboard replaces the whole text, as typing over
    // a selected text does.
    bool replaceOnFocus = false;
    Event<> onChanged;

    static constexpr const char* Caret = "|";

    bool HasKeyboard() const { return focused == this; }
    // Some field has the keyboard, so its keys are not the screen's shortcuts.
    static bool AnyHasKeyboard() { return focused != nullptr; }

    void TakeKeyboard();
    void ReleaseKeyboard();
    // Sets the text without raising onChanged, and shows it.
    void SetText(std::string value);

    void OnPointerDown(Vec2 screenPosition) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();

    bool replacing = false;

    static TextField* focused;
};

}  // namespace railslide::platform
