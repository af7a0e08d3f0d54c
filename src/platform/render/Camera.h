#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

class Runtime;

// A perspective camera looking along its object's forward (+z), with +x to the right of the
// screen and +y up. Screen points are pixels from the bottom-left corner of the current
// runtime's screen; their z is the distance along the view direction.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first active camera tagged "MainCamera", else the first active camera, or null.
    static Camera* Main();

    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    float Aspect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // For the renderer: world to view space (x right, y up, z forward) and view to clip space,
    // the same mapping the two conversions above use.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

private:
    Runtime& runtime;
};

}  // namespace railslide::platform
