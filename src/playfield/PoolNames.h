#pragma once

namespace railslide::PoolNames {

// The playfield's pools, made by the Game scene and taken from by name.
inline constexpr const char* Cell = "Cell";
inline constexpr const char* Environment = "Environment";
inline constexpr const char* StaticCellEnvironment = "StaticCellEnvironment";
inline constexpr const char* GoldItem = "GoldItem";
inline constexpr const char* MineObject = "MineObject";
inline constexpr const char* RailsBehaviour = "RailsBehaviour";

}  // namespace railslide::PoolNames
