/*
 * Converts points between screen pixels and the world for a perspective view, and builds the
 * matching matrices for the renderer. Each camera adds itself to its runtime's list when
 * constructed and leaves it when destroyed, and the search for the main camera walks that list in
 * creation order.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"

namespace railslide::platform {

namespace {
constexpr float DegToRad = 0.017453292519943295f;
}

Camera::Camera() : runtime(Runtime::Current()) { runtime.cameras.push_back(this); }

Camera::~Camera() { std::erase(runtime.cameras, this); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Runtime::Current().cameras) {
        if (!c->IsActive()) continue;
        if (c->gameObject.CompareTag("MainCamera")) return c;
        // Only remembered, not returned, because a tagged camera later in the list still takes
        // precedence.
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    // At least 1, so a screen of zero height does not divide by zero.
    const float h = static_cast<float>(std::max(1, runtime.screen.height));
    return static_cast<float>(std::max(1, runtime.screen.width)) / h;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float w = static_cast<float>(std::max(1, runtime.screen.width));
    const float h = static_cast<float>(std::max(1, runtime.screen.height));
    // Half the height of the view at this depth. With 60 degrees and z = 10 it is about 5.77; on a
    // 540 by 960 screen half the width is then about 3.25, so pixel (540, 480) becomes local
    // (3.25, 0, 10).
    const float halfHeight = screen.z * std::tan(fieldOfView * 0.5f * DegToRad);
    const float halfWidth = halfHeight * Aspect();
    const Vec3 local((2.0f * screen.x / w - 1.0f) * halfWidth, (2.0f * screen.y / h - 1.0f) * halfHeight, screen.z);
    return transform.Position() + transform.Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float w = static_cast<float>(std::max(1, runtime.screen.width));
    const float h = static_cast<float>(std::max(1, runtime.screen.height));
    const Vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const float halfHeight = local.z * std::tan(fieldOfView * 0.5f * DegToRad);
    // A point in the camera's own plane has no projection, so it gets the screen centre instead of
    // a division by zero.
    if (std::fabs(halfHeight) < 1e-12f) return Vec3(w * 0.5f, h * 0.5f, local.z);
    const float halfWidth = halfHeight * Aspect();
    return Vec3((local.x / halfWidth + 1.0f) * 0.5f * w, (local.y / halfHeight + 1.0f) * 0.5f * h, local.z);
}

Mat4 Camera::ViewMatrix() const {
    // Built from position and rotation alone, so a scale on the object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * DegToRad, Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace railslide::platform
