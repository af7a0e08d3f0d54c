#pragma once

#include "grid/Index2.h"
#include "platform/motion/TweenHandle.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

namespace platform {
class Canvas;
}

// Frames each level so that the whole grid fits the screen's width, gliding from the last
// framing. On a screen too short for that (a landscape window) it steps back until the grid
// also fits between the interface's top and bottom rows. A new screen size is measured again
// and the level reframed at once. It only ever moves the camera; its pitch and field of view
// belong to the scene.
class CameraController : public platform::Component {
public:
    static platform::InstanceSlot<CameraController> instance;
    // Height over the world width the screen spans at that depth, measured when created and
    // whenever the screen changes size.
    float heightToWidthRelation = 1.0f;

    float oneUnitMoveTime = 0.1f;
    platform::Camera* cameraRef = nullptr;

    // What the interface keeps for itself along the screen's edges, in the reference pixels
    // of `interfaceCanvas`; without a canvas the grid may use the whole screen.
    const platform::Canvas* interfaceCanvas = nullptr;
    float topClearance = 0.0f;
    float bottomClearance = 0.0f;
    float sideClearance = 0.0f;
    // More kept along the right edge than sideClearance alone (a panel beside the board): the
    // grid is framed in the rest.
    float rightClearance = 0.0f;

    static void Init(Vec3 levelCenter, Index2 levelSize, bool smothTransition);
    // Frames the level again at once, for clearances that changed with the screen's shape.
    void Reframe();

    // The framing Init would move to, for a level of this size around this centre.
    Vec3 TargetFor(Vec3 levelCenter, Index2 levelSize) const;
    // Where the top edge of the screen meets the ground (its world z) once the camera frames
    // a level of this size; far ahead when the view reaches up to the horizon.
    float TopEdgeGroundZ(Vec3 levelCenter, Index2 levelSize) const;
    // Where the bottom edge of the screen meets the ground, behind the camera's foot where the
    // view looks back under it.
    float BottomEdgeGroundZ(Vec3 levelCenter, Index2 levelSize) const;
    // Whether the whole grid shows inside the clear part of the screen from this position.
    bool GridFits(Vec3 position, Vec3 levelCenter, Index2 levelSize) const;
    const platform::TweenHandle& Glide() const { return glide; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Measure();

    platform::TweenHandle glide;
    int measuredWidth = 0;
    int measuredHeight = 0;
    bool framed = false;
    Vec3 framedCenter{0.0f};
    Index2 framedSize;
};

}  // namespace railslide
