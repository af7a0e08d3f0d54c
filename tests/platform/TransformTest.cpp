/*
 * Pins down the rotation convention and the parent-child arithmetic of transforms with
 * hand-computed poses. The Rotation test calls the conversion functions directly, while the
 * Transform tests build objects inside a HeadlessRuntime, which each declares before creating
 * anything. Results that pass through trigonometry are compared with a tolerance, and wrapped
 * angles and tree links exactly.
 */
#include <gtest/gtest.h>

#include "platform/HeadlessRuntime.h"
#include "platform/core/Rotation.h"
#include "platform/scene/GameObject.h"

using namespace railslide;
using namespace railslide::platform;

namespace {

// Compares each component on its own, so a failure names the axis. Angles recovered from a
// quaternion are checked with a wider 1e-3, because they are in degrees and have been through a
// round trip.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Rotation, EulerConventionMatchesThePlayfield) {
    // (0, 90, 0) turns the grid's up (+z) toward its right (+x): clockwise from above.
    ExpectNear(EulerToQuat(Vec3(0.0f, 90.0f, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 0.0f));
    // A positive pitch tilts the view down.
    ExpectNear(EulerToQuat(Vec3(60.0f, 0.0f, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, -0.8660254f, 0.5f));
    // The pitches, 60 and 300 (the same as -60), stay clear of straight up and down, where yaw and
    // roll can no longer be told apart.
    for (Vec3 e : {Vec3(10.0f, 20.0f, 30.0f), Vec3(60.0f, 0.0f, 0.0f), Vec3(0.0f, 270.0f, 0.0f), Vec3(300.0f, 45.0f, 359.0f)}) {
        ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-3f);
    }
    ExpectNear(LookRotation(Vec3(1.0f, 0.0f, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(QuatToEuler(LookRotation(Vec3(-1.0f, 0.0f, 0.0f))), Vec3(0.0f, 270.0f, 0.0f), 1e-3f);
}

// Angles are wrapped into one turn by whole turns: -90 + 360 = 270 and 450 - 360 = 90.
TEST(Transform, EulerAnglesReadBackAsSetWrapped) {
    HeadlessRuntime rt;
    GameObject& o = GameObject::Create("decoration");
    o.transform.SetLocalEulerAngles(Vec3(0.0f, -90.0f, 0.0f));
    EXPECT_EQ(o.transform.LocalEulerAngles(), Vec3(0.0f, 270.0f, 0.0f));
    EXPECT_EQ(o.transform.EulerAngles(), Vec3(0.0f, 270.0f, 0.0f));
    o.transform.SetLocalEulerAngles(Vec3(0.0f, 450.0f, 0.0f));
    EXPECT_EQ(o.transform.LocalEulerAngles(), Vec3(0.0f, 90.0f, 0.0f));
    ExpectNear(o.transform.Forward(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    HeadlessRuntime rt;
    GameObject& cart = GameObject::Create("cart");
    cart.transform.SetPosition(Vec3(2.0f, 0.0f, 3.0f));
    cart.transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    cart.transform.SetLocalScale(Vec3(2.0f));
    GameObject& bar = GameObject::Create("bar");
    bar.transform.SetPosition(Vec3(3.0f, 0.5f, 3.0f));
    bar.transform.SetLocalEulerAngles(Vec3(0.0f, 45.0f, 0.0f));

    // The bar sits (1, 0.5, 0) from the cart. Undoing the quarter turn gives (0, 0.5, 1), and
    // dividing by the cart's scale of 2 gives the local (0, 0.25, 0.5) checked below.
    bar.transform.SetParent(&cart.transform);
    ExpectNear(bar.transform.Position(), Vec3(3.0f, 0.5f, 3.0f));
    ExpectNear(bar.transform.EulerAngles(), Vec3(0.0f, 45.0f, 0.0f), 1e-3f);
    ExpectNear(bar.transform.LossyScale(), Vec3(1.0f));
    ExpectNear(bar.transform.LocalPosition(), Vec3(0.0f, 0.25f, 0.5f));

    // The bar rides with the cart.
    cart.transform.SetPosition(Vec3(5.0f, 0.0f, 3.0f));
    ExpectNear(bar.transform.Position(), Vec3(6.0f, 0.5f, 3.0f));
    // The local point is scaled to 2 along z, turned to +x and moved by 5, which gives x = 7.
    ExpectNear(cart.transform.TransformPoint(Vec3(0.0f, 0.0f, 1.0f)), Vec3(7.0f, 0.0f, 3.0f));
    ExpectNear(cart.transform.InverseTransformPoint(Vec3(7.0f, 0.0f, 3.0f)), Vec3(0.0f, 0.0f, 1.0f));

    // Passing false keeps the local numbers instead of the world pose, so the old local position
    // becomes the world position.
    bar.transform.SetParent(nullptr, false);
    ExpectNear(bar.transform.Position(), Vec3(0.0f, 0.25f, 0.5f));
    EXPECT_EQ(cart.transform.ChildCount(), 0);
}

TEST(Transform, ReparentingFollowsActivationAndRefusesCycles) {
    HeadlessRuntime rt;
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.transform.SetParent(&off.transform);
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.transform.SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());

    GameObject& grandchild = GameObject::Create("grandchild", &child.transform);
    // The new parent is the child's own descendant. The call must leave the tree as it was, or the
    // two would hang from each other with no root.
    child.transform.SetParent(&grandchild.transform);
    EXPECT_EQ(child.transform.Parent(), nullptr);
    EXPECT_EQ(child.transform.Find("grandchild"), &grandchild.transform);
}
