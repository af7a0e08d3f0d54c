#pragma once

#include "platform/core/Math.h"

namespace railslide::platform {

// Euler angles in degrees, applied z first, then x, then y (all about the parent's axes).
// So (0, a, 0) turns +z toward +x for positive a: clockwise seen from above, as the playfield
// expects, and (p, 0, 0) tilts the forward axis downward for positive p.
Quat EulerToQuat(Vec3 degrees);
// The inverse of EulerToQuat, each angle in [0, 360).
Vec3 QuatToEuler(Quat rotation);
// The rotation that turns +z toward `forward` keeping +y as close to `up` as it can.
// A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
// Normalised linear blend of two rotations along the shorter arc, t clamped to [0, 1].
Quat Nlerp(Quat from, Quat to, float t);
// Wraps each angle into [0, 360).
Vec3 NormalizeAngles(Vec3 degrees);

}  // namespace railslide::platform
