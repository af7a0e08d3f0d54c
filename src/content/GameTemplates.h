#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Template.h"

namespace railslide::content {

// The shared playfield materials: the colours controller fades them and every cell renderer
// uses them, so one colour change shows on every tile.
struct PlayfieldMaterials {
    platform::Material* ground = nullptr;
    platform::Material* pathCell = nullptr;
    platform::Material* staticCell = nullptr;
    platform::Material* invisibleCell = nullptr;
    // Fixed tiles inside the grid, and the floor of the well under the gap.
    platform::Material* fixedCell = nullptr;
    platform::Material* gapWell = nullptr;
    // White: models coloured per vertex show as they are.
    platform::Material* painted = nullptr;
    platform::Material* pathMarker = nullptr;

    // From the current runtime's material library.
    static PlayfieldMaterials Get();
};

// Seconds of one tile slide.
inline constexpr float SlideSeconds = 0.16f;

// The scene templates of the game scene. Each names its pool or its role.
class GameTemplates {
public:
    static platform::Template Cell(const PlayfieldMaterials& materials);
    // A standalone rail object, with the road bed that carries it off the grid.
    static platform::Template Rails(const PlayfieldMaterials& materials);
    static platform::Template GoldItem(const PlayfieldMaterials& materials);
    static platform::Template Mine(const PlayfieldMaterials& materials);
    // Decoration on the open ground around the grid.
    static platform::Template Environment(const PlayfieldMaterials& materials);
    // Decoration standing on a fixed tile; around the grid it brings a block of its own.
    static platform::Template StaticCellEnvironment(const PlayfieldMaterials& materials);
    static platform::Template PathMarker(const PlayfieldMaterials& materials);
    static platform::Template Cart();
    static platform::Template CartSkin(const char* mesh);
};

}  // namespace railslide::content
