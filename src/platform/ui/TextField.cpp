/*
 * Edits one line of text from the keyboard, which at most one field holds at a time through the
 * shared `focused` pointer. OnPointerDown takes the keyboard; Update gives it up when a press
 * lands elsewhere, and otherwise applies Backspace, then the typed characters. However many keys
 * arrive in one Update, the label is refreshed and onChanged raised once.
 */
#include "platform/ui/TextField.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"

namespace railslide::platform {

TextField* TextField::focused = nullptr;

void TextField::TakeKeyboard() {
    // Pressing the field again while it has the keyboard must not arm `replacing` a second time,
    // or the next key would wipe what was just typed.
    if (focused == this) return;
    TextField* previous = focused;
    focused = this;
    replacing = replaceOnFocus;
    // Runs after `focused` has moved, so the old field redraws without its caret.
    if (previous) previous->Show();
    Show();
}

void TextField::ReleaseKeyboard() {
    if (focused != this) return;
    focused = nullptr;
    Show();
}

void TextField::SetText(std::string value) {
    text = std::move(value);
    if (text.size() > maxLength) text.resize(maxLength);
    Show();
}

void TextField::OnPointerDown(Vec2) { TakeKeyboard(); }

void TextField::Show() {
    if (!label) return;
    // The caret goes only into the label, so `text` never contains it.
    label->text = HasKeyboard() ? text + Caret : text;
}

void TextField::Update() {
    if (!HasKeyboard()) return;
    // A press that stops anywhere but on this field takes the keyboard away.
    bool pressed = Input::GetMouseButtonDown(0);
    Vec2 at = Input::MousePosition();
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        pressed = true;
        at = Input::GetTouch(0).position;
    }
    if (pressed) {
        InterfaceSystem* ui = InterfaceSystem::Find(Runtime::Current());
        const GameObject* hit = ui ? ui->ElementAt(at) : nullptr;
        bool inside = false;
        // Climbs from the element hit, so a press on a child such as the label counts as inside.
        // Hitting nothing counts as outside.
        for (const Transform* t = hit ? &hit->transform : nullptr; t && !inside; t = t->Parent()) {
            inside = t == &transform;
        }
        if (!inside) {
            ReleaseKeyboard();
            return;
        }
    }
    bool changed = false;
    const auto edit = [&] {
        if (replacing) text.clear();
        replacing = false;
        changed = true;
    };
    if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
        // Read before edit() resets it: edit() has then already emptied the text, and pop_back on
        // an empty string is undefined.
        const bool whole = replacing;
        edit();
        if (!whole) text.pop_back();
    }
    for (const char c : Input::TypedText()) {
        if (accepts && !accepts(c)) continue;
        // A full field still takes the first key while replacing, since edit() clears the text
        // before the character is added.
        if (!replacing && text.size() >= maxLength) continue;
        edit();
        text.push_back(c);
    }
    if (!changed) return;
    Show();
    onChanged.Raise();
}

void TextField::OnDisable() { ReleaseKeyboard(); }

void TextField::OnDestroy() {
    if (focused == this) focused = nullptr;
}

}  // namespace railslide::platform
