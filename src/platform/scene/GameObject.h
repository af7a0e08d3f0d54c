#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace railslide::platform {

class Scene;
class SceneManager;

// A node of a scene: a name, a tag, a transform, an active flag and its components. Objects
// are owned by the scene manager; game code holds references within a frame and weak handles
// across frames.
class GameObject : public Object {
public:
    // Creates an active, empty object under `parent`, or at the root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag;
    Transform transform;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Switching off runs OnDisable on every component beneath that was active and stops their
    // routines; switching on runs OnEnable (and a first Awake) likewise.
    void SetActive(bool value);
    // How many times any object has been switched off: a pool may trust what it knows of its
    // free objects only while this stands still.
    static std::uint64_t SwitchOffs();
    bool CompareTag(std::string_view value) const { return tag == value; }
    Scene& GetScene() const { return *scene; }
    // Destroy has been called on it or an ancestor; it goes at the end of the frame.
    bool IsDestroying() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    // Appends to `out` (clearing it first), so a caller can keep one buffer for reuse.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& GetComponentAt(int index) const { return *components[static_cast<std::size_t>(index)]; }

private:
    friend class SceneManager;
    friend class Transform;
    friend void Destroy(GameObject& object);

    GameObject(std::string name, SceneManager& manager, Scene& scene, bool live);

    void Attach(std::unique_ptr<Component> component);
    // Brings the hooks of this object and its subtree in line with its parent's state.
    void RefreshHierarchy();
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void EnterScene(Scene& target);

    template <typename T>
    static void CollectInTree(const GameObject& object, std::vector<T*>& out, bool includeInactive);

    SceneManager& manager;
    Scene* scene;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    // False while a template or scene is still being built: hooks wait until it is complete.
    bool live = true;
    bool destroyQueued = false;
    // Set once destruction has begun at the end of the frame; the object is inactive from then.
    bool dying = false;
};

// Destroys the object and everything beneath it at the end of the frame: OnDisable (where
// active) then OnDestroy on each component, children too. Destroying twice does nothing more.
void Destroy(GameObject& object);

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    Component::pendingOwner = this;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    Component::pendingOwner = nullptr;
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* match = dynamic_cast<T*>(c.get())) return match;
    }
    return nullptr;
}

template <typename T>
void GameObject::CollectInTree(const GameObject& object, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy) return;
    for (const auto& c : object.components) {
        if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    }
    for (int i = 0; i < object.transform.ChildCount(); ++i) {
        CollectInTree<T>(object.transform.GetChild(i).GetGameObject(), out, includeInactive);
    }
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInTree<T>(*this, out, includeInactive);
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject.GetComponent<T>();
}

}  // namespace railslide::platform
