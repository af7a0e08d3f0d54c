#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"

namespace railslide::platform {

class Component;
class GameObject;
class Runtime;
class Transform;

// Builds a scene's objects; it runs with the new scene active, and the objects it makes get
// their Awake and OnEnable once it returns.
using SceneBuilder = std::function<void(Scene&)>;

// Owns every game object of a runtime, in creation order, and the scenes they belong to.
// Game code loads scenes through the static LoadScene; the runtime drives the rest.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Asks the current runtime to load a registered scene at the end of this frame.
    static void LoadScene(std::string_view name);
    static const std::string& GetActiveSceneName();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // Takes effect at the end of the frame: the active scene's objects are destroyed (with
    // OnDisable and OnDestroy), then the builder runs. A later request in the same frame wins.
    // An unknown name is refused with a log line and returns false.
    bool Load(std::string_view name);
    // For the runtime itself, between frames: loads at once.
    bool LoadNow(std::string_view name);
    bool HasPendingLoad() const { return !pendingLoad.empty(); }

    Scene& Active() { return *active; }
    Scene& Persistent() { return *persistent; }
    const std::string& ActiveName() const { return active->Name(); }
    // Moves the whole tree the object belongs to into the persistent scene.
    void MoveToPersistent(GameObject& object);

    GameObject& CreateObject(std::string name, Transform* parent);
    void Destroy(GameObject& object);

    // Objects created between these calls (templates, scene builders; they nest) get their
    // hooks only when the outermost one ends, so Awake sees the whole tree.
    void BeginConstruction();
    void EndConstruction();
    bool IsConstructing() const { return constructionDepth > 0; }

    // Begins a construction on creation and ends it on leaving scope, also by an exception.
    class ConstructionScope {
    public:
        explicit ConstructionScope(SceneManager& manager) : manager(manager) { manager.BeginConstruction(); }
        ~ConstructionScope() { manager.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        SceneManager& manager;
    };

    // Frame slots, called by the runtime in its order.
    void UpdateComponents();
    void ProcessDestroyed();
    void ProcessPendingLoad();

    // Destroys every object of every scene, hooks included (runtime shutdown).
    void DestroyEverything();

    int ObjectCount() const { return static_cast<int>(objects.size()); }
    GameObject& ObjectAt(int index) const { return *objects[static_cast<std::size_t>(index)]; }
    // The first root object of the given name in any scene, or null.
    GameObject* FindRoot(std::string_view name) const;
    Runtime& GetRuntime() const { return runtime; }

private:
    friend class GameObject;

    void RegisterComponent(Component& component) { components.push_back(&component); }
    void RunDestroyHooks(GameObject& object);
    void UnloadActive();
    const SceneBuilder* FindBuilder(std::string_view name) const;

    struct NamedBuilder {
        std::string name;
        SceneBuilder builder;
    };

    Runtime& runtime;
    std::uint32_t nextSceneId = 1;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<NamedBuilder> builders;
    std::string pendingLoad;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::vector<GameObject*> destroyQueue;
    std::vector<GameObject*> constructing;
    std::vector<GameObject*> destroyTree;
    int constructionDepth = 0;
    std::size_t constructionStart = 0;
    bool destroying = false;
};

// Marks the object's tree to survive scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace railslide::platform
