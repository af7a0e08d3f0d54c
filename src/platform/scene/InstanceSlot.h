#pragma once

#include "platform/scene/Handle.h"

namespace railslide::platform {

// The static "instance" of a scene controller. It observes rather than owns, so a controller
// whose scene has been unloaded reads as null instead of dangling.
template <typename T>
class InstanceSlot {
public:
    void Set(T& controller) { handle = Handle<T>(controller); }
    void Set(T& controller, const Object& owner) { handle = Handle<T>(controller, owner); }
    void Clear() { handle.Reset(); }
    // Clears only if the slot still holds this controller, so a later one is not evicted by an
    // earlier one going away.
    void ClearIf(const T& controller) {
        if (handle.Get() == &controller) handle.Reset();
    }

    T* Get() const { return handle.Get(); }
    T* operator->() const { return handle.Get(); }
    explicit operator bool() const { return handle.Get() != nullptr; }

private:
    Handle<T> handle;
};

}  // namespace railslide::platform
