#include "platform/core/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace railslide::platform {

namespace {

constexpr float DegToRad = 0.017453292519943295f;
constexpr float RadToDeg = 57.29577951308232f;

float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

}  // namespace

Vec3 NormalizeAngles(Vec3 degrees) { return {Wrap(degrees.x), Wrap(degrees.y), Wrap(degrees.z)}; }

Quat EulerToQuat(Vec3 degrees) {
    const Quat qx = glm::angleAxis(degrees.x * DegToRad, Vec3(1.0f, 0.0f, 0.0f));
    const Quat qy = glm::angleAxis(degrees.y * DegToRad, Vec3(0.0f, 1.0f, 0.0f));
    const Quat qz = glm::angleAxis(degrees.z * DegToRad, Vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat rotation) {
    // With M = Ry * Rx * Rz: M[1][2] = -sin x, M[0][2] = sin y cos x, M[2][2] = cos y cos x,
    // M[1][0] = sin z cos x, M[1][1] = cos z cos x (row, column). glm stores columns first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int col) { return m[col][row]; };
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999995f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: only y + z (or y - z) is defined; give it all to y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return NormalizeAngles(Vec3(x, y, z) * RadToDeg);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (length <= 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) <= 1e-6f) {
        // Forward parallel to up: any right-angle axis serves.
        right = glm::cross(std::fabs(f.x) < 0.9f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f), f);
    }
    right = glm::normalize(right);
    const Vec3 u = glm::cross(f, right);
    glm::mat3 m(1.0f);
    m[0] = right;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat Nlerp(Quat from, Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    const Quat blended = from * (1.0f - t) + to * t;
    const float length = glm::length(blended);
    if (length <= 1e-12f) return to;
    return blended / length;
}

}  // namespace railslide::platform
