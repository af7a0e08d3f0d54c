#pragma once

#include <cstdint>
#include <span>

namespace railslide {

// Records of the daily and endless levels made at build time (see LevelMaker), written by
// scripts/ship-levels.sh: the days from ShippedDailyFirstDay on, and endless levels from 1 on.
std::int64_t ShippedDailyFirstDay();
std::span<const std::uint32_t> ShippedDaily();
std::span<const std::uint32_t> ShippedEndless();

}  // namespace railslide
