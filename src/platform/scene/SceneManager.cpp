/*
 * Creates, updates and tears down game objects, putting off the risky steps to fixed points.
 * Destroy only queues an object and Load only records a name; ProcessDestroyed and
 * ProcessPendingLoad carry them out later. Objects made during a construction stay out of the
 * hooks until the outermost one ends, and a scene load runs its builder inside such a
 * construction. Hooks may create, destroy or switch objects at almost every step, so the loops
 * that run them go by index and re-read the flags.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace railslide::platform {

// The header declares the id counter before the two scenes, so it is ready when they draw from it:
// the first active scene gets 1, the persistent one 2 and the first loaded scene 3.
SceneManager::SceneManager(Runtime& runtime)
    : runtime(runtime),
      active(std::make_unique<Scene>("", nextSceneId++, false)),
      persistent(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneId++, true)) {
    objects.reserve(1024);
    components.reserve(2048);
    destroyQueue.reserve(256);
    destroyTree.reserve(256);
    constructing.reserve(256);
}

SceneManager::~SceneManager() { DestroyEverything(); }

void SceneManager::LoadScene(std::string_view name) { Runtime::Current().scenes.Load(name); }

const std::string& SceneManager::GetActiveSceneName() { return Runtime::Current().scenes.ActiveName(); }

void SceneManager::Register(std::string name, SceneBuilder builder) {
    for (NamedBuilder& b : builders) {
        if (b.name == name) {
            b.builder = std::move(builder);
            return;
        }
    }
    builders.push_back({std::move(name), std::move(builder)});
}

const SceneBuilder* SceneManager::FindBuilder(std::string_view name) const {
    for (const NamedBuilder& b : builders) {
        if (b.name == name) return &b.builder;
    }
    return nullptr;
}

bool SceneManager::IsRegistered(std::string_view name) const { return FindBuilder(name) != nullptr; }

bool SceneManager::Load(std::string_view name) {
    if (!FindBuilder(name)) {
        Log::Error("Scene is not registered: " + std::string(name));
        return false;
    }
    pendingLoad.assign(name);
    return true;
}

// True means the request was accepted, not that the scene is loaded: in the cases below it stays
// pending.
bool SceneManager::LoadNow(std::string_view name) {
    if (!Load(name)) return false;
    // Inside a frame or a build the objects being torn down may be on the stack.
    if (runtime.InFrame() || constructionDepth > 0 || destroying) return true;
    ProcessPendingLoad();
    return true;
}

void SceneManager::MoveToPersistent(GameObject& object) { object.transform.Root().GetGameObject().EnterScene(*persistent); }

void DontDestroyOnLoad(GameObject& object) { Runtime::Current().scenes.MoveToPersistent(object); }

GameObject* SceneManager::FindRoot(std::string_view name) const {
    for (const auto& o : objects) {
        // An object that is only queued for destruction is still found; it drops out once its
        // teardown begins.
        if (!o->transform.Parent() && !o->dying && o->name == name) return o.get();
    }
    return nullptr;
}

GameObject& SceneManager::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : *active;
    // Plain new, because the constructor is private and make_unique is not a friend.
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, scene, constructionDepth == 0)));
    GameObject& object = *objects.back();
    if (!object.live) constructing.push_back(&object);
    if (parent) {
        object.transform.parent = parent;
        parent->children.push_back(&object.transform);
        // The flag starts out true, so it is copied from the parent before a component can be
        // attached; otherwise one added under an inactive parent would wake at once.
        object.activeInHierarchy = parent->GetGameObject().activeInHierarchy;
        // A child made under a tree that is going away goes with it.
        if (parent->GetGameObject().IsDestroying()) Destroy(object);
    }
    return object;
}

void SceneManager::Destroy(GameObject& object) {
    if (object.destroyQueued || object.dying) return;
    object.destroyQueued = true;
    destroyQueue.push_back(&object);
}

void SceneManager::BeginConstruction() {
    // The list may still hold an outer build's objects when a hook starts another build. With 3 of
    // them waiting, the new build starts at index 3, handles its own from there and leaves the
    // clearing to the outer one, whose start is 0.
    if (constructionDepth++ == 0) constructionStart = constructing.size();
}

void SceneManager::EndConstruction() {
    if (--constructionDepth > 0) return;
    // A hook below may build more; that nested build handles its own objects, and the ones it
    // appends are visited again here harmlessly, as enabling is idempotent.
    const std::size_t from = constructionStart;
    // All become live before the first hook runs, so a hook that switches another new object on or
    // off triggers that object's hooks too.
    for (std::size_t i = from; i < constructing.size(); ++i) constructing[i]->live = true;
    for (std::size_t i = from; i < constructing.size(); ++i) {
        GameObject& object = *constructing[i];
        for (std::size_t c = 0; c < object.components.size() && object.activeInHierarchy; ++c) {
            object.EnableComponent(*object.components[c]);
        }
    }
    if (from == 0) constructing.clear();
}

void SceneManager::UpdateComponents() {
    // Components added during the pass lie beyond this count and get their Start and first Update
    // in a later pass.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        if (!c.enabled || c.destroyed) continue;
        if (!c.started) {
            c.started = true;
            c.Start();
            if (!c.enabled) continue;
        }
        c.Update();
    }
}

namespace {

void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.transform.ChildCount(); ++i) CollectTree(object.transform.GetChild(i).GetGameObject(), out);
}

}  // namespace

void SceneManager::RunDestroyHooks(GameObject& root) {
    std::vector<GameObject*>& tree = destroyTree;
    tree.clear();
    CollectTree(root, tree);
    // The whole tree is marked first, so a hook that looks at a sibling already sees it going.
    for (GameObject* object : tree) object->dying = true;
    // With the tree marked as dying this switches off whatever was active, so OnDisable has run
    // across the tree before the first OnDestroy.
    root.RefreshHierarchy();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject& object = *tree[i];
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            Component& component = *object.components[c];
            if (component.destroyed) continue;
            // Set before the hook, so that nothing can enable the component again. Routines are
            // stopped once more afterwards because OnDestroy may have started one.
            component.destroyed = true;
            runtime.routines.StopAll(component);
            if (component.awoken) component.OnDestroy();
            runtime.routines.StopAll(component);
        }
    }
    tree.clear();
}

void SceneManager::ProcessDestroyed() {
    if (destroyQueue.empty() || destroying) return;
    destroying = true;
    // Hooks may destroy more; the queue is walked until it stops growing.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        GameObject& object = *destroyQueue[i];
        // A queued object may already have gone through its hooks as part of an ancestor's tree.
        if (!object.dying) RunDestroyHooks(object);
    }
    // This list holds plain pointers, so it is purged while the objects that own the components
    // still exist.
    std::erase_if(components, [](const Component* c) { return c->destroyed; });
    for (const auto& o : objects) {
        Transform* parent = o->transform.Parent();
        // Only the top of a dying tree can have a surviving parent, which must let go of the child
        // before it is freed.
        if (o->dying && parent && !parent->GetGameObject().dying) o->transform.DetachFromParent();
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->dying; });
    destroyQueue.clear();
    destroying = false;
}

void SceneManager::UnloadActive() {
    // Done while the containers are alive, so each pool is judged by the scene its container is in
    // now.
    runtime.pools.DropScene(*active);
    for (const auto& o : objects) {
        if (&o->GetScene() == active.get() && !o->transform.Parent()) Destroy(*o);
    }
    ProcessDestroyed();
}

void SceneManager::ProcessPendingLoad() {
    if (pendingLoad.empty()) return;
    // Taken out before any hook or builder runs, so a load they request is kept for the next call.
    const std::string name = std::move(pendingLoad);
    pendingLoad.clear();
    const SceneBuilder* builder = FindBuilder(name);
    if (!builder) return;
    UnloadActive();
    active = std::make_unique<Scene>(name, nextSceneId++, false);
    // A copy, since the builder may register scenes and so move or replace the stored function
    // while it runs.
    const SceneBuilder build = *builder;
    const ConstructionScope scope(*this);
    build(*active);
}

void SceneManager::DestroyEverything() {
    pendingLoad.clear();
    // Several rounds: a hook can create objects while everything is going.
    for (int round = 0; round < 8 && !objects.empty(); ++round) {
        for (const auto& o : objects) {
            if (!o->transform.Parent()) Destroy(*o);
        }
        ProcessDestroyed();
    }
    runtime.pools.DropScene(*active);
    runtime.pools.DropScene(*persistent);
}

}  // namespace railslide::platform
