/*
 * Pins down when component hooks run, when destroyed objects really go, and when a scene change
 * takes effect. Recorder components append each hook to a journal owned by the test, and the tests
 * compare that journal with an exact sequence. Creating and activating objects runs hooks at once,
 * whereas Start, Update, destruction and scene loads wait for Step. Most tests clear the journal
 * after the set-up so that the comparison covers a single action. The journal must be declared
 * before the runtime, because tearing the runtime down still writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// Writes "<name>.<hook>" for every hook into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal(journal), label(std::move(label)) {}

    // Optional callbacks that let a test act from inside a hook. They run after the hook has been
    // noted, so the journal shows the hook before anything the callback causes.
    std::function<void()> onAwake;
    std::function<void()> onDisable;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable();
    }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    // Held by reference, so the journal has to outlive the component.
    std::vector<std::string>& journal;
    std::string label;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    Journal j;  // outlives the runtime, whose teardown still runs hooks
    HeadlessRuntime rt;
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Recorder>(j, "b");
    j.clear();

    rt.Step();
    // Start comes just before the object's own first Update. It is not a separate pass over all
    // objects, so a has already updated when b starts.
    EXPECT_EQ(j, (Journal{"a.Start", "a.Update", "b.Start", "b.Update"}));
    j.clear();
    rt.Step();
    EXPECT_EQ(j, (Journal{"a.Update", "b.Update"}));
}

TEST(Lifecycle, DeactivationCascadesToActiveDescendantsOnly) {
    Journal j;
    HeadlessRuntime rt;
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.transform);
    GameObject& grandchild = GameObject::Create("grandchild", &child.transform);
    GameObject& off = GameObject::Create("off", &root.transform);
    root.AddComponent<Recorder>(j, "root");
    child.AddComponent<Recorder>(j, "child");
    grandchild.AddComponent<Recorder>(j, "grandchild");
    off.AddComponent<Recorder>(j, "off");
    // Switched off by itself before root is, so its OnDisable is already noted and cleared away,
    // and root's deactivation must not repeat it.
    off.SetActive(false);
    rt.Step();
    j.clear();

    root.SetActive(false);
    EXPECT_EQ(j, (Journal{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    // The child's own switch stays on while its place under an inactive root makes it inactive.
    // That kept switch is what brings it back with root.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    rt.Step();
    j.clear();

    // Re-activating does not wake the child that is switched off itself.
    root.SetActive(true);
    EXPECT_EQ(j, (Journal{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"}));
    j.clear();
    off.SetActive(true);
    EXPECT_EQ(j, (Journal{"off.OnEnable"}));
}

TEST(Lifecycle, AwakeWaitsUntilTheObjectIsFirstActive) {
    Journal j;
    HeadlessRuntime rt;
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform);
    child.AddComponent<Recorder>(j, "child");
    rt.Step();
    EXPECT_TRUE(j.empty());
    parent.SetActive(true);
    // The step taken while the parent was off ran no hook at all. Activation runs Awake and
    // OnEnable at once, without waiting for a Step.
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, TemplateTreeIsCompleteBeforeAnyAwake) {
    Journal j;
    HeadlessRuntime rt;
    int childrenSeenInAwake = -1;
    Template cell("Cell", [&](GameObject& root) {
        auto& r = root.AddComponent<Recorder>(j, "root");
        // Counts the children when root awakes. An Awake run directly by AddComponent would see 0,
        // because Rails is created afterwards, so the expected 1 shows that hooks wait for the
        // whole tree.
        r.onAwake = [&] { childrenSeenInAwake = root.transform.ChildCount(); };
        GameObject& rails = GameObject::Create("Rails", &root.transform);
        rails.AddComponent<Recorder>(j, "rails");
    });
    GameObject& made = Instantiate(cell);
    EXPECT_EQ(made.name, "Cell");
    EXPECT_EQ(childrenSeenInAwake, 1);
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "rails.Awake", "rails.OnEnable"}));
}

TEST(Lifecycle, HookThatSwitchesItsObjectBackOnLeavesAConsistentState) {
    Journal j;
    HeadlessRuntime rt;
    GameObject& o = GameObject::Create("o");
    GameObject& child = GameObject::Create("child", &o.transform);
    auto& r = o.AddComponent<Recorder>(j, "o");
    child.AddComponent<Recorder>(j, "child");
    r.onDisable = [&] {
        r.onDisable = nullptr;
        o.SetActive(true);
    };
    o.SetActive(false);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_TRUE(r.IsActive());
    // SetActive(true) runs inside the OnDisable of the outer SetActive(false). The inner call
    // wins, and the outer one must not go on to disable anything after it, or another entry would
    // follow.
    EXPECT_EQ(j.back(), "o.OnEnable");
}

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
    Journal j;
    HeadlessRuntime rt;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform);
    auto& parentRec = parent.AddComponent<Recorder>(j, "parent");
    child.AddComponent<Recorder>(j, "child");
    Handle<GameObject> childHandle(child);
    Handle<Recorder> recorderHandle(parentRec);
    rt.Step();
    j.clear();

    Destroy(parent);
    // Destroying twice is harmless: the journal below holds each OnDisable and OnDestroy once.
    Destroy(parent);
    EXPECT_TRUE(child.IsDestroying());
    EXPECT_TRUE(j.empty());
    // Handles stay valid until the frame ends, so code that runs later in the same frame can still
    // reach the object.
    EXPECT_TRUE(childHandle);

    rt.Step();
    // Still updated in the frame of the call, then disabled and destroyed, children too.
    EXPECT_EQ(j, (Journal{"parent.Update", "child.Update", "parent.OnDisable", "child.OnDisable",
                          "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(recorderHandle.Get(), nullptr);
    EXPECT_EQ(rt.scenes.ObjectCount(), 0);
}

TEST(Destroy, AChildGoesAloneAndLeavesItsParentsChildList) {
    HeadlessRuntime rt;
    GameObject& parent = GameObject::Create("parent");
    GameObject& a = GameObject::Create("a", &parent.transform);
    GameObject::Create("b", &parent.transform);
    Destroy(a);
    rt.Step();
    ASSERT_EQ(parent.transform.ChildCount(), 1);
    EXPECT_EQ(parent.transform.GetChild(0).GetGameObject().name, "b");
}

namespace {
class Controller : public Component {
public:
    // Being static, the slot outlives every runtime, so the destructor has to empty it or it would
    // keep pointing at a freed controller.
    static inline InstanceSlot<Controller> instance;
    Controller() { instance.Set(*this); }
    ~Controller() override { instance.ClearIf(*this); }
};
}  // namespace

TEST(InstanceSlot, ReadsNullOnceItsControllerIsGone) {
    {
        // The inner scope ends the runtime before the last check. The second controller is never
        // destroyed explicitly, so only the teardown can clear the slot.
        HeadlessRuntime rt;
        GameObject& o = GameObject::Create("controller");
        Controller& c = o.AddComponent<Controller>();
        EXPECT_EQ(Controller::instance.Get(), &c);
        Destroy(o);
        rt.Step();
        EXPECT_FALSE(Controller::instance);
        GameObject::Create("again").AddComponent<Controller>();
        EXPECT_TRUE(Controller::instance);
    }
    // The runtime took its objects with it; the static slot does not dangle.
    EXPECT_FALSE(Controller::instance);
}

TEST(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndSurvivorsStay) {
    Journal j;
    HeadlessRuntime rt;
    rt.scenes.Register("Menu", [&](Scene&) { GameObject::Create("menu").AddComponent<Recorder>(j, "menu"); });
    rt.scenes.Register("Game", [&](Scene&) { GameObject::Create("game").AddComponent<Recorder>(j, "game"); });
    ASSERT_TRUE(rt.scenes.LoadNow("Menu"));
    // Created after the menu, so its Update comes second in the journal below.
    GameObject& store = GameObject::Create("store");
    store.AddComponent<Recorder>(j, "store");
    // Exempts the store from the unloading, which is why the journal shows no OnDisable or
    // OnDestroy for it.
    DontDestroyOnLoad(store);
    rt.Step();
    j.clear();

    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    ASSERT_NE(rt.scenes.FindRoot("menu"), nullptr);
    rt.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Game");
    // The old scene finishes its frame and is taken down before the new one is built. The game
    // object has no Start yet, as that waits for the next Step.
    EXPECT_EQ(j, (Journal{"menu.Update", "store.Update", "menu.OnDisable", "menu.OnDestroy", "game.Awake",
                          "game.OnEnable"}));
    EXPECT_EQ(rt.scenes.FindRoot("menu"), nullptr);
    EXPECT_NE(rt.scenes.FindRoot("store"), nullptr);
    EXPECT_NE(rt.scenes.FindRoot("game"), nullptr);

    LogCapture log;
    // An unknown name is reported through the return value and the log.
    EXPECT_FALSE(rt.scenes.Load("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene is not registered: Nowhere"));
}
