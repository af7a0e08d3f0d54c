/*
 * Tests whether the road is finished and, when it is, starts the ending. The cells are copied into
 * a plain grid, the road search runs over that copy, and its path, gold count and mine results are
 * kept in members. The check runs once a level has loaded and again whenever a slide ends.
 */
#include "playfield/CellBehaviour.h"
#include "playfield/Columns.h"
#include "playfield/ILevelFlow.h"
#include "playfield/ILevelInterface.h"
#include "playfield/LevelController.h"
#include "playfield/MineBehaviour.h"

namespace railslide {

using namespace platform;

void LevelController::CheckForLevelComplete() {
    if (IsLevelComplete()) LevelComplete();
}

// Touch closes and the flag rises before the interface and the game are told, so a listener
// already finds swipes, undo and redo refused.
void LevelController::LevelComplete() {
    isTouchActive = false;
    levelCompleteStarted = true;
    if (ILevelInterface* ui = levelInterface.Get()) ui->RoadCompleted();
    if (ILevelFlow* game = flow.Get()) game->LevelSolved();
    completeAnimation = StartRoutine(LevelCompleteAnimation());
}

void LevelController::FillBoard(RoadGrid& board) const {
    if (!level) return;
    const Index2 size = level->size;
    board.size = size;
    board.start = level->start;
    board.finish = level->finish;
    board.hasMines = hasMines;
    board.firstMine = MineBehaviour::FirstMineIndex();
    board.secondMine = MineBehaviour::SecondMineIndex();
    board.gap = CellBehaviour::EmptyCellPosition();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const CellBehaviour* cell = playgroud[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            board.types[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell->Type();
            board.extras[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell->extraProperty;
        }
    }
}

bool LevelController::IsLevelComplete() {
    if (!level) return false;
    const Index2 size = level->size;
    // Marks are wiped before the early return below, so none survive from the last check; a 5 by 6
    // level gets 7 by 8 of them.
    ResetColumns<std::int32_t>(pathMatrix, spareMarks, size.x + 2, size.y + 2, -1);

    // No rails on the finish cell means no road, so the search is spared; the path and gold count
    // then keep their earlier values.
    const CellBehaviour* exit = CellAt(level->finish);
    if (!exit || exit->Type() != CellType::Rails) return false;

    // The rule itself lives in RoadSearch, shared with the authoring tools; the playfield
    // only shows it the cells as they stand now.
    FillBoard(roadGrid);
    roadSearch.Run(roadGrid);

    goldBarsPicked = roadSearch.GoldPicked();
    minesPassed = roadSearch.MinesPassed();
    const Index2 entryMine = roadSearch.FirstMinePosition();
    firstMinePosition = entryMine.ToVector3XZ(0.0f);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (roadSearch.Visited(Index2(x, y))) pathMatrix[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 0;
        }
    }
    playerMovePath.clear();
    for (const Index2& p : roadSearch.Path()) playerMovePath.push_back(p.ToVector3XZ(0.0f));

    if (!roadSearch.Connected()) return false;
    // A joined road with 1 of 2 bars is not complete: the missed bar is highlighted and play goes
    // on.
    if (goldBarsPicked == goldBarsAmount) return true;
    HighlightNotPickedItems();
    return false;
}

}  // namespace railslide
