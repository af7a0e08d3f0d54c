#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Math.h"

namespace railslide {

// A cell of the grid: x is the column (to the right), y the row (upward, row 0 next to the
// entrance). Cell (x, y) stands at world (x, 0, y).
struct Index2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Index2() = default;
    constexpr Index2(int x, int y) : x(x), y(y) {}
    // Truncates toward zero. NaN gives 0 and values beyond the 32-bit range saturate, so a
    // stray float never turns into an arbitrary cell.
    constexpr Index2(float x, float y) : x(Truncate(x)), y(Truncate(y)) {}

    static const Index2 zero;
    static const Index2 one;
    static const Index2 left;
    static const Index2 right;
    static const Index2 up;
    static const Index2 down;

    // The cell under a world position: world x and z each rounded to the nearest integer, an
    // exact half to the even one.
    static Index2 FromWorld(const Vec3& position);

    // Only another Index2 with the same components is equal; anything else never is.
    template <typename T>
    constexpr bool Equals(const T& other) const {
        if constexpr (std::is_same_v<T, Index2>) return *this == other;
        else return false;
    }

    constexpr std::int32_t GetHashCode() const {
        return Wrap(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(-1521134295) +
                    static_cast<std::uint32_t>(y) + 1809320515u);
    }

    std::string ToString() const;

    Vec3 ToVector3XZ(float yValue) const {
        return Vec3(static_cast<float>(x), yValue, static_cast<float>(y));
    }

    // Component arithmetic wraps like the 32-bit integers of the level data.
    friend constexpr Index2 operator+(Index2 a, Index2 b) {
        return {Wrap(static_cast<std::uint32_t>(a.x) + static_cast<std::uint32_t>(b.x)),
                Wrap(static_cast<std::uint32_t>(a.y) + static_cast<std::uint32_t>(b.y))};
    }
    friend constexpr Index2 operator-(Index2 a, Index2 b) {
        return {Wrap(static_cast<std::uint32_t>(a.x) - static_cast<std::uint32_t>(b.x)),
                Wrap(static_cast<std::uint32_t>(a.y) - static_cast<std::uint32_t>(b.y))};
    }
    friend constexpr Index2 operator*(Index2 a, int k) {
        const auto m = static_cast<std::uint32_t>(k);
        return {Wrap(static_cast<std::uint32_t>(a.x) * m), Wrap(static_cast<std::uint32_t>(a.y) * m)};
    }
    friend constexpr Index2 operator*(Index2 a, float k) {
        return Index2(static_cast<float>(a.x) * k, static_cast<float>(a.y) * k);
    }
    friend constexpr bool operator==(Index2 a, Index2 b) = default;

    static constexpr std::int32_t Truncate(float v) {
        if (!(v == v)) return 0;
        if (v >= 2147483648.0f) return INT32_MAX;
        if (v <= -2147483648.0f) return INT32_MIN;
        return static_cast<std::int32_t>(v);
    }

private:
    static constexpr std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
};

inline constexpr Index2 Index2::zero{0, 0};
inline constexpr Index2 Index2::one{1, 1};
inline constexpr Index2 Index2::left{-1, 0};
inline constexpr Index2 Index2::right{1, 0};
inline constexpr Index2 Index2::up{0, 1};
inline constexpr Index2 Index2::down{0, -1};

}  // namespace railslide

template <>
struct std::hash<railslide::Index2> {
    std::size_t operator()(railslide::Index2 i) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(i.GetHashCode()));
    }
};
