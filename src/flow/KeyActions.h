#pragma once

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::KeyActions {

// The keys of the game's few actions beyond sliding. Each takes the press, so one press does
// one thing however many screens would answer it.

// Whether the screens answer keys now: not while the screen fades from one scene to the next,
// which takes every press too, so that a key lands on neither the scene being left nor the one
// not yet shown.
inline bool Heard() { return !platform::SceneLoader::Instance().IsLoading(); }

// And whether they reach `asker`: not while a modal canvas above its own (a prompt, a video,
// a card) shows, which has them first.
inline bool Heard(const platform::GameObject& asker) {
    if (!Heard()) return false;
    platform::InterfaceSystem* ui = platform::InterfaceSystem::Find(platform::Runtime::Current());
    return !ui || ui->KeysReach(asker);
}

// Escape, or a phone's back button: one step back.
inline bool Back() { return platform::Input::TakeKeyDown({platform::Key::Escape, platform::Key::Back}); }

// Enter or Space: the button the screen is about.
inline bool Press() { return platform::Input::TakeKeyDown({platform::Key::Enter, platform::Key::Space}); }

}  // namespace railslide::KeyActions
