/*
 * Puts a level on the board, either to be played or to stand still as a drawing. Both ways check
 * the level first, then forget the old board, store the level pointer and build cells, rails and
 * surroundings from the pools. Playing then opens touch and checks the road at once, while a
 * drawing leaves touch closed. If building fails, the level pointer is cleared, which makes the
 * methods that test it do nothing.
 */
#include <string>

#include "grid/Rulebook.h"
#include "platform/core/Log.h"
#include "player/PlayerController.h"
#include "playfield/CameraController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ColorsController.h"
#include "playfield/Columns.h"
#include "playfield/ILevelFlow.h"
#include "playfield/ILevelInterface.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

bool LevelController::IsPlayable(const Level& candidate) {
    const std::string why = Rulebook::Refusal(candidate);
    if (why.empty()) return true;
    Log::Error("Level cannot be played: " + why);
    return false;
}

bool LevelController::HasPools() const {
    return cellsPool && environment && staticEnvironment && railsPool && goldItemsPool && minesPool;
}

// The ending is stopped before its state is cleared. The mine flag and gold amount must start from
// nothing, because OnLevelLoaded reads them to choose the tutorial panels. The board version is
// raised rather than reset, so a new level does not repeat an old number.
void LevelController::ForgetBoard() {
    completeAnimation.Stop();
    levelCompleteStarted = false;
    swipeHistory.clear();
    redoHistory.clear();
    ++boardVersion;
    isTouchActive = false;
    hasMines = false;
    minesPassed = false;
    goldBarsAmount = 0;
    goldBarsPicked = 0;
}

void LevelController::Load(const Level& levelToLoad) {
    LevelController* c = instance.Get();
    if (!c) {
        Log::Error("No playfield to load a level into");
        return;
    }
    if (!c->HasPools()) {
        Log::Error("The playfield pools are missing");
        return;
    }
    // Checked before anything is forgotten, so a refused level leaves the current board in play.
    if (!IsPlayable(levelToLoad)) return;
    // A level replaced while its ending plays must not drive the cart over the new one.
    c->ForgetBoard();
    c->still = false;
    c->level = &levelToLoad;
    if (!c->LoadLevel()) {
        c->level = nullptr;
        return;
    }
    // Touch must open before the check: a level that starts out solved closes it again in
    // LevelComplete, and the other order would let swipes in during the ending.
    c->isTouchActive = true;
    if (ILevelInterface* ui = levelInterface.Get()) ui->LevelLoaded();
    c->CheckForLevelComplete();
}

bool LevelController::Show(const Level& draft) {
    LevelController* c = instance.Get();
    if (!c || !c->HasPools()) return false;
    // The rulebook's first checks are the shape and the codes; past them a level can be drawn.
    const Index2 size = draft.size;
    if (!Rulebook::IsSideInRange(size.x) || !Rulebook::IsSideInRange(size.y)) return false;
    // LoadLevel indexes both layouts without bounds checks, so each must match the size exactly: a
    // 4 by 5 draft needs 4 columns of 5 codes.
    const auto covers = [size](const std::vector<Level::IntArray>& layout, bool (*valid)(std::int64_t)) {
        if (static_cast<int>(layout.size()) != size.x) return false;
        for (const Level::IntArray& column : layout) {
            if (static_cast<int>(column.ints.size()) != size.y) return false;
            for (const std::int32_t code : column.ints) {
                if (!valid(code)) return false;
            }
        }
        return true;
    };
    if (!covers(draft.itemsShuffled, IsCellTypeCode) || !covers(draft.extraProps, IsExtraPropertyCode)) return false;
    c->ForgetBoard();
    c->level = &draft;
    // Read before the flag is set: the first drawing after play fades in, the next one does not.
    const bool fadeIn = !c->still;
    c->still = true;
    if (!c->LoadLevel(fadeIn)) {
        c->level = nullptr;
        return false;
    }
    return true;
}

bool LevelController::LoadLevel(bool fadeIn) {
    const Index2 size = level->size;
    playerMovePath.clear();
    // A drawing may have no gap at all; the last level's must not stand in for it.
    CellBehaviour::emptyCell = {};

    // Everything goes back before the pools are grown and taken from, so the last board's objects
    // can serve this one.
    cellsPool->ReturnAll();
    environment->ReturnAll();
    staticEnvironment->ReturnAll();
    railsPool->ReturnAll();
    goldItemsPool->ReturnAll(true);
    minesPool->ReturnAll();
    ReservePools();

    // Columns start empty and are filled in order of j, which puts the cell standing at x = i, z =
    // j in playgroud[i][j].
    ResetColumns<CellBehaviour*>(playgroud, spareColumns, size.x, 0, nullptr);
    for (int i = 0; i < size.x; ++i) {
        auto& column = playgroud[static_cast<std::size_t>(i)];
        for (int j = 0; j < size.y; ++j) {
            GameObject* object = cellsPool->Take(Vec3(static_cast<float>(i), 0.0f, static_cast<float>(j)));
            CellBehaviour* cell = object ? object->GetComponent<CellBehaviour>() : nullptr;
            if (!cell) {
                Log::Error("The Cell pool gave no cell object");
                return false;
            }
            cell->Init(static_cast<CellType>(level->itemsShuffled[static_cast<std::size_t>(i)].ints[static_cast<std::size_t>(j)]),
                       static_cast<ExtraProperty>(level->extraProps[static_cast<std::size_t>(i)].ints[static_cast<std::size_t>(j)]));
            column.push_back(cell);
        }
    }

    // Waits until all cells stand, since a cell's rails depend on its neighbours.
    UpdatePathCellsGraphics();
    SpawnEnvironment();
    if (fadeIn) {
        ColorsController::AppearingAnimation(0.2f, [this] {
            if (CellBehaviour* gap = CellAt(CellBehaviour::EmptyCellPosition())) gap->DisableRenderer();
        });
    } else if (CellBehaviour::emptyCell.Get()) {
        if (CellBehaviour* gap = CellAt(CellBehaviour::EmptyCellPosition())) gap->DisableRenderer();
    }
    OnLevelLoaded();
    return true;
}

void LevelController::OnLevelLoaded() {
    const Index2 size = level->size;
    // Cells sit on whole coordinates from 0, so a 5 by 4 level has its centre at (2, 0, 1.5).
    const Vec3 center(static_cast<float>(size.x) * 0.5f - 0.5f, 0.0f, static_cast<float>(size.y) * 0.5f - 0.5f);
    const ILevelFlow* game = flow.Get();
    // The last argument is false for level number 1 alone; with no game around the board the
    // number counts as 0 and it is true.
    CameraController::Init(center, size, (game ? game->PlayedLevelNumber() : 0) != 1);
    PlayerController::Initialize(playerStartPath);
    if (hasMines) {
        if (ILevelInterface* ui = levelInterface.Get()) ui->ShowMinesTutorialPanel();
    }
    if (goldBarsAmount >= 1) {
        if (ILevelInterface* ui = levelInterface.Get()) ui->ShowGoldTutorialPanel();
    }
}

}  // namespace railslide
