/*
 * Drives a digits-only text field through simulated mouse and key input on a headless screen. The
 * fixture joins field, label and change counter, and each helper steps the runtime so that its
 * input is handled before the test looks. The tests follow the keyboard from a press on the field
 * to a press elsewhere, or to the field being hidden.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/HeadlessRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widgets.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// A digits field and a button beside it on a headless screen.
class TextFieldTest : public ::testing::Test {
protected:
    HeadlessRuntime runtime;
    // The initialisers run in this order and each uses earlier members: the canvas comes after the
    // runtime, the label and field after the box.
    Canvas& canvas = Widgets::CreateCanvas("interface");
    Image& box = Widgets::CreateImage(canvas.transform, "field", "RoundedRect", Color(1, 1, 1, 1), {400, 120});
    Button& other = Widgets::CreateButton(canvas.transform, "other", "RoundedRect", Color(1, 1, 1, 1), {200, 120});
    Text& label = Widgets::CreateText(box.transform, {}, {}, 40.0f);
    TextField& field = box.gameObject.AddComponent<TextField>();
    int changes = 0;

    void SetUp() override {
        // Moves the button down, clear of the field, so that a tap on one does not land on the
        // other.
        RectTransform::Of(other.gameObject).SetPosition({0, -400});
        field.label = &label;
        field.maxLength = 4;
        field.accepts = [](char c) { return c >= '0' && c <= '9'; };
        field.onChanged.Add(this, [this] { ++changes; });
        // Set after the listener is added, yet the first test still finds changes at 0: SetText
        // does not count as a change by the player.
        field.SetText("7");
        runtime.Step();
    }
    // Press and release each get a step of their own, so they arrive as two events in different
    // frames.
    void Tap(const Component& target) {
        const Vec2 at = RectTransform::Of(target.gameObject).ScreenRect().Center();
        runtime.input.PressMouse(at);
        runtime.Step();
        runtime.input.ReleaseMouse(at);
        runtime.Step();
    }
    void Type(const std::string& text) {
        runtime.input.TypeText(text);
        runtime.Step();
    }
    void Backspace() {
        runtime.input.PressKey(Key::Backspace);
        runtime.Step();
    }
};

TEST_F(TextFieldTest, TypesOnlyWhileItHasTheKeyboard) {
    Type("12");
    EXPECT_EQ(field.text, "7") << "keys before a press on the field are not its own";
    EXPECT_EQ(changes, 0);
    Tap(box);
    EXPECT_TRUE(field.HasKeyboard());
    EXPECT_TRUE(TextField::AnyHasKeyboard());
    EXPECT_EQ(label.text, std::string("7") + TextField::Caret);
    // Starting from "7", the letters are refused, 1, 2 and 3 fill the four places, and 4 and 5 no
    // longer fit.
    Type("1a2b345");
    EXPECT_EQ(field.text, "7123") << "only what it accepts, up to its length";
    Backspace();
    EXPECT_EQ(field.text, "712");
    // One for the typed run and one for Backspace: the event comes once per step of input, not
    // once per character.
    EXPECT_EQ(changes, 2);
    Tap(other);
    EXPECT_FALSE(field.HasKeyboard()) << "a press elsewhere takes the keyboard away";
    EXPECT_EQ(label.text, "712");
    Type("9");
    EXPECT_EQ(field.text, "712");
}

TEST_F(TextFieldTest, TypingOverReplacesTheWholeTextWhenAsked) {
    field.replaceOnFocus = true;
    field.SetText("1234");
    Tap(box);
    Type("5");
    EXPECT_EQ(field.text, "5");
    Type("6");
    EXPECT_EQ(field.text, "56");
    Tap(other);
    Tap(box);
    Backspace();
    EXPECT_EQ(field.text, "") << "a first Backspace clears it too";
    // The 5, the 6 and the Backspace; SetText and the taps add nothing.
    EXPECT_EQ(changes, 3);
}

TEST_F(TextFieldTest, AHiddenFieldLetsTheKeyboardGo) {
    Tap(box);
    // No step follows, so the keyboard must be given up as soon as the field is hidden.
    box.gameObject.SetActive(false);
    EXPECT_FALSE(TextField::AnyHasKeyboard());
}

}  // namespace
