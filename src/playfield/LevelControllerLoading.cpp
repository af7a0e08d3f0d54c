#include <string>

#include "flow/GameController.h"
#include "flow/UIController.h"
#include "platform/Log.h"
#include "player/PlayerController.h"
#include "playfield/CameraController.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ColorsController.h"
#include "playfield/Columns.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

namespace {

std::string CellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

bool LevelController::IsPlayable(const Level& candidate) {
    const auto refuse = [](const std::string& why) {
        Log::Error("Level cannot be played: " + why);
        return false;
    };
    const Index2 size = candidate.size;
    if (size.x < 1 || size.y < 1 || size.x > RoadGrid::MaxSide || size.y > RoadGrid::MaxSide) {
        return refuse("its size " + CellName(size.x, size.y) + " is outside 1 to " + std::to_string(RoadGrid::MaxSide));
    }
    if (static_cast<int>(candidate.itemsShuffled.size()) != size.x ||
        static_cast<int>(candidate.extraProps.size()) != size.x) {
        return refuse("itemsShuffled and extraProps must hold " + std::to_string(size.x) + " columns");
    }
    int gaps = 0;
    int mines = 0;
    for (int x = 0; x < size.x; ++x) {
        const auto& types = candidate.itemsShuffled[static_cast<std::size_t>(x)].ints;
        const auto& extras = candidate.extraProps[static_cast<std::size_t>(x)].ints;
        if (static_cast<int>(types.size()) != size.y || static_cast<int>(extras.size()) != size.y) {
            return refuse("column " + std::to_string(x) + " must hold " + std::to_string(size.y) + " cells");
        }
        for (int y = 0; y < size.y; ++y) {
            const std::int32_t type = types[static_cast<std::size_t>(y)];
            const std::int32_t extra = extras[static_cast<std::size_t>(y)];
            if (!IsCellTypeCode(type) || !IsExtraPropertyCode(extra)) {
                return refuse("unknown cell code at " + CellName(x, y));
            }
            gaps += type == static_cast<std::int32_t>(CellType::Empty) ? 1 : 0;
            mines += extra == static_cast<std::int32_t>(ExtraProperty::Mine) ? 1 : 0;
            // Gold never moves, so gold on a cell without road could never be collected, and
            // the search's gold preference would make the road beside it fail as well.
            if (extra == static_cast<std::int32_t>(ExtraProperty::Gold) &&
                type != static_cast<std::int32_t>(CellType::Rails)) {
                return refuse("gold without road at " + CellName(x, y));
            }
        }
    }
    if (gaps != 1) return refuse("it needs exactly one gap, found " + std::to_string(gaps));
    if (mines != 0 && mines != 2) return refuse("it needs no mines or two, found " + std::to_string(mines));
    const auto inside = [size](Index2 p) { return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y; };
    if (!inside(candidate.start) || !inside(candidate.finish)) return refuse("its entrance or exit is off the grid");
    return true;
}

void LevelController::Load(const Level& levelToLoad) {
    LevelController* c = instance.Get();
    if (!c) {
        Log::Error("No playfield to load a level into");
        return;
    }
    if (!c->cellsPool || !c->environment || !c->staticEnvironment || !c->railsPool || !c->goldItemsPool ||
        !c->minesPool) {
        Log::Error("The playfield pools are missing");
        return;
    }
    if (!IsPlayable(levelToLoad)) return;
    // A level replaced while its ending plays must not drive the cart over the new one.
    c->completeAnimation.Stop();
    c->levelCompleteStarted = false;
    c->isTouchActive = false;
    c->hasMines = false;
    c->minesPassed = false;
    c->goldBarsAmount = 0;
    c->goldBarsPicked = 0;
    c->level = &levelToLoad;
    if (!c->LoadLevel()) {
        c->level = nullptr;
        return;
    }
    c->isTouchActive = true;
    c->CheckForLevelComplete();
}

bool LevelController::LoadLevel() {
    const Index2 size = level->size;
    playerMovePath.clear();

    cellsPool->ReturnAll();
    environment->ReturnAll();
    staticEnvironment->ReturnAll();
    railsPool->ReturnAll();
    goldItemsPool->ReturnAll(true);
    minesPool->ReturnAll();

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

    UpdatePathCellsGraphics();
    SpawnEnvironment();
    ColorsController::AppearingAnimation(0.2f, [this] {
        if (CellBehaviour* gap = CellAt(CellBehaviour::EmptyCellPosition())) gap->DisableRenderer();
    });
    OnLevelLoaded();
    return true;
}

void LevelController::OnLevelLoaded() {
    const Index2 size = level->size;
    const Vec3 center(static_cast<float>(size.x) * 0.5f - 0.5f, 0.0f, static_cast<float>(size.y) * 0.5f - 0.5f);
    CameraController::Init(center, size, GameController::CurrentLevelNumber() != 1);
    PlayerController::Initialize(playerStartPath);
    if (hasMines) {
        if (UIController* ui = UIController::instance.Get()) ui->ShowMinesTutorialPanel();
    }
    if (goldBarsAmount >= 1) {
        if (UIController* ui = UIController::instance.Get()) ui->ShowGoldTutorialPanel();
    }
}

}  // namespace railslide
