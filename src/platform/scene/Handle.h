#pragma once

#include <utility>

#include "platform/scene/Object.h"

namespace railslide::platform {

// Knows whether an engine object is still alive, without keeping it alive. Implicit from any
// object so services (tweens, for one) can take "whatever owns this value" as their target.
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const Object& object) : token(&object.Life()) { token->Retain(); }
    WeakRef(const WeakRef& other) : token(other.token) {
        if (token) token->Retain();
    }
    WeakRef(WeakRef&& other) noexcept : token(std::exchange(other.token, nullptr)) {}
    WeakRef& operator=(WeakRef other) noexcept {
        std::swap(token, other.token);
        return *this;
    }
    ~WeakRef() {
        if (token) token->Release();
    }

    bool IsAlive() const { return token && token->Alive(); }
    bool IsEmpty() const { return token == nullptr; }
    bool RefersTo(const Object& object) const { return token == &object.Life(); }

private:
    LifeToken* token = nullptr;
};

// A typed weak handle: reads as null once its object or component has been destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T& target) : ref(target), ptr(&target) {}
    Handle(T* target) {
        if (target) *this = Handle(*target);
    }
    // For a part of an object that is no engine object itself (an interface a component
    // implements): it lives as long as its owner.
    Handle(T& target, const Object& owner) : ref(owner), ptr(&target) {}

    T* Get() const { return ref.IsAlive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return ref.IsAlive(); }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    WeakRef ref;
    T* ptr = nullptr;
};

}  // namespace railslide::platform
