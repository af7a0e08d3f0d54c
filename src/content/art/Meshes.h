#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/MeshData.h"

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
// Colours are per vertex; models tinted by a material ("Tile", "Slab", "PathMarker") are white.
class Meshes {
public:
    static std::span<const std::string_view> Names();
    static std::optional<MeshData> Build(std::string_view name);
};

}  // namespace railslide::content
