#include "platform/scene/ObjectPool.h"

#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace railslide::platform {

ObjectPool::ObjectPool(std::string name, Template source, int growBy, Transform* container, std::uint32_t sceneId)
    : name(std::move(name)),
      source(std::move(source)),
      growBy(growBy),
      container(container ? &container->GetGameObject() : nullptr),
      sceneId(sceneId) {}

Transform* ObjectPool::Container() const {
    GameObject* c = container.Get();
    return c ? &c->transform : nullptr;
}

void ObjectPool::Grow(int count) {
    if (count <= 0) return;
    objects.reserve(objects.size() + static_cast<std::size_t>(count));
    // Each copy is switched off before its build is complete, so none wakes here: a pooled
    // object gets its Awake and OnEnable when it is first taken, wherever the pool was made.
    const SceneManager::ConstructionScope scope(Runtime::Current().scenes);
    for (int i = 0; i < count; ++i) {
        GameObject& object = source.Instantiate(Container());
        object.SetActive(false);
        objects.emplace_back(object);
    }
}

void ObjectPool::Reserve(int count) { Grow(count - Size()); }

GameObject* ObjectPool::Take(Vec3 position) {
    GameObject* free = nullptr;
    std::size_t at = scannedAt == GameObject::SwitchOffs() ? firstFree : 0;
    for (; at < objects.size(); ++at) {
        GameObject* object = objects[at].Get();
        if (object && !object->ActiveSelf() && !object->IsDestroying()) {
            free = object;
            break;
        }
    }
    if (!free) {
        if (!CanGrow()) {
            firstFree = objects.size();
            scannedAt = GameObject::SwitchOffs();
            Log::Warning("Pool is empty: " + name);
            return nullptr;
        }
        at = objects.size();
        Grow(growBy);
        free = objects[at].Get();
    }
    // Read before the hooks of the taken object run: if they switch anything off, the next
    // take looks from the start again.
    scannedAt = GameObject::SwitchOffs();
    firstFree = at + 1;
    free->transform.SetPosition(position);
    free->SetActive(true);
    return free;
}

void ObjectPool::ReturnAll(bool reattachToContainer) {
    for (const auto& handle : objects) {
        GameObject* object = handle.Get();
        if (!object) continue;
        object->SetActive(false);
        if (reattachToContainer) object->transform.SetParent(Container());
    }
    firstFree = 0;
}

bool ObjectPool::BelongsTo(const Scene& scene) const {
    if (const GameObject* c = container.Get()) return &c->GetScene() == &scene;
    return sceneId == scene.Id();
}

int ObjectPool::ActiveCount() const {
    int n = 0;
    for (const auto& handle : objects) {
        const GameObject* object = handle.Get();
        n += object && object->ActiveSelf() ? 1 : 0;
    }
    return n;
}

}  // namespace railslide::platform
