#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"

namespace railslide::platform {

class GameObject;
class Scene;
class Transform;

// Copies of one template, made up front and reused. Objects are never destroyed by the pool;
// they live as long as the scene that made the pool. A copy wakes (Awake, then OnEnable)
// when it is first taken. Once warm, taking and returning allocate nothing.
class ObjectPool {
public:
    ObjectPool(std::string name, Template source, int growBy, Transform* container, std::uint32_t sceneId);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return name; }

    // The first inactive object in creation order, moved to this world position and then
    // activated. When none is free the pool grows by its step; a pool that may not grow logs
    // "Pool is empty: <name>" and returns null.
    GameObject* Take(Vec3 position);
    // Deactivates every object, in creation order; with `reattachToContainer` each is also put
    // back under the pool's container (keeping its world pose).
    void ReturnAll(bool reattachToContainer = false);

    void Grow(int count);
    // Grows to at least `count` objects at once, so that a load that knows the most it can
    // take makes no objects while it takes them.
    void Reserve(int count);
    bool CanGrow() const { return growBy > 0; }
    int Size() const { return static_cast<int>(objects.size()); }
    int ActiveCount() const;
    GameObject* At(int index) const { return objects[static_cast<std::size_t>(index)].Get(); }
    Transform* Container() const;
    // The scene of its container as it is now (a container moved to the persistent scene takes
    // its pool along), else the scene that was active when the pool was made.
    bool BelongsTo(const Scene& scene) const;

private:
    std::string name;
    Template source;
    int growBy;
    Handle<GameObject> container;
    std::uint32_t sceneId;
    std::vector<Handle<GameObject>> objects;
    // No object before this one was free when GameObject::SwitchOffs() read `scannedAt`, so a
    // load that takes a whole grid walks the pool once, not once per cell.
    std::size_t firstFree = 0;
    std::uint64_t scannedAt = 0;
};

}  // namespace railslide::platform
