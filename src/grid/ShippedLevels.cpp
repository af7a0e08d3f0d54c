// Written by scripts/ship-levels.sh; do not edit.
#include "grid/ShippedLevels.h"

namespace railslide {

namespace {

constexpr std::int64_t FirstDay = 20819;  // 2027-01-01
constexpr std::uint32_t Daily[] = {
    0x00020f,
    0x000213,
    0x000315,
};
constexpr std::uint32_t Endless[] = {
    0x000404,
    0x001606,
    0x001006,
};

}  // namespace

std::int64_t ShippedDailyFirstDay() { return FirstDay; }
std::span<const std::uint32_t> ShippedDaily() { return Daily; }
std::span<const std::uint32_t> ShippedEndless() { return Endless; }

}  // namespace railslide
