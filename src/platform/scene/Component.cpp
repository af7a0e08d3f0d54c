/*
 * Binds a new component to its game object through a static slot that must be filled just before
 * construction, and passes routine calls on to the current runtime.
 */
#include "platform/scene/Component.h"

#include <cstdlib>
#include <string>

#include "platform/Runtime.h"
#include "platform/core/Log.h"

namespace railslide::platform {

GameObject* Component::pendingOwner = nullptr;

GameObject& Component::TakePendingOwner() {
    GameObject* owner = pendingOwner;
    // Emptied on taking, so one filling serves one component and cannot leak into the next.
    pendingOwner = nullptr;
    if (!owner) {
        Log::Error("A component was constructed outside GameObject::AddComponent");
        // The owner is held as a reference, so there is no empty state to carry on with.
        std::abort();
    }
    return *owner;
}

Component::Component() : gameObject(TakePendingOwner()), transform(gameObject.transform) {}

Component::~Component() = default;

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject.ActiveInHierarchy() || destroyed) {
        Log::Warning("Routine not started: " + gameObject.name + " is inactive");
        // The refused routine is dropped and the caller gets a default handle.
        return {};
    }
    return Runtime::Current().routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Runtime::Current().routines.Stop(handle); }

void Component::StopAllRoutines() { Runtime::Current().routines.StopAll(*this); }

}  // namespace railslide::platform
