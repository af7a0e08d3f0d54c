#pragma once

#include <vector>

#include "grid/Index2.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/MeshRenderer.h"

namespace railslide {

// A marker along a road that the cart knocks away as it passes.
class PathHighlight : public platform::Component {
public:
    // Set on the object.
    std::vector<platform::MeshRenderer*> renderers;
    platform::Animator* animatorRef = nullptr;
    platform::MaterialPropertyBlock propertyBlock;
    int toLowerPositionProperty = 0;
    bool highlightState = false;

    Index2 IndexPosition() const {
        const Vec3 p = transform.Position();
        return Index2(p.x, p.z);
    }

    void Highlight(bool state);
    void PutDown();
    void Disable();

protected:
    void Awake() override;
};

}  // namespace railslide
