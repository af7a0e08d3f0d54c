#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/motion/RoutineRunner.h"
#include "platform/motion/TweenService.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Screen.h"
#include "platform/scene/PoolService.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TriggerContacts.h"

namespace railslide::platform {

class Animator;
class Camera;

// Owns one game world and runs its frames. The game's static access points (Time, Input,
// Screen, Pools, Tweens, SceneManager::LoadScene, GameObject::Create) reach the runtime that
// is current: the most recently constructed one that still lives.
class Runtime {
public:
    Runtime();
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // One frame of `seconds` unscaled time. The order below is the contract that game code
    // and tests rely on:
    //  1. time advances (frameCount, deltaTime = seconds * timeScale);
    //  2. the input state for the frame is taken from what the runtime fed in;
    //  3. interface pointer events (the hook below);
    //  4. Update on every active component, in creation order; Start first on its first
    //     frame. Components created during this pass start next frame;
    //  5. routines whose waits are over resume, in start order;
    //  6. tweens advance, in creation order;
    //  7. animators advance and fire their clip events, in creation order;
    //  8. trigger contacts: OnTriggerEnter for each pair that began touching;
    //  9. deferred destruction;
    // 10. a pending scene load.
    // Anything started in a frame (routine waits, tweens, clips) counts time from the next.
    // A paused runtime's frame does nothing at all: time, input and the game wait as they are.
    void Frame(float seconds);

    // The game pauses while its window has lost the keyboard's focus or is not on screen
    // (minimised, hidden, a phone's app in the background), and the sound with it; it goes
    // on where it was when both come back.
    void SetFocused(bool focused);
    void SetVisible(bool visible);
    bool Focused() const { return focused; }
    bool Visible() const { return visible; }
    bool Paused() const { return !focused || !visible; }
    bool InFrame() const { return inFrame; }

    std::uint32_t Serial() const { return serial; }

    // Whether the game waits, in the frame that asks, for the answers it otherwise leaves to
    // a thread (a hint's search, the editor's solve; a level being made takes a fixed share a
    // frame instead): right for frames that are not real time (tests, scripts), so that they
    // play the same every run. A player's frames show an answer when it comes.
    bool answersWait = true;

private:
    // First, so the services below can be handed it.
    std::uint32_t serial;
    Runtime* previous;

public:
    Time time;
    Screen screen;
    Input input;
    MaterialLibrary materials;
    TemplateLibrary templates;
    RoutineRunner routines;
    TweenService tweens;
    TriggerContacts contacts;
    PoolService pools;
    SceneManager scenes;

    // Step 3 of the frame: interface widgets dispatch pointer presses here.
    std::function<void()> interfacePointerStep;

protected:
    // The game went still or goes on again: holds or lets go of the sound. The runtime that
    // owns a device holds that device; the others the game's audio service.
    virtual void OnPauseChanged(bool paused);

private:
    friend class Animator;
    friend class Camera;

    void PauseChanged(bool wasPaused);

    bool inFrame = false;
    bool focused = true;
    bool visible = true;
    std::vector<Animator*> animators;
    std::vector<Camera*> cameras;
};

}  // namespace railslide::platform
