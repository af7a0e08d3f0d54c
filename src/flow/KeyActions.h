#pragma once

#include "platform/Input.h"

namespace railslide::KeyActions {

// The keys of the game's few actions beyond sliding. Each takes the press, so one press does
// one thing however many screens would answer it.

// Escape, or a phone's back button: one step back.
inline bool Back() { return platform::Input::TakeKeyDown({platform::Key::Escape, platform::Key::Back}); }

// Enter or Space: the button the screen is about.
inline bool Press() { return platform::Input::TakeKeyDown({platform::Key::Enter, platform::Key::Space}); }

}  // namespace railslide::KeyActions
