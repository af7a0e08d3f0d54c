/*
 * Turns each mine toward a neighbouring rails cell. The four neighbours are tried in a fixed order
 * until UpdateRotationForNeigbour accepts one and sets the angle. With forFinalPath set, the
 * neighbour must also pass IsOnMovePath.
 */
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"
#include "playfield/MineBehaviour.h"

namespace railslide {

void LevelController::UpdateMinesRotation(bool forFinalPath) {
    UpdateRotationForMine(MineBehaviour::mineOneRef.Get(), forFinalPath);
    UpdateRotationForMine(MineBehaviour::mineTwoRef.Get(), forFinalPath);
}

void LevelController::UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath) {
    // Loading refuses levels with a single mine, so an empty slot only means there is no mine.
    if (!mine) return;
    const Index2 p = mine->IndexPosition();
    // The first match wins: for a mine at (2, 2) with rails at (3, 2) and (2, 3), the first call
    // fails and the second sets 270 degrees. If none matches, the mine keeps its rotation.
    if (UpdateRotationForNeigbour(*mine, Index2(p.x, p.y - 1), Vec3(0.0f, 0.0f, 0.0f), forFinalPath)) return;
    if (UpdateRotationForNeigbour(*mine, Index2(p.x + 1, p.y), Vec3(0.0f, 270.0f, 0.0f), forFinalPath)) return;
    if (UpdateRotationForNeigbour(*mine, Index2(p.x - 1, p.y), Vec3(0.0f, 90.0f, 0.0f), forFinalPath)) return;
    UpdateRotationForNeigbour(*mine, Index2(p.x, p.y + 1), Vec3(0.0f, 180.0f, 0.0f), forFinalPath);
}

bool LevelController::UpdateRotationForNeigbour(MineBehaviour& mine, Index2 neighbourIndex, Vec3 rotation,
                                                bool forFinalPath) {
    if (!IsInside(neighbourIndex)) return false;
    const CellBehaviour* cell = CellAt(neighbourIndex);
    if (!cell || cell->Type() != CellType::Rails) return false;
    if (forFinalPath && !IsOnMovePath(neighbourIndex)) return false;
    mine.UpdateRotation(rotation);
    return true;
}

}  // namespace railslide
