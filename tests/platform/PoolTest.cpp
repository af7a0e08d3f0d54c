/*
 * Checks how ObjectPool hands out, takes back and adds objects, and how long a pool found through
 * Pools lives. The fixture's template gives each copy a Serial numbered from one shared counter,
 * so a test can tell which copy it was given and how many were ever built. The scene tests build
 * their pools inside scene callbacks, then queue another scene with LoadScene and run a step to
 * carry the change out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "platform/scene/Template.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// Takes the counter's value before raising it, so the first copy is number 0. The two other counts
// show how often the copy was woken and enabled.
class Serial : public Component {
public:
    explicit Serial(int& counter) : number(counter++) {}
    int number;
    int awakes = 0;
    int enables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Members are built in the order they are declared, so the runtime exists before the container
// object is created and is destroyed after the other members. The template's function reads made
// through this, which ties it to the life of the fixture.
struct PoolTest : ::testing::Test {
    HeadlessRuntime rt;
    int made = 0;
    Template cell{"Cell", [this](GameObject& root) { root.AddComponent<Serial>(made); }};
    GameObject& container = GameObject::Create("Cells");

    // Expects a non-null object that carries a Serial; neither pointer is checked.
    static int NumberOf(GameObject* o) { return o->GetComponent<Serial>()->number; }
};

}  // namespace

TEST_F(PoolTest, TakesTheFirstFreeObjectInCreationOrderAndGrowsBySteps) {
    // Starts with 2 objects and adds 3 when none is free. The third Take finds 0 and 1 in use, so
    // the pool grows to 2 + 3 = 5 and hands out number 2.
    ObjectPool& pool = Pools::CreatePool("Cell", cell, 2, 3, &container.transform);
    EXPECT_EQ(Pools::Get("Cell"), &pool);
    EXPECT_EQ(pool.Size(), 2);
    EXPECT_EQ(pool.ActiveCount(), 0);

    EXPECT_EQ(pool.At(0)->GetComponent<Serial>()->awakes, 0);  // copies wake when first taken
    GameObject* a = pool.Take(Vec3(1.0f, 0.0f, 2.0f));
    GameObject* b = pool.Take(Vec3(2.0f, 0.0f, 2.0f));
    EXPECT_EQ(a->GetComponent<Serial>()->awakes, 1);
    EXPECT_EQ(a->GetComponent<Serial>()->enables, 1);
    EXPECT_EQ(NumberOf(a), 0);
    EXPECT_EQ(NumberOf(b), 1);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->transform.Position(), Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(&a->transform.Parent()->GetGameObject(), &container);

    GameObject* c = pool.Take(Vec3(0.0f));
    EXPECT_EQ(NumberOf(c), 2);
    EXPECT_EQ(pool.Size(), 5);

    // A freed object earlier in the list is taken before later free ones.
    a->SetActive(false);
    EXPECT_EQ(pool.Take(Vec3(0.0f)), a);
    // With number 0 in use again, the first free one in creation order is 3, left over from the
    // growth.
    EXPECT_EQ(NumberOf(pool.Take(Vec3(0.0f))), 3);
}

TEST_F(PoolTest, ReturnAllDeactivatesAndOptionallyReattaches) {
    ObjectPool& pool = Pools::CreatePool("GoldItem", cell, 3, 1, &container.transform);
    GameObject& cart = GameObject::Create("cart");
    cart.transform.SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    GameObject* bar = pool.Take(Vec3(4.0f, 0.0f, 1.0f));
    GameObject* other = pool.Take(Vec3(3.0f, 0.0f, 1.0f));
    // Moves one taken object out of the container, so that the two forms of ReturnAll differ: the
    // plain one leaves it under the cart, the one with true brings it back.
    bar->transform.SetParent(&cart.transform);

    pool.ReturnAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(bar->transform.Parent(), &cart.transform);

    pool.ReturnAll(true);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(bar->transform.Parent(), &container.transform);
    // The position still reads as it did on Take, although the object went under a parent at 5,0,0
    // and back.
    EXPECT_EQ(bar->transform.Position(), Vec3(4.0f, 0.0f, 1.0f));
    EXPECT_EQ(other->transform.Parent(), &container.transform);
    EXPECT_EQ(pool.Size(), 3);
}

TEST_F(PoolTest, APoolThatMayNotGrowRefusesWithALogLine) {
    ObjectPool& pool = Pools::CreatePool("StoreItem", cell, 1, 0);
    // A growth step of 0 keeps the pool at its first size, so the single object is used up here
    // and the next Take has to return null.
    ASSERT_NE(pool.Take(Vec3(0.0f)), nullptr);
    LogCapture log;
    EXPECT_EQ(pool.Take(Vec3(0.0f)), nullptr);
    EXPECT_TRUE(log.Contains("Pool is empty: StoreItem"));
    // Asking for a name that is taken returns the existing pool and logs it, instead of replacing
    // a pool whose objects may be in use.
    EXPECT_EQ(&Pools::CreatePool("StoreItem", cell, 5, 0), &pool);
    EXPECT_TRUE(log.Contains("Pool already exists: StoreItem"));
    EXPECT_EQ(Pools::Get("Nothing"), nullptr);
}

TEST_F(PoolTest, PooledObjectsAreReusedNotRemadeAcrossLoads) {
    ObjectPool& pool = Pools::CreatePool("Cell", cell, 4, 4, &container.transform);
    for (int level = 0; level < 3; ++level) {
        pool.ReturnAll();
        for (int i = 0; i < 6; ++i) pool.Take(Vec3(static_cast<float>(i), 0.0f, 0.0f));
        rt.Step();
    }
    // The first round needs 6 objects: 4 are there, one growth step adds 4, which makes 8. The
    // later rounds find enough free objects after ReturnAll, so the counter stays at 8.
    EXPECT_EQ(made, 8);
    EXPECT_EQ(pool.Size(), 8);
}

TEST(PoolScenes, APoolGoesWithItsScene) {
    HeadlessRuntime rt;
    Template t("Thing", [](GameObject&) {});
    rt.scenes.Register("Game", [&](Scene&) { Pools::CreatePool("Thing", t, 2); });
    rt.scenes.Register("Menu", [](Scene&) {});
    rt.scenes.LoadNow("Game");
    ASSERT_NE(Pools::Get("Thing"), nullptr);
    // The pool was given no container, so its 2 copies are the objects counted here.
    EXPECT_EQ(rt.scenes.ObjectCount(), 2);
    SceneManager::LoadScene("Menu");
    rt.Step();
    EXPECT_EQ(Pools::Get("Thing"), nullptr);
    EXPECT_EQ(rt.scenes.ObjectCount(), 0);
}

TEST(PoolScenes, APoolUnderASurvivingContainerSurvivesWithIt) {
    HeadlessRuntime rt;
    Template t("StoreItem", [](GameObject&) {});
    rt.scenes.Register("Menu", [&](Scene&) {
        GameObject& store = GameObject::Create("store");
        Pools::CreatePool("StoreItem", t, 3, 1, &store.transform);
        // The pool's copies are children of the store, so keeping the store through the load is
        // meant to keep them and the pool with it.
        DontDestroyOnLoad(store);
    });
    rt.scenes.Register("Game", [](Scene&) {});
    rt.scenes.LoadNow("Menu");
    SceneManager::LoadScene("Game");
    rt.Step();
    ASSERT_NE(Pools::Get("StoreItem"), nullptr);
    // Finding the pool by name is not enough; it must still have a live object to hand out.
    EXPECT_NE(Pools::Get("StoreItem")->Take(Vec3(0.0f)), nullptr);
}

