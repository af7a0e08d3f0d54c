#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace railslide::content {

using platform::MeshData;
using platform::MeshVertex;

// Every model of the game, made in code. Units are world units (one cell is 1 x 1); models
// stand on y = 0 and face +z, except where a name says otherwise:
// - "Tile": a beveled ground tile 0.96 wide, its top at y = 0, so neighbours leave a gap.
// - "RailStraight", "RailTurn", "RailCross3", "RailCross4": rails and sleepers on the tile
//   top, reaching the cell edge exactly where the piece opens at rotation 0 (straight: up and
//   down, turn: up and right, three-way: up, right and down, four-way: all four; up is +z,
//   right is +x).
// - "Cart0" to "Cart3": one cart per skin, on the rails.
// - "Mine": its opening faces -z and its own base replaces the tile.
// - "RoadBedStraight", "RoadBedTurn": earth under the straight and turned rails of a road off
//   the grid, lower and narrower than a tile so that they disappear inside one.
// - "Slab": a unit box whose top is at y = 0 and which reaches down to y = -1.
// - "Bolts": four bolt heads on a tile top, for a fixed tile.
// Colours are per vertex; models tinted by a material ("Tile", "Slab", "PathMarker") are white.
// The gold bar's colours: the ingot on top, the two below it and the tray under the stack. The
// top stays apart from the cream tiles in lightness alone, for players who see little colour.
inline constexpr Color GoldBarTop{0.92f, 0.60f, 0.08f, 1.0f};
inline constexpr Color GoldBarBelow{0.84f, 0.50f, 0.06f, 1.0f};
inline constexpr Color GoldBarTray{0.30f, 0.19f, 0.08f, 1.0f};

class Meshes {
public:
    static std::span<const std::string_view> Names();
    static std::optional<MeshData> Build(std::string_view name);
};

}  // namespace railslide::content
