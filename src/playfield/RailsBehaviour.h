#pragma once

#include "grid/CellType.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace railslide {

// A rail object: four piece models of which at most one shows. The same object serves a road
// cell and the approach roads off the grid.
class RailsBehaviour : public platform::Component {
public:
    platform::Animator* animator = nullptr;
    // Set in the template.
    platform::GameObject* cross3Ref = nullptr;
    platform::GameObject* cross4Ref = nullptr;
    platform::GameObject* straightRef = nullptr;
    platform::GameObject* turnRef = nullptr;
    int appearingParameter = 0;
    int hideParameter = 0;
    Rails currentRailsType = Rails::None;

    RailsBehaviour& Init(Rails railsType, Vec3 rotation);
    // A null parent detaches the object to the scene root.
    RailsBehaviour& Init(Rails railsType, Vec3 rotation, platform::Transform* parrent);
    void DeactivateRailsGraphics();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init(Rails railsType, Vec3 rotation, platform::Transform* parrent, bool reinitParrent);
    void ActivateRailsGraphics(Rails railsType);
    void Hide();
};

}  // namespace railslide
