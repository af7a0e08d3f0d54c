#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace railslide::platform {

// Lays out the active children of its element in cells, left to right and top to bottom, in
// sibling order. It owns their anchors, positions and sizes; their pivots and scales stay
// theirs. The interface lays grids out before every dispatch and draw list; Arrange() does it
// at once for code that reads a child's rectangle in between.
class GridLayoutGroup : public Component {
public:
    enum class Alignment { UpperLeft, UpperCenter };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    // Columns; 0 fits as many as the width allows.
    int constraintCount = 4;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;

    void Arrange();
    // With the element's own rectangle around its pivot already known.
    void ArrangeIn(const Rect& local);
    int Columns(float width, int activeChildren) const;
};

}  // namespace railslide::platform
