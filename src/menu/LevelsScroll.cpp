/*
 * Turns pointer and wheel input into a vertical offset for the level grid. A press inside the
 * viewport starts tracking, and becomes a drag once it has moved past the slop. MaxOffset is
 * worked out afresh from the active children at each use, so the limit follows a grid that has
 * been rebuilt.
 */
#include "menu/LevelsScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace railslide {

using namespace platform;

void LevelsScroll::OnEnable() {
    // A press cut off when the page was hidden would otherwise leave the group dead to taps.
    tracking = false;
    dragging = false;
    if (levelsContainerGroup) levelsContainerGroup->interactable = true;
    Apply();
}

float LevelsScroll::MaxOffset() const {
    if (!levelsViewport || !levelsContainer || !levelsContainerGrid) return 0.0f;
    int children = 0;
    for (int i = 0; i < levelsContainer->transform.ChildCount(); ++i) {
        if (levelsContainer->transform.GetChild(i).GetGameObject().ActiveSelf()) ++children;
    }
    const int columns = std::max(1, levelsContainerGrid->constraintCount);
    // Rounds up so a part-filled row counts: 10 buttons in 4 columns give (10 + 3) / 4 = 3 rows.
    const int rows = (children + columns - 1) / columns;
    if (rows == 0) return 0.0f;
    const float height = levelsContainerGrid->paddingTop + static_cast<float>(rows) * levelsContainerGrid->cellSize.y +
                         static_cast<float>(rows - 1) * levelsContainerGrid->spacing.y;
    return std::max(0.0f, height - levelsViewport->GetRect().height);
}

bool LevelsScroll::PointerState(bool& down, bool& held, Vec2& position) const {
    if (Input::TouchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        down = touch.phase == TouchPhase::Began;
        held = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        position = touch.position;
        return true;
    }
    down = Input::GetMouseButtonDown(0);
    held = Input::GetMouseButton(0);
    position = Input::MousePosition();
    return down || held || tracking;
}

void LevelsScroll::Update() {
    if (!levelsViewport || !levelsContainer) return;
    bool down = false, held = false;
    Vec2 position;
    PointerState(down, held, position);

    // Turned away from the player, the wheel brings the first levels back into view.
    const float turn = Input::ScrollDelta().y;
    // A drag sets the offset from where it started, so a wheel step taken during one would be
    // lost.
    if (turn != 0.0f && !dragging) {
        offset = std::clamp(offset - turn * wheelStep, 0.0f, MaxOffset());
        Apply();
    }

    if (down && levelsViewport->ScreenRect().Contains(position)) {
        tracking = true;
        dragging = false;
        startY = position.y;
        startOffset = offset;
    }
    if (tracking && held) {
        float canvasScale = 1.0f;
        levelsViewport->Resolve(canvasScale);
        // Converts screen pixels to reference pixels: 60 at a scale of 2 is 30, which passes the
        // default slop of 24. The floor avoids dividing by zero.
        const float moved = (position.y - startY) / std::max(canvasScale, 0.0001f);
        if (!dragging && std::abs(moved) > dragSlop) {
            dragging = true;
            if (levelsContainerGroup) levelsContainerGroup->interactable = false;
        }
        if (dragging) {
            // Measured from the press and not frame by frame, so a pointer that overshoots an end
            // and returns finds the grid where it was.
            offset = std::clamp(startOffset + moved, 0.0f, MaxOffset());
            Apply();
        }
    }
    if (tracking && !held) {
        // The interface has already settled this release earlier in the frame.
        tracking = false;
        dragging = false;
        if (levelsContainerGroup) levelsContainerGroup->interactable = true;
    }
}

void LevelsScroll::Apply() {
    if (!levelsContainer) return;
    offset = std::clamp(offset, 0.0f, MaxOffset());
    levelsContainer->anchoredPosition.y = offset;
}

}  // namespace railslide
