#include <gtest/gtest.h>

#include <cmath>

#include "platform/HeadlessRuntime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

using namespace railslide;
using namespace railslide::platform;

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    HeadlessRuntime rt;
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    GameObject& o = GameObject::Create("Main Camera");
    o.tag = "MainCamera";
    o.transform.SetPosition(Vec3(2.0f, 10.0f, -3.0f));
    o.transform.SetLocalEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
    Camera& camera = o.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);

    // The framing measurement: the width the screen spans at a depth equal to the height.
    const float h = 10.0f;
    const Vec3 p0 = camera.ScreenToWorldPoint(Vec3(0.0f, 0.0f, h));
    const Vec3 p1 = camera.ScreenToWorldPoint(Vec3(540.0f, 960.0f, h));
    const float expectedWidth = 2.0f * h * std::tan(30.0f * 0.017453292f) * 540.0f / 960.0f;
    EXPECT_NEAR(p1.x - p0.x, expectedWidth, 1e-4f);
    // The screen's top edge lies further from the camera along z than its bottom edge.
    EXPECT_GT(p1.z, p0.z);

    const Vec3 centre = camera.ScreenToWorldPoint(Vec3(270.0f, 480.0f, h));
    EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 10.0f - h * 0.8660254f, 1e-4f);
    const Vec3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(Vec3(100.0f, 700.0f, 7.5f)));
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 700.0f, 1e-2f);
    EXPECT_NEAR(back.z, 7.5f, 1e-4f);

    // The renderer's matrices agree with the conversion: the point lands on the same pixel.
    const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(centre, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-4f);
}
