#include "grid/Rulebook.h"
#include "platform/audio/AudioService.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"
#include "playfield/Swipe.h"

namespace railslide {

using namespace platform;

void LevelController::Update() {
    if (!isTouchActive || !swipeControls || !acceptsSwipes) return;
    if (swipeControls->SwipeRight()) {
        OnSwipe(Index2::right);
    } else if (swipeControls->SwipeLeft()) {
        OnSwipe(Index2::left);
    } else if (swipeControls->SwipeTop()) {
        OnSwipe(Index2::up);
    } else if (swipeControls->SwipeBottom()) {
        OnSwipe(Index2::down);
    }
}

void LevelController::OnSwipe(Index2 direction) {
    if (IsMoveAlowed(direction) && isTouchActive) {
        isTouchActive = false;
        redoHistory.clear();
        swipeHistory.push_back(direction);
        Move(direction);
    }
}

bool LevelController::PlaySwipe(Index2 direction) {
    if (!level || !isTouchActive || levelCompleteStarted || !IsMoveAlowed(direction)) return false;
    OnSwipe(direction);
    return true;
}

bool LevelController::Undo() {
    if (!level || !isTouchActive || levelCompleteStarted || swipeHistory.empty()) return false;
    // The tile the last swipe moved sits next to the gap, on the far side from where it came:
    // the opposite swipe slides it back.
    const Index2 back = swipeHistory.back() * -1;
    if (!IsMoveAlowed(back)) return false;
    redoHistory.push_back(swipeHistory.back());
    swipeHistory.pop_back();
    isTouchActive = false;
    Move(back);
    return true;
}

bool LevelController::Redo() {
    if (!level || !isTouchActive || levelCompleteStarted || redoHistory.empty()) return false;
    const Index2 again = redoHistory.back();
    if (!IsMoveAlowed(again)) return false;
    redoHistory.pop_back();
    swipeHistory.push_back(again);
    isTouchActive = false;
    Move(again);
    return true;
}

// The rulebook moves the tiles; the cells follow where it says. The board is read afresh for
// each swipe, so the rulebook always judges the cells as they stand.
bool LevelController::IsMoveAlowed(Index2 direction) const {
    if (!level) return false;
    RoadGrid board;
    FillBoard(board);
    return Rulebook::Slide(board, direction);
}

void LevelController::Move(Index2 direction) {
    const Index2 d = direction;
    FillBoard(roadGrid);
    const Index2 e = roadGrid.gap;
    if (!Rulebook::Slide(roadGrid, d)) return;
    const Index2 m = roadGrid.gap;
    CellBehaviour* c = playgroud[static_cast<std::size_t>(m.x)][static_cast<std::size_t>(m.y)];
    CellBehaviour* g = playgroud[static_cast<std::size_t>(e.x)][static_cast<std::size_t>(e.y)];
    playgroud[static_cast<std::size_t>(m.x)][static_cast<std::size_t>(m.y)] = g;
    playgroud[static_cast<std::size_t>(e.x)][static_cast<std::size_t>(e.y)] = c;
    // A bar the last road missed pulses until this swipe.
    for (const auto& column : playgroud) {
        for (CellBehaviour* cell : column) {
            if (cell->HasGoldBar()) cell->StopGoldHighlight();
        }
    }
    c->Move(d, [this] { OnCellMoved(); });
    CellBehaviour::SetEmptyCellPosition(m);
    ++boardVersion;

    // The cells that gained or lost a road neighbour: beyond the destination, behind the
    // origin, beside both, and the moved cell itself.
    const Index2 p(d.y, d.x);
    UpdateGraphicsForCell(e + d);
    UpdateGraphicsForCell(e - d * 2);
    UpdateGraphicsForCell(e + p);
    UpdateGraphicsForCell(e - p);
    UpdateGraphicsForCell(m + p);
    UpdateGraphicsForCell(m - p);
    UpdateGraphicsForCell(e);

    AudioService& audio = AudioService::Instance();
    audio.Play(audio.swipeClip, 0.8f, 1.0f);
}

void LevelController::OnCellMoved() {
    isTouchActive = true;
    if (hasMines) UpdateMinesRotation(false);
    CheckForLevelComplete();
}

}  // namespace railslide
