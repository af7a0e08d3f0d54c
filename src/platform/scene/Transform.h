#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace railslide::platform {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are
// derived on demand by walking up the parents (hierarchies here are a few levels deep), so
// there is no cache to go stale.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return gameObject; }

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value) { localPosition = value; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);

    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat value);
    Quat Rotation() const;
    void SetRotation(Quat world);

    // Degrees in [0, 360). Reading back what was just set gives the same angles (wrapped),
    // not a round trip through the quaternion.
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);

    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 value) { localScale = value; }
    // Scale relative to the world, ignoring the skew that rotated, unevenly scaled parents
    // would add.
    Vec3 LossyScale() const;

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Mat4 LocalToWorldMatrix() const;

    Transform* Parent() const { return parent; }
    // Keeps the world position, rotation and scale by default, adjusting the local values.
    // Parenting under itself or its own descendant is refused with a log line.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children[static_cast<std::size_t>(index)]; }
    // The first direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class SceneManager;

    void DetachFromParent();

    GameObject& gameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition{0.0f, 0.0f, 0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    // The angles last given to SetLocalEulerAngles, valid while localRotation is unchanged.
    Vec3 eulerHint{0.0f, 0.0f, 0.0f};
    bool eulerHintValid = true;
};

}  // namespace railslide::platform
