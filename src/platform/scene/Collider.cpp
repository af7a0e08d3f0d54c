/*
 * Registers each collider with its runtime's contacts for exactly as long as it lives.
 */
#include "platform/scene/Collider.h"

#include "platform/Runtime.h"

namespace railslide::platform {

// Members initialise in declaration order, so the shape and the runtime are set before
// registration yields the id.
Collider::Collider(float radius, bool isTrigger)
    : shape(Shape::Sphere), radius(radius), isTrigger(isTrigger), runtime(Runtime::Current()), id(runtime.contacts.Register(*this)) {}

Collider::Collider(Vec3 halfExtents, bool isTrigger)
    : shape(Shape::Box), halfExtents(halfExtents), isTrigger(isTrigger), runtime(Runtime::Current()), id(runtime.contacts.Register(*this)) {}

Collider::~Collider() { runtime.contacts.Unregister(*this); }

}  // namespace railslide::platform
