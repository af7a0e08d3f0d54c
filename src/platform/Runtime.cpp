/*
 * Links live runtimes into a chain through their previous pointers, newest first, and drives the
 * services of one of them a frame at a time. Focus and visibility together decide whether it is
 * paused; a paused runtime skips its frames, and only a change of the combined state reaches the
 * sound.
 */
#include "platform/Runtime.h"

#include <cstdlib>

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/motion/Animator.h"

namespace railslide::platform {

namespace {

Runtime* current = nullptr;
std::uint32_t lastSerial = 0;

}  // namespace

Runtime::Runtime()
    : serial(++lastSerial),
      previous(current),
      routines(serial, time),
      tweens(serial, time),
      pools(*this),
      scenes(*this) {
    current = this;
    animators.reserve(256);
    cameras.reserve(4);
}

Runtime::~Runtime() {
    // Hooks of the dying objects still see this runtime as current.
    Runtime* const outer = current;
    current = this;
    scenes.DestroyEverything();
    routines.StopEverything();
    current = outer;
    // The head hands over to its predecessor; any other runtime is cut out of the chain. With A, B
    // and C made in order, destroying B sets C.previous to A, so that C's end does not make a dead
    // runtime current.
    if (current == this) {
        current = previous;
    } else {
        for (Runtime* r = current; r; r = r->previous) {
            if (r->previous == this) {
                r->previous = previous;
                break;
            }
        }
    }
}

Runtime& Runtime::Current() {
    if (!current) {
        Log::Error("No runtime is running");
        std::abort();
    }
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

void Runtime::SetFocused(bool now) {
    const bool was = Paused();
    focused = now;
    PauseChanged(was);
}

void Runtime::SetVisible(bool now) {
    const bool was = Paused();
    visible = now;
    PauseChanged(was);
}

void Runtime::PauseChanged(bool wasPaused) {
    // Losing focus while already hidden stops here, so the sound is held once.
    if (Paused() == wasPaused) return;
    OnPauseChanged(Paused());
    Log::Info(Paused() ? "Paused" : "Resumed");
}

void Runtime::OnPauseChanged(bool paused) { AudioService::Instance().SetPaused(paused); }

void Runtime::Frame(float seconds) {
    if (Paused()) return;
    inFrame = true;
    time.BeginFrame(seconds);
    input.BeginFrame();
    if (interfacePointerStep) interfacePointerStep();
    scenes.UpdateComponents();
    routines.Step();
    tweens.Step();
    const float dt = time.deltaTime;
    // Animators made during this pass begin next frame.
    const std::size_t count = animators.size();
    // The size is tested again on each pass in case Advance shrinks the list.
    for (std::size_t i = 0; i < count && i < animators.size(); ++i) animators[i]->Advance(dt);
    contacts.Step();
    scenes.ProcessDestroyed();
    scenes.ProcessPendingLoad();
    inFrame = false;
}

}  // namespace railslide::platform
