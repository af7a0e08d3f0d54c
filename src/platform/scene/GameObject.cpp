#include "platform/scene/GameObject.h"

#include "platform/Runtime.h"

namespace railslide::platform {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().scenes.CreateObject(std::move(name), parent);
}

GameObject::GameObject(std::string name, SceneManager& manager, Scene& scene, bool live)
    : name(std::move(name)), transform(*this), manager(manager), scene(&scene), live(live) {}

GameObject::~GameObject() = default;

bool GameObject::IsDestroying() const {
    for (const GameObject* o = this; o; o = o->transform.Parent() ? &o->transform.Parent()->GetGameObject() : nullptr) {
        if (o->destroyQueued || o->dying) return true;
    }
    return false;
}

namespace {
std::uint64_t switchOffs = 0;
}  // namespace

std::uint64_t GameObject::SwitchOffs() { return switchOffs; }

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    if (!value) ++switchOffs;
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    const Transform* parent = transform.Parent();
    const bool parentActive = parent ? parent->GetGameObject().activeInHierarchy : true;
    const bool now = parentActive && activeSelf && !dying;
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Hooks may switch this object again or reshape the tree; every step re-reads the live
    // state, so the walk settles on whatever the hooks left.
    if (live) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (activeInHierarchy) {
                EnableComponent(*components[i]);
            } else {
                DisableComponent(*components[i]);
            }
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i).GetGameObject().RefreshHierarchy();
}

void GameObject::EnableComponent(Component& c) {
    if (c.destroyed || !activeInHierarchy) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    if (activeInHierarchy && !c.enabled && !c.destroyed) {
        c.enabled = true;
        c.OnEnable();
    }
}

void GameObject::DisableComponent(Component& c) {
    // Routines go even if OnEnable never ran: Awake may have started one.
    if (!c.enabled) {
        manager.GetRuntime().routines.StopAll(c);
        return;
    }
    c.enabled = false;
    manager.GetRuntime().routines.StopAll(c);
    c.OnDisable();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Added by a hook while the object is being destroyed: it goes with it, unannounced.
    if (dying) c.destroyed = true;
    components.push_back(std::move(component));
    manager.RegisterComponent(c);
    if (live && activeInHierarchy) EnableComponent(c);
}

void GameObject::EnterScene(Scene& target) {
    scene = &target;
    for (int i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i).GetGameObject().EnterScene(target);
}

void Destroy(GameObject& object) { object.manager.Destroy(object); }

}  // namespace railslide::platform
