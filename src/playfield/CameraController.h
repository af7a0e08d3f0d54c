#pragma once

#include "grid/Index2.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/TweenHandle.h"

namespace railslide {

// Frames each level so that the whole grid fits the screen's width, gliding from the last
// framing. It only ever moves the camera; its pitch and field of view belong to the scene.
class CameraController : public platform::Component {
public:
    static platform::InstanceSlot<CameraController> instance;
    // Height over the world width the screen spans at that depth, measured once.
    static float heightToWidthRelation;

    float oneUnitMoveTime = 0.1f;
    platform::Camera* cameraRef = nullptr;

    static void Init(Vec3 levelCenter, Index2 levelSize, bool smothTransition);

    // The framing Init would move to, for a level of this size around this centre.
    Vec3 TargetFor(Vec3 levelCenter, Index2 levelSize) const;
    // Where the top edge of the screen meets the ground (its world z) once the camera frames
    // a level of this size; far ahead when the view reaches up to the horizon.
    float TopEdgeGroundZ(Vec3 levelCenter, Index2 levelSize) const;
    const platform::TweenHandle& Glide() const { return glide; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::TweenHandle glide;
};

}  // namespace railslide
