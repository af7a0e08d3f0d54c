#pragma once

#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/motion/Animator.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/motion/TweenHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

// The cart. It knows nothing of the grid: it drives whatever list of world points it is
// handed, at a constant speed, turning smoothly toward where it is going.
class PlayerController : public platform::Component {
public:
    static platform::InstanceSlot<PlayerController> instance;

    // Set on the scene object; world units per second, positive.
    float movementSpeed = 1.0f;
    platform::Transform* graphicsHolderTransform = nullptr;
    platform::Animator* animator = nullptr;
    platform::Transform* transformRef = nullptr;
    bool lookingForward = false;
    bool pauseLookingForward = false;
    int enterMineParameter = 0;
    int exitMineParameter = 0;
    platform::AudioHandle audioCase = 0;
    platform::TweenHandle movementCase;

    // Puts the cart at the first point and drives the path. A walk still going on from the
    // level before is ended first, so the entrance drive always starts clean.
    static void Initialize(std::vector<Vec3>& startMovementPath);
    // The caller awaits these; stopping the caller ends the walk, its tween and its sound.
    static platform::Routine MoveCoroutine(std::vector<Vec3>& positions);
    static platform::Routine MoveWithMinesCoroutine(std::vector<Vec3>& beforeMinePath, std::vector<Vec3>& afterMinePath);
    static void StopSound();

    // Where the cart carries what it picks up: with its model, so a load dives into the
    // tunnel and comes up again with the cart.
    platform::Transform& CargoHold() const { return graphicsHolderTransform ? *graphicsHolderTransform : transform; }

    platform::Routine MovementCoroutine(std::vector<Vec3>& positions);
    platform::Routine MovementWithMinesCoroutine(std::vector<Vec3>& beforeMinePath, std::vector<Vec3>& afterMinePath);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::GameObject& other) override;

private:
    // Ends the walk in progress however it ends: at its last point, or stopped from outside.
    class WalkScope;

    platform::Routine LookForwardCoroutine();
    platform::Routine WalkSegments(std::vector<Vec3>& positions, bool enterMineAtLast);
    void BeginWalk();
    void EndWalk();
    void InitSkin();

    platform::RoutineHandle lookForward;
    platform::RoutineHandle entranceWalk;
};

}  // namespace railslide
