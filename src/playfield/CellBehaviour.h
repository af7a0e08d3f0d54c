#pragma once

#include <functional>

#include "grid/CellType.h"
#include "grid/ExtraProperty.h"
#include "grid/Index2.h"
#include "grid/Rulebook.h"
#include "platform/motion/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPool.h"

namespace railslide {

class GoldItemBehaviour;
class RailsBehaviour;

// One grid position of the playfield. The cell knows its place only from where it stands in
// the world, so a slide needs no bookkeeping beyond the arrangement the controller keeps.
class CellBehaviour : public platform::Component {
public:
    using ExtraProperty = railslide::ExtraProperty;

    // Set in the cell's template.
    platform::MeshRenderer* meshRenderer = nullptr;
    RailsBehaviour* railsBehaviourRef = nullptr;
    platform::Material* groundMaterial = nullptr;
    platform::Material* pathMaterial = nullptr;
    platform::Material* invisibleMaterial = nullptr;
    // A fixed tile's own look, apart from the blocks that stand around the grid.
    platform::Material* fixedMaterial = nullptr;
    // Shown only on the gap and only on a fixed tile.
    platform::GameObject* wellObject = nullptr;
    platform::GameObject* boltsObject = nullptr;

    GoldItemBehaviour* goldItemRef = nullptr;
    platform::Animator* animator = nullptr;
    CellType type = CellType::Empty;
    ExtraProperty extraProperty = ExtraProperty::Normal;
    int finalAnimationParameter = 0;
    int moveLeftParameter = 0;
    int moveRightParameter = 0;
    int moveUpParameter = 0;
    int moveDownParameter = 0;
    Vec3 finalPosition{0.0f, 0.0f, 0.0f};
    platform::ObjectPool* goldItemsPool = nullptr;
    platform::ObjectPool* minesPool = nullptr;
    std::function<void()> onMoveCompleteAction;

    // The gap of the level being played. A handle, so a gap whose scene went away reads as none.
    static platform::Handle<CellBehaviour> emptyCell;

    CellType Type() const { return type; }
    bool IsMine() const { return extraProperty == ExtraProperty::Mine; }
    bool HasGoldBar() const { return extraProperty == ExtraProperty::Gold; }
    bool IsMovable() const { return Rulebook::MaySlide(type, extraProperty); }
    Index2 IndexPosition() const { return Index2::FromWorld(transform.Position()); }
    Vec3 Position() const { return transform.Position(); }

    static Index2 EmptyCellPosition();
    static void SetEmptyCellPosition(Index2 value);

    void Init(CellType cellType, ExtraProperty extraProp);
    void Move(Index2 direction, std::function<void()> onComplete);
    // Called by the slide clips at their end.
    void OnMovementComplete();
    void UpdateRailsObject(Rails railsType, Vec3 rotation);
    void PlayFinalAnimation();
    void PlayUnderMineAnimation();
    void EnableRenderer();
    void DisableRenderer();
    void HighlightGoldItem();
    void StopGoldHighlight();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Snaps to where this slide was going: a swipe straight back in the frame between has
    // already given `finalPosition` the next slide's end.
    platform::Routine SnapToFinalPosition(Vec3 destination);
    void SetTileVisible(bool visible);
};

}  // namespace railslide
