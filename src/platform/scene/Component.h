#pragma once

#include <cstdint>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/scene/Object.h"

namespace railslide::platform {

class GameObject;
class Transform;

// Base of every behaviour on a game object. Make one by deriving and overriding the hooks you
// need, then add it with GameObject::AddComponent<T>(args...); components are only ever made
// that way, which is how `gameObject` and `transform` are bound before the derived
// constructor runs.
//
// Lifecycle: Awake once, when the object is first active in the hierarchy (for a template,
// after the whole tree is built); OnEnable each time it becomes active; Start before its first
// Update; Update once per frame while active; OnDisable each time it stops being active, after
// its routines have been stopped; OnDestroy when it is destroyed, if Awake ran.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject;
    Transform& transform;

    // Active in the hierarchy with OnEnable done: it updates, runs routines and hears contacts.
    bool IsActive() const { return enabled; }

    template <typename T>
    T* GetComponent() const;

    // Runs the routine at once up to its first suspension. Refused (with a log line) while
    // the object is inactive in the hierarchy, as such a routine would never be stepped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& other) { (void)other; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class RoutineRunner;
    friend class TriggerContacts;

    static GameObject& TakePendingOwner();
    static GameObject* pendingOwner;

    bool awoken = false;
    bool enabled = false;
    bool started = false;
    bool destroyed = false;
    int routineCount = 0;
    // The slot of its latest running routine; each links to the one before, so stopping a
    // component's routines never walks the others.
    std::uint32_t firstRoutine = ~std::uint32_t{0};
};

}  // namespace railslide::platform

// GameObject needs the complete Component; Component::GetComponent is defined there.
#include "platform/scene/GameObject.h"
