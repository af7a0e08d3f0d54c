/*
 * Places child rectangles in a grid by writing their anchors, sizes and positions. Arrange
 * supplies the element's own rectangle, ArrangeIn counts the children that take part, asks Columns
 * for the row length and then positions them.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace railslide::platform {

int GridLayoutGroup::Columns(float width, int activeChildren) const {
    int columns = constraintCount;
    if (columns <= 0) {
        // One spacing is added because n cells have only n - 1 gaps: width 430 with cells of 100
        // and spacing 10 gives 440 / 110 = 4.
        const float room = width - paddingLeft - paddingRight + spacing.x;
        const float step = cellSize.x + spacing.x;
        columns = step > 0.0f ? static_cast<int>(std::floor(room / step)) : 1;
    }
    // Never below 1, so ArrangeIn can divide by it, and never more than the children, so a short
    // single row is centred by its real width.
    return std::max(1, std::min(columns, std::max(1, activeChildren)));
}

void GridLayoutGroup::Arrange() {
    if (const auto* rect = GetComponent<RectTransform>()) ArrangeIn(rect->GetRect());
}

void GridLayoutGroup::ArrangeIn(const Rect& local) {
    int active = 0;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const GameObject& child = transform.GetChild(i).GetGameObject();
        if (child.ActiveSelf() && child.GetComponent<RectTransform>()) ++active;
    }
    if (active == 0) return;
    const int columns = Columns(local.width, active);
    float offset = 0.0f;
    if (childAlignment == Alignment::UpperCenter) {
        const float used = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
        offset = (local.width - paddingLeft - paddingRight - used) * 0.5f;
    }
    int index = 0;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        auto* rect = child.GetComponent<RectTransform>();
        // Must match the counting filter above; skipped children leave no empty cell.
        if (!child.ActiveSelf() || !rect) continue;
        const int column = index % columns;
        const int row = index / columns;
        ++index;
        rect->anchorMin = rect->anchorMax = Vec2(0.0f, 1.0f);
        rect->sizeDelta = cellSize;
        const float left = paddingLeft + offset + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Anchored to the top left with y pointing up, so rows go negative. A centred pivot in a
        // first 100x100 cell without padding lands at (50, -50).
        rect->anchoredPosition = Vec2(left + rect->pivot.x * cellSize.x, -top - (1.0f - rect->pivot.y) * cellSize.y);
    }
}

}  // namespace railslide::platform
