/*
 * Plays a solved level's ending and hands over to the next level. The completion routine raises
 * the final animations, fades the colours, opens the interface and then has the cart drive the
 * road, split in two when it passes through the mines. NextLevel may cut in at any point, so it
 * stops that routine before it clears anything.
 */
#include <glm/geometric.hpp>

#include "player/PlayerController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ColorsController.h"
#include "playfield/ILevelFlow.h"
#include "playfield/ILevelInterface.h"
#include "playfield/LevelController.h"
#include "playfield/LevelEvents.h"

namespace railslide {

using namespace platform;

namespace {
// Cells stand one unit apart, so this tolerance absorbs float rounding without mixing up
// neighbours.
bool SamePoint(Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.00001f; }
}  // namespace

bool LevelController::IsOnMovePath(Index2 p) const {
    const Vec3 point = p.ToVector3XZ(0.0f);
    for (const Vec3& q : playerMovePath) {
        if (SamePoint(q, point)) return true;
    }
    return false;
}

// The waits add up: final animations at about 0.1 s, colour fade at 0.4 s, panel at 0.6 s, while
// the fade still runs, then stars and cart at 0.7 s.
Routine LevelController::LevelCompleteAnimation() {
    if (CellBehaviour* gap = CellAt(CellBehaviour::EmptyCellPosition())) gap->EnableRenderer();
    co_await Seconds(0.1f);

    LevelEvents::OnFinalAnimation.Raise();
    if (hasMines) UpdateMinesRotation(true);
    co_await Seconds(0.3f);

    ColorsController::HideAnimation(0.3f);
    co_await Seconds(0.2f);

    if (ILevelInterface* ui = levelInterface.Get()) ui->ShowLevelComplete();
    co_await Seconds(0.1f);

    if (ILevelInterface* ui = levelInterface.Get()) ui->EnableStars(3);
    const Vec3 exitPoint = level->finish.ToVector3XZ(0.0f);

    // A road that reaches the entrance without the tunnel is driven as it is: the cart only
    // dives where the road it drives goes underground.
    std::size_t entry = playerMovePath.size();
    if (hasMines && minesPassed) {
        for (std::size_t k = 0; k < playerMovePath.size(); ++k) {
            if (SamePoint(playerMovePath[k], firstMinePosition)) {
                entry = k;
                break;
            }
        }
    }
    if (entry == playerMovePath.size()) {
        playerMovePath.push_back(exitPoint);
        playerMovePath.insert(playerMovePath.end(), playerFinalPath.begin(), playerFinalPath.end());
        co_await PlayerController::MoveCoroutine(playerMovePath);
    } else {
        // The entry mine closes the first part: with it at index 2 of six points, 0 to 2 go before
        // and 3 to 5 after, followed by the exit and the final path.
        beforeMinePath.assign(playerMovePath.begin(), playerMovePath.begin() + static_cast<std::ptrdiff_t>(entry + 1));
        afterMinePath.assign(playerMovePath.begin() + static_cast<std::ptrdiff_t>(entry + 1), playerMovePath.end());
        afterMinePath.push_back(exitPoint);
        afterMinePath.insert(afterMinePath.end(), playerFinalPath.begin(), playerFinalPath.end());
        co_await PlayerController::MoveWithMinesCoroutine(beforeMinePath, afterMinePath);
    }

    LevelEvents::OnDisableEnvironment.Raise();
}

// Cells, gold bars and mines are not returned here. The game is told last, once the old board's
// ending is stopped; with no game behind the board, nothing follows.
void LevelController::NextLevel() {
    completeAnimation.Stop();
    PlayerController::StopSound();
    if (ILevelInterface* ui = levelInterface.Get()) ui->HideLevelComplete();
    for (ObjectPool* pool : {environment, staticEnvironment, railsPool}) {
        if (pool) pool->ReturnAll();
    }
    if (ILevelFlow* game = flow.Get()) game->LevelFinished();
}

void LevelController::HighlightNotPickedItems() {
    const Index2 size = Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            CellBehaviour* cell = CellAt(Index2(x, y));
            if (!cell || cell->extraProperty != ExtraProperty::Gold) continue;
            // Compares where the cell stands now with the road's points, so a bar on a tile the
            // road misses is highlighted.
            if (!IsOnMovePath(cell->IndexPosition())) cell->HighlightGoldItem();
        }
    }
}

}  // namespace railslide
