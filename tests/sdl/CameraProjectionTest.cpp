/*
 * Projects the same world points in three ways, through the window runtime's matrices, the
 * renderer's own matrix functions and the camera's world-to-screen conversion, and requires the
 * same pixel from all three. The pixel and its depth are then turned back into the world point.
 * Each pose gets a fresh headless runtime with its own screen size and a single camera.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "platform/HeadlessRuntime.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowRuntime.h"

using namespace railslide;
using namespace railslide::platform;
using railslide::platform::gl::Renderer;
using railslide::platform::sdl::WindowRuntime;

namespace {

// Pixels from the bottom left, as the drawn picture has them.
Vec2 Project(const glm::mat4& viewProjection, Vec3 world, Vec2 screen) {
    // Dividing by w gives -1 to 1 across the picture, and halving and adding 0.5 turns that into 0
    // to 1: an x of 0.5 on a width of 1080 becomes 0.75 * 1080 = 810. A point behind the camera
    // would land mirrored, so the test insists on a positive depth first.
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    return (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
}

}  // namespace

// What the picture shows at a pixel must be what the game's screen-to-world conversion finds
// there, or swipes and taps land beside the tiles they were aimed at.
TEST(CameraProjection, DrawnPictureAndCameraConversionsAgree) {
    struct Pose {
        Vec3 position;
        Vec3 euler;
        float fov;
        glm::ivec2 screen;
    };
    // Portrait and landscape with pitch, yaw and roll mixed, so that a wrong sign or rotation
    // order shows. A yaw of 350 degrees is a turn of -10.
    const Pose poses[] = {
        {{1.5f, 9.0f, -3.2f}, {60.0f, 0.0f, 0.0f}, 60.0f, {1080, 1920}},
        {{-2.0f, 6.0f, 1.0f}, {55.0f, 30.0f, 0.0f}, 45.0f, {540, 960}},
        {{0.0f, 4.0f, -8.0f}, {20.0f, 350.0f, 10.0f}, 70.0f, {1920, 1080}},
    };
    const Vec3 points[] = {{0, 0, 0}, {3, 0, 4}, {-1, 0.5f, 2}, {1.5f, -0.5f, 6}};
    for (const Pose& pose : poses) {
        HeadlessRuntime rt;
        rt.screen.width = pose.screen.x;
        rt.screen.height = pose.screen.y;
        GameObject& o = GameObject::Create("Main Camera");
        o.transform.SetPosition(pose.position);
        o.transform.SetLocalEulerAngles(pose.euler);
        Camera& camera = o.AddComponent<Camera>();
        camera.fieldOfView = pose.fov;

        const Vec2 size(pose.screen);
        const glm::mat4 drawn = WindowRuntime::ProjectionMatrix(camera) * WindowRuntime::ViewMatrix(camera);
        // The renderer's own camera conventions, from the same pose.
        const glm::mat4 renderer =
            Renderer::ProjectionMatrix(pose.fov, size.x / size.y, camera.nearClipPlane, camera.farClipPlane) *
            Renderer::ViewMatrix(pose.position, pose.euler);
        for (const Vec3& p : points) {
            SCOPED_TRACE(testing::Message() << "camera at " << pose.position.x << "," << pose.position.y << ","
                                            << pose.position.z << " point " << p.x << "," << p.y << "," << p.z);
            const Vec3 expected = camera.WorldToScreenPoint(p);
            ASSERT_GT(expected.z, 0.0f);
            const Vec2 a = Project(drawn, p, size);
            const Vec2 b = Project(renderer, p, size);
            EXPECT_NEAR(a.x, expected.x, 0.05f);
            EXPECT_NEAR(a.y, expected.y, 0.05f);
            EXPECT_NEAR(b.x, expected.x, 0.05f);
            EXPECT_NEAR(b.y, expected.y, 0.05f);
            // The depth has to go back in with the pixel, since a pixel alone fits every point
            // along its ray.
            const Vec3 back = camera.ScreenToWorldPoint(Vec3(a, expected.z));
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        }
    }
}
