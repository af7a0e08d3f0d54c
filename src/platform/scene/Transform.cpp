/*
 * Holds an object's pose relative to its parent and derives world values by recursing up the
 * parent links. World setters do the reverse: they bring the value into the parent's space and
 * store the local result, so the parent must already be in its final pose. SetParent relies on
 * this by capturing the world pose, relinking, then writing that pose back under the new parent.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/scene/GameObject.h"

namespace railslide::platform {

namespace {

// An axis scaled to zero has no inverse, so it yields 0 instead of an infinity that would spread
// through later positions.
float SafeDivide(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }

Vec3 SafeDivide(Vec3 a, Vec3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

}  // namespace

Vec3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

void Transform::SetLocalRotation(Quat value) {
    localRotation = value;
    // The remembered angles no longer describe this rotation, so LocalEulerAngles falls back to
    // converting the quaternion.
    eulerHintValid = false;
}

Quat Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world);
}

Vec3 Transform::LocalEulerAngles() const { return eulerHintValid ? eulerHint : QuatToEuler(localRotation); }

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation = EulerToQuat(degrees);
    eulerHint = NormalizeAngles(degrees);
    eulerHintValid = true;
}

Vec3 Transform::EulerAngles() const { return parent ? QuatToEuler(Rotation()) : LocalEulerAngles(); }

void Transform::SetEulerAngles(Vec3 degrees) {
    // At the root, world and local angles are the same, so this path keeps the hint; under a
    // parent the angles go through SetRotation, which drops it.
    if (!parent) {
        SetLocalEulerAngles(degrees);
        return;
    }
    SetRotation(EulerToQuat(degrees));
}

Vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

Vec3 Transform::Forward() const { return Rotation() * Vec3(0.0f, 0.0f, 1.0f); }
Vec3 Transform::Right() const { return Rotation() * Vec3(1.0f, 0.0f, 0.0f); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0.0f, 1.0f, 0.0f); }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 inParent = localPosition + localRotation * (localScale * local);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in the opposite order: offset, rotation, then scale. With no rotation,
    // an offset of (4, 5, 6) and scale (2, 0, 1) give (2, 0, 6).
    return SafeDivide(glm::inverse(localRotation) * (inParent - localPosition), localScale);
}


Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1.0f), localScale);
    return parent ? parent->LocalToWorldMatrix() * m : m;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this, so a transform counts as a child of itself; SetParent needs that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children) {
        if (child->gameObject.name == name) return child;
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    // Needs this to be in the parent's list, since erasing end() is undefined; SetParent keeps the
    // link and the list entry in step.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // A loop in the parent links would make walks such as Root and Position endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("SetParent refused: " + gameObject.name + " cannot go under itself or its own child");
        return;
    }
    if (gameObject.dying || (newParent && newParent->gameObject.dying)) {
        Log::Warning("SetParent refused: " + gameObject.name + " is being destroyed");
        return;
    }
    const Quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    // Read before relinking, because these walk the old parents.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasUnrotated = !parent || parent->Rotation() == identity;

    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        // Between unrotated parents the local rotation is already right; keeping it as it is
        // also keeps the angles it was set with.
        const bool isUnrotated = !parent || parent->Rotation() == identity;
        if (!(wasUnrotated && isUnrotated)) SetRotation(worldRotation);
        // World scale 3 under a parent of scale 2 becomes local 1.5.
        localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
    }
    if (parent) gameObject.EnterScene(parent->gameObject.GetScene());
    gameObject.RefreshHierarchy();
}

}  // namespace railslide::platform
