/*
 * Keeps the level's shared state and gives other playfield code static access to it, as
 * CellBehaviour::Init does to report gold and mines. Awake publishes the instance, fetches the
 * pools and sets storage aside. Before that, or after the controller is gone, reads give false or
 * zero and writes are dropped.
 */
#include "playfield/LevelController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Pools.h"
#include "playfield/CellBehaviour.h"
#include "playfield/PoolNames.h"
#include "playfield/Swipe.h"

namespace railslide {

using namespace platform;

InstanceSlot<LevelController> LevelController::instance;
InstanceSlot<ILevelFlow> LevelController::flow;
InstanceSlot<ILevelInterface> LevelController::levelInterface;

bool LevelController::HasMines() { return instance && instance->hasMines; }

void LevelController::SetHasMines(bool value) {
    if (instance) instance->hasMines = value;
}

int LevelController::GoldBarsAmount() { return instance ? instance->goldBarsAmount : 0; }

void LevelController::SetGoldBarsAmount(int value) {
    if (instance) instance->goldBarsAmount = value;
}

void LevelController::Awake() {
    instance.Set(*this);
    cellsPool = Pools::Get(PoolNames::Cell);
    environment = Pools::Get(PoolNames::Environment);
    staticEnvironment = Pools::Get(PoolNames::StaticCellEnvironment);
    goldItemsPool = Pools::Get(PoolNames::GoldItem);
    minesPool = Pools::Get(PoolNames::MineObject);
    railsPool = Pools::Get(PoolNames::RailsBehaviour);
    // The swipe component is added to the controller's own object, so the scene needn't provide
    // one.
    swipeControls = &gameObject.AddComponent<Swipe>();

    // Room for the largest grid and its longest walk, so that no load or check grows them.
    constexpr std::size_t Cells = Rulebook::MaxSide * Rulebook::MaxSide;
    playerMovePath.reserve(2 * Cells);
    playerStartPath.reserve(4 * Rulebook::MaxSide);
    playerFinalPath.reserve(4 * Rulebook::MaxSide);
    beforeMinePath.reserve(2 * Cells);
    afterMinePath.reserve(2 * Cells);
    // Reserving sets capacity only and adds no columns, so CellAt still answers null for positions
    // whose columns haven't been filled in.
    playgroud.reserve(Rulebook::MaxSide);
    spareColumns.reserve(Rulebook::MaxSide);
    pathMatrix.reserve(Rulebook::MaxSide + 2);
    spareMarks.reserve(Rulebook::MaxSide + 2);
    // A long game of shuffling back and forth grows it past this once, not every frame.
    swipeHistory.reserve(4096);
    redoHistory.reserve(4096);
}

void LevelController::OnDestroy() {
    completeAnimation.Stop();
    instance.ClearIf(*this);
}

bool LevelController::IsInside(Index2 p) const {
    const Index2 size = Size();
    return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y;
}

// Checks against the stored columns themselves rather than Size(), so a short or absent column
// gives null instead of a read past its end. With four columns of five, (4, 0) fails the first
// test and (3, 5) the second. Negative values must be turned away before the casts, which would
// make them huge indices.
CellBehaviour* LevelController::CellAt(Index2 p) const {
    if (p.x < 0 || p.x >= static_cast<int>(playgroud.size())) return nullptr;
    const auto& column = playgroud[static_cast<std::size_t>(p.x)];
    if (p.y < 0 || p.y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(p.y)];
}

}  // namespace railslide
