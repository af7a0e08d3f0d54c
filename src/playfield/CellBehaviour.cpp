/*
 * Dresses one tile for the level being built, then slides it and plays it out. Init sets the look
 * from the type and extra, takes gold bars and mines from their pools and reports both to
 * LevelController. Move fires a clip trigger and stores the destination; the end of the clip leads
 * through OnMovementComplete to a snap onto whole coordinates. Awake has to run before Init,
 * because the pools are looked up there.
 */
#include "playfield/CellBehaviour.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "player/GoldItemBehaviour.h"
#include "playfield/LevelController.h"
#include "playfield/LevelEvents.h"
#include "playfield/MineBehaviour.h"
#include "playfield/PoolNames.h"
#include "playfield/RailsBehaviour.h"

namespace railslide {

using namespace platform;

Handle<CellBehaviour> CellBehaviour::emptyCell;

// With no gap alive this answers (0, 0), which is also a real grid position, so a caller can't
// tell the two apart.
Index2 CellBehaviour::EmptyCellPosition() {
    const CellBehaviour* gap = emptyCell.Get();
    return gap ? gap->IndexPosition() : Index2(0, 0);
}

void CellBehaviour::SetEmptyCellPosition(Index2 value) {
    if (CellBehaviour* gap = emptyCell.Get()) gap->transform.SetPosition(value.ToVector3XZ(0.0f));
}

// Trigger names are hashed once here, so a slide passes only an integer to the animator.
void CellBehaviour::Awake() {
    animator = GetComponent<Animator>();
    finalAnimationParameter = Animator::StringToHash("Final");
    moveLeftParameter = Animator::StringToHash("MoveLeft");
    moveRightParameter = Animator::StringToHash("MoveRight");
    moveUpParameter = Animator::StringToHash("MoveUp");
    moveDownParameter = Animator::StringToHash("MoveDown");
    goldItemsPool = Pools::Get(PoolNames::GoldItem);
    minesPool = Pools::Get(PoolNames::MineObject);
}

// The listener captures this, so it has to be gone before the cell is; a cell switched off also
// stops hearing the event until its next Init.
void CellBehaviour::OnDisable() { LevelEvents::OnFinalAnimation.Remove(this); }

void CellBehaviour::OnDestroy() { LevelEvents::OnFinalAnimation.Remove(this); }

void CellBehaviour::SetTileVisible(bool visible) {
    if (meshRenderer) meshRenderer->gameObject.SetActive(visible);
}

void CellBehaviour::Init(CellType cellType, ExtraProperty extraProp) {
    LevelEvents::OnFinalAnimation.Add(this, [this] { PlayFinalAnimation(); });
    transform.SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
    type = cellType;
    extraProperty = extraProp;
    // A reused cell may still point at the last level's bar, and the highlight calls would reach
    // it.
    goldItemRef = nullptr;
    // These two calls undo the mine branch below, which hides both the tile and its rails.
    SetTileVisible(true);
    if (railsBehaviourRef) railsBehaviourRef->gameObject.SetActive(true);
    if (wellObject) wellObject->SetActive(cellType == CellType::Empty);
    if (boltsObject) boltsObject->SetActive(cellType == CellType::Static);

    Material* tileMaterial = nullptr;
    switch (cellType) {
        case CellType::Empty:
            if (railsBehaviourRef) railsBehaviourRef->Init(Rails::None, Vec3(0.0f));
            tileMaterial = invisibleMaterial;
            // The last cell initialised as Empty becomes the gap that the static position
            // functions read and move.
            emptyCell = Handle<CellBehaviour>(*this);
            break;
        case CellType::Movable:
        case CellType::Rails:
            if (railsBehaviourRef) railsBehaviourRef->Init(Rails::None, Vec3(0.0f), &transform);
            tileMaterial = pathMaterial;
            break;
        case CellType::Static:
            // Its own bolted look: the rock blocks of the decoration stay outside the grid.
            if (railsBehaviourRef) railsBehaviourRef->Init(Rails::None, Vec3(0.0f));
            // A template without a fixed material falls back to the ground look.
            tileMaterial = fixedMaterial ? fixedMaterial : groundMaterial;
            break;
    }
    if (meshRenderer && tileMaterial) meshRenderer->material = tileMaterial;

    if (extraProp == ExtraProperty::Gold && goldItemsPool) {
        if (GameObject* bar = goldItemsPool->Take(Position())) goldItemRef = bar->GetComponent<GoldItemBehaviour>();
        // Init only ever adds to the count, so a second Init of the same gold cell counts its bar
        // again.
        LevelController::SetGoldBarsAmount(LevelController::GoldBarsAmount() + 1);
    }
    if (extraProp == ExtraProperty::Mine && minesPool) {
        if (GameObject* mine = minesPool->Take(Position())) {
            if (MineBehaviour* behaviour = mine->GetComponent<MineBehaviour>()) behaviour->Init(*this);
        }
        LevelController::SetHasMines(true);
        // The tile stays hidden while the mine stands on it, until EnableRenderer,
        // PlayUnderMineAnimation or another Init shows it.
        SetTileVisible(false);
        if (railsBehaviourRef) railsBehaviourRef->gameObject.SetActive(false);
    }
}

// The direction should be a single step, as it is added to the position unscaled: from (2, 0, 3),
// a step of (-1, 0) ends at (1, 0, 3). Any direction other than right, left or up plays the down
// clip.
void CellBehaviour::Move(Index2 direction, std::function<void()> onComplete) {
    const int trigger = direction == Index2::right ? moveRightParameter
                        : direction == Index2::left ? moveLeftParameter
                        : direction == Index2::up   ? moveUpParameter
                                                    : moveDownParameter;
    if (animator) animator->SetTrigger(trigger);
    finalPosition = Position() + Vec3(static_cast<float>(direction.x), 0.0f, static_cast<float>(direction.y));
    onMoveCompleteAction = std::move(onComplete);
}

void CellBehaviour::OnMovementComplete() {
    if (onMoveCompleteAction) onMoveCompleteAction();
    StartRoutine(SnapToFinalPosition(finalPosition));
}

Routine CellBehaviour::SnapToFinalPosition(Vec3 destination) {
    co_await NextFrame();
    // Position is the cell's only record of its place and the next Move adds to it, so rounding
    // keeps small errors from piling up: an x of 2.98 becomes 3.
    transform.SetPosition(Vec3(std::round(destination.x), 0.0f, std::round(destination.z)));
}

void CellBehaviour::UpdateRailsObject(Rails railsType, Vec3 rotation) {
    if (railsBehaviourRef) railsBehaviourRef->Init(railsType, rotation);
}

void CellBehaviour::PlayFinalAnimation() {
    if (animator) animator->SetTrigger(finalAnimationParameter);
    // Each cell plays out once per Init: one already started through PlayUnderMineAnimation no
    // longer answers the shared event.
    LevelEvents::OnFinalAnimation.Remove(this);
}

void CellBehaviour::PlayUnderMineAnimation() {
    // The material changes while the tile is still hidden, so its former look doesn't flash up
    // when it is shown.
    if (meshRenderer) meshRenderer->material = invisibleMaterial;
    SetTileVisible(true);
    PlayFinalAnimation();
}

void CellBehaviour::EnableRenderer() { SetTileVisible(true); }

void CellBehaviour::DisableRenderer() { SetTileVisible(false); }

void CellBehaviour::HighlightGoldItem() {
    if (goldItemRef) goldItemRef->HighlightItem();
}

void CellBehaviour::StopGoldHighlight() {
    if (goldItemRef) goldItemRef->StopHighlight();
}

}  // namespace railslide
