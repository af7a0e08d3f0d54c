#pragma once

#include <cstdint>

namespace railslide::platform {

// Shared by an engine object and every weak handle to it. It outlives the object for as long
// as a handle holds it, which is how a handle tells a dead object from a live one. Frames run
// on one thread, so the count needs no atomics.
class LifeToken {
public:
    bool Alive() const { return alive; }
    void Retain() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }

private:
    friend class Object;
    bool alive = true;
    std::uint32_t refs = 1;
};

// Base of everything a weak handle can observe: game objects and components.
class Object {
public:
    Object() : token(new LifeToken) {}
    virtual ~Object() {
        token->alive = false;
        token->Release();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    LifeToken& Life() const { return *token; }

private:
    LifeToken* token;
};

}  // namespace railslide::platform
