/*
 * Checks when overlapping colliders report OnTriggerEnter, and to whom. Objects are placed by
 * hand, a Step lets the runtime find the contacts, and a Toucher on each side records the names it
 * was told. Positions are changed between steps, so a test controls which contacts exist in each
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessRuntime.h"
#include "platform/scene/Collider.h"
#include "platform/scene/GameObject.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

class Toucher : public Component {
public:
    std::vector<std::string> touched;
    bool switchOtherOff = false;

protected:
    // The name is stored before the other side is switched off, so the contact that caused the
    // switch is still recorded.
    void OnTriggerEnter(GameObject& other) override {
        touched.push_back(other.name);
        if (switchOtherOff) other.SetActive(false);
    }
};

// Members are initialised in the order they are declared: the runtime must exist before Make
// creates objects in it. The cart is made before the marker, and both start 5 apart, well out of
// reach.
struct ContactTest : ::testing::Test {
    HeadlessRuntime rt;
    GameObject& cart = Make("cart", Vec3(0.0f), 0.3f);
    GameObject& marker = Make("marker", Vec3(5.0f, 0.0f, 0.0f), 0.3f);

    static GameObject& Make(const char* name, Vec3 at, float radius) {
        GameObject& o = GameObject::Create(name);
        o.transform.SetPosition(at);
        o.AddComponent<Collider>(radius);
        o.AddComponent<Toucher>();
        return o;
    }
    static std::vector<std::string>& Touched(GameObject& o) { return o.GetComponent<Toucher>()->touched; }
};

}  // namespace

TEST_F(ContactTest, OneEnterPerContactOnBothSides) {
    rt.Step();
    // The centres are now 0.5 apart, less than the two radii together (0.6).
    cart.transform.SetPosition(Vec3(4.5f, 0.0f, 0.0f));
    rt.Step();
    EXPECT_EQ(Touched(cart), (std::vector<std::string>{"marker"}));
    EXPECT_EQ(Touched(marker), (std::vector<std::string>{"cart"}));
    // Still overlapping, so the contact goes on and five more steps must add nothing.
    cart.transform.SetPosition(Vec3(4.9f, 0.0f, 0.0f));
    rt.Step(5);
    EXPECT_EQ(Touched(cart).size(), 1u);

    // Separation and a new touch make a new contact; so does switching off and on.
    cart.transform.SetPosition(Vec3(0.0f));
    rt.Step();
    cart.transform.SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    rt.Step();
    // The marker stays off for one whole step, which ends the contact. Switching it on then makes
    // the third enter, after the first touch and the return from the origin.
    marker.SetActive(false);
    rt.Step();
    marker.SetActive(true);
    rt.Step();
    EXPECT_EQ(Touched(cart).size(), 3u);
    EXPECT_EQ(Touched(marker).size(), 3u);
}

TEST_F(ContactTest, ShapesAndTheTriggerFlag) {
    GameObject& tile = GameObject::Create("tile");
    tile.transform.SetPosition(Vec3(5.0f, 0.0f, 1.2f));
    tile.transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    // Long along local x, which the quarter turn lays along world z.
    tile.AddComponent<Collider>(Vec3(1.0f, 0.1f, 0.1f));
    tile.AddComponent<Toucher>();
    rt.Step();
    EXPECT_EQ(Touched(marker), (std::vector<std::string>{"tile"}));

    GameObject& solid = GameObject::Create("solid");
    solid.transform.SetPosition(Vec3(0.2f, 0.0f, 0.0f));
    solid.AddComponent<Collider>(0.3f, false);
    solid.AddComponent<Toucher>();
    GameObject& wall = GameObject::Create("wall");
    wall.transform.SetPosition(Vec3(0.3f, 0.0f, 0.0f));
    wall.AddComponent<Collider>(0.3f, false);
    // Cart, solid and wall all overlap one another, at distances 0.1 to 0.3, so only the trigger
    // flag decides which pairs report.
    rt.Step();
    // cart (a trigger) touches both; the two solid ones do not touch each other.
    EXPECT_EQ(Touched(cart), (std::vector<std::string>{"solid", "wall"}));
    EXPECT_EQ(Touched(solid), (std::vector<std::string>{"cart"}));
}

TEST_F(ContactTest, AHandlerMaySwitchTheOtherSideOff) {
    cart.GetComponent<Toucher>()->switchOtherOff = true;
    marker.transform.SetPosition(Vec3(0.1f, 0.0f, 0.0f));
    rt.Step();
    EXPECT_FALSE(marker.ActiveSelf());
    // The marker's components were switched off before its turn came.
    EXPECT_TRUE(Touched(marker).empty());
}
