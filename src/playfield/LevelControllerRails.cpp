/*
 * Picks the rail piece and angle of a road cell from the neighbours that carry road. A load
 * redraws the whole board, a move just the cells around the change. Positions off the board count
 * as no road, so callers may pass them freely.
 */
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"

namespace railslide {

void LevelController::UpdatePathCellsGraphics() {
    const Index2 size = Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const CellBehaviour* cell = CellAt(Index2(x, y));
            if (cell && cell->Type() == CellType::Rails) UpdateGraphicsForCell(Index2(x, y));
        }
    }
}

bool LevelController::CarriesRoad(Index2 p) const {
    if (!IsInside(p)) return false;
    const CellBehaviour* cell = CellAt(p);
    return cell && cell->Type() == CellType::Rails;
}

void LevelController::UpdateGraphicsForCell(Index2 index) {
    if (!CarriesRoad(index)) return;
    const int x = index.x;
    const int y = index.y;
    // The approach roads join above the finish and below the start, so those sides count as
    // connected. A finish cell with rails only on its left has up and left set and gets a turn at
    // 270 degrees.
    const bool up = CarriesRoad(Index2(x, y + 1)) || index == level->finish;
    const bool right = CarriesRoad(Index2(x + 1, y));
    const bool down = CarriesRoad(Index2(x, y - 1)) || index == level->start;
    const bool left = CarriesRoad(Index2(x - 1, y));
    const int n = (up ? 1 : 0) + (right ? 1 : 0) + (down ? 1 : 0) + (left ? 1 : 0);

    // Stays in use for four connections and also for none, so a lone road cell shows the full
    // crossing.
    Rails piece = Rails::Cross4;
    float a = 0.0f;
    switch (n) {
        case 1:
            piece = Rails::Straight;
            a = up || down ? 0.0f : 90.0f;
            break;
        case 2:
            if (up && down) {
                piece = Rails::Straight;
            } else if (left && right) {
                piece = Rails::Straight;
                a = 90.0f;
            } else {
                piece = Rails::Turn;
                a = right && down ? 90.0f : left && down ? 180.0f : left && up ? 270.0f : 0.0f;
            }
            break;
        case 3:
            piece = Rails::Cross3;
            // The angle follows from the one side that is missing; at 0 that is the left.
            a = !up ? 90.0f : !right ? 180.0f : !down ? 270.0f : 0.0f;
            break;
        default:
            break;
    }
    CellAt(index)->UpdateRailsObject(piece, Vec3(0.0f, a, 0.0f));
}

}  // namespace railslide
