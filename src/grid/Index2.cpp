/*
 * Turns a world position into the grid cell under it and formats a cell as text for messages.
 */
#include "grid/Index2.h"

#include <cmath>

namespace railslide {

namespace {

std::int32_t RoundHalfToEven(float v) {
    const float below = std::floor(v);
    const float fraction = v - below;
    // fmod keeps the sign, so -3 gives -1; comparing with zero catches it, and -2.5 rounds to -2.
    const bool belowIsOdd = std::fmod(below, 2.0f) != 0.0f;
    if (fraction > 0.5f || (fraction == 0.5f && belowIsOdd)) return Index2::Truncate(below + 1.0f);
    return Index2::Truncate(below);
}

}  // namespace

Index2 Index2::FromWorld(const Vec3& position) {
    Index2 cell;
    cell.x = RoundHalfToEven(position.x);
    cell.y = RoundHalfToEven(position.z);
    return cell;
}

std::string Index2::ToString() const {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

}  // namespace railslide
