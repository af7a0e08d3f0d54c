#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide {

namespace platform {
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
}  // namespace platform

// Lets the player drag the level grid up and down inside its viewport when there are more
// rows than fit. A drag that goes past a small slop is a scroll, not a tap: the grid's group
// stops being interactable until the pointer is up, so the button under the finger does not
// open its level on release.
class LevelsScroll : public platform::Component {
public:
    platform::RectTransform* levelsViewport = nullptr;
    platform::RectTransform* levelsContainer = nullptr;
    platform::GridLayoutGroup* levelsContainerGrid = nullptr;
    // On levelsContainer.
    platform::CanvasGroup* levelsContainerGroup = nullptr;
    // Reference pixels the pointer may wander before a press becomes a drag.
    float dragSlop = 24.0f;
    // Reference pixels one notch of the wheel moves the grid: half a row.
    float wheelStep = 120.0f;

    float Offset() const { return offset; }
    float MaxOffset() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool PointerState(bool& down, bool& held, Vec2& position) const;
    void Apply();

    bool tracking = false;
    bool dragging = false;
    float startY = 0.0f;
    float startOffset = 0.0f;
    float offset = 0.0f;
};

}  // namespace railslide
