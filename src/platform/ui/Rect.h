#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace railslide::platform {

// An axis-aligned rectangle: (x, y) is its lower-left corner, y grows upward, as on the screen.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    // Edges count as inside, so a tap on the seam between two buttons reaches the upper one.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    // The rectangle spanned by two corners in any order.
    static Rect FromCorners(Vec2 a, Vec2 b) {
        const Vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
        const Vec2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace railslide::platform
