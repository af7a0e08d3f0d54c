#pragma once

#include <vector>

#include "grid/Index2.h"
#include "platform/motion/Animator.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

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
