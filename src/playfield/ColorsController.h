#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"

namespace railslide {

// Owns the shared playfield materials and fades them: in from plain ground when a level has
// been built, back to it when the level is done.
class ColorsController : public platform::Component {
public:
    static platform::InstanceSlot<ColorsController> instance;

    // Set in the scene.
    Color groundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pathColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color bottomColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Fixed tiles inside the grid.
    Color fixedColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Material* groundMaterial = nullptr;
    platform::Material* pathCellMaterial = nullptr;
    platform::Material* staticCellMaterial = nullptr;
    platform::Material* invisibleCellMaterial = nullptr;
    platform::Material* fixedCellMaterial = nullptr;

    // One fade at a time: a new one ends the one running, so a level loaded while the last
    // one's fade-out still runs always ends in its own colours.
    static void AppearingAnimation(float time, std::function<void()> onComplete);
    static void HideAnimation(float time);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine AppearingAnimationCoroutine(float time, std::function<void()> onComplete);
    platform::Routine HideAnimationCoroutine(float time);
    // Every tile material from plain ground toward its own colour (`toOwn`) or back, by `f`.
    void Blend(bool toOwn, float f, float invisibleAlpha);

    platform::RoutineHandle fade;
};

}  // namespace railslide
