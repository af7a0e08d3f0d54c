#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "grid/Index2.h"
#include "grid/Level.h"
#include "grid/RoadSearch.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Transform.h"

namespace railslide {

class CellBehaviour;

namespace platform {
class Random;
}  // namespace platform
class ILevelFlow;
class ILevelInterface;
class MineBehaviour;
class Swipe;

// The playfield: builds a level from pooled objects, turns swipes into tile moves, decides
// when the road is complete and plays the level's ending. One per game scene.
class LevelController : public platform::Component {
public:
    static platform::InstanceSlot<LevelController> instance;
    // The game around the board; either may be empty.
    static platform::InstanceSlot<ILevelFlow> flow;
    static platform::InstanceSlot<ILevelInterface> levelInterface;

    static bool HasMines();
    static void SetHasMines(bool value);
    static int GoldBarsAmount();
    static void SetGoldBarsAmount(int value);

    float environmentSpawnChance = 0.6f;
    float environmentToSraticEnvironmentSpawnRation = 0.65f;
    platform::Transform* topGroundTransform = nullptr;
    platform::Transform* bottomGroundTransform = nullptr;
    platform::Transform* rightGroundTransform = nullptr;
    platform::Transform* leftGroundTransform = nullptr;
    // The level being played. Levels come from the levels database, which outlives every
    // scene; a caller with a level of its own keeps it alive while it is played.
    const Level* level = nullptr;
    platform::ObjectPool* cellsPool = nullptr;
    platform::ObjectPool* environment = nullptr;
    platform::ObjectPool* staticEnvironment = nullptr;
    platform::ObjectPool* railsPool = nullptr;
    platform::ObjectPool* goldItemsPool = nullptr;
    platform::ObjectPool* minesPool = nullptr;
    std::vector<std::vector<CellBehaviour*>> playgroud;
    std::vector<std::vector<std::int32_t>> pathMatrix;
    std::vector<Vec3> playerMovePath;
    std::vector<Vec3> playerStartPath;
    std::vector<Vec3> playerFinalPath;
    bool isTouchActive = false;
    bool hasMines = false;
    bool minesPassed = false;
    std::int32_t goldBarsAmount = 0;
    std::int32_t goldBarsPicked = 0;
    Vec3 firstMinePosition{0.0f, 0.0f, 0.0f};
    Swipe* swipeControls = nullptr;
    // Off where the pointer does something else with the board (the editor paints on it).
    bool acceptsSwipes = true;
    // Where the roads' jogs and the decoration draw from: the game's shared generator unless
    // an owner hands one of its own (the editor, so that a stroke leaves the trees standing).
    platform::Random* decorationDraws = nullptr;
    platform::RoutineHandle completeAnimation;

    // The level-complete sequence has started for the level now loaded.
    bool LevelCompleteStarted() const { return levelCompleteStarted; }

    // Refuses, with one log line, a level the rulebook says cannot be played. The levels
    // database refuses such levels when it is read, so this only guards other callers.
    static void Load(const Level& levelToLoad);
    // Shows a level as it is being drawn, standing still: its starting layout with no swipes,
    // no road check and no ending. It asks only what drawing needs (a size within the
    // rulebook's, layouts of that size, known codes), so every step of a drawing shows; false,
    // showing nothing new, otherwise. Shown again, it keeps its colours rather than fading in.
    static bool Show(const Level& draft);
    // One swipe as the player's finger makes it, for a board played by itself (the editor
    // plays its answer so). False when a tile still slides, the road is complete or the swipe
    // moves nothing.
    bool PlaySwipe(Index2 direction);
    void NextLevel();

    // Takes back the last swipe of this board with the same slide, sound and road check.
    // Nothing while a tile slides, once the road is complete, or with nothing to take back.
    bool Undo();
    // Makes again the last swipe taken back, while no new swipe has been made since; the same
    // conditions as Undo.
    bool Redo();
    bool CanRedo() const { return !redoHistory.empty(); }
    // The swipes made on this board and not taken back, oldest first; a load clears them.
    const std::vector<Index2>& SwipeHistory() const { return swipeHistory; }
    int Moves() const { return static_cast<int>(swipeHistory.size()); }
    // Counts every slide and every load, so that a board seen once is known again.
    std::uint64_t BoardVersion() const { return boardVersion; }
    // The board as it stands, for the road search or the solver.
    void FillBoard(RoadGrid& board) const;

    Index2 Size() const { return level ? level->size : Index2(0, 0); }
    bool IsInside(Index2 p) const;
    CellBehaviour* CellAt(Index2 p) const;

    bool UpdateRotationForNeigbour(MineBehaviour& mine, Index2 neighbourIndex, Vec3 rotation, bool forFinalPath);

    // The two parts of a walk through the tunnel, cut from the road at the entry mine.
    const std::vector<Vec3>& BeforeMinePath() const { return beforeMinePath; }
    const std::vector<Vec3>& AfterMinePath() const { return afterMinePath; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsPlayable(const Level& candidate);

    // Every pool the board is built from is in place.
    bool HasPools() const;
    // Forgets the board in play (its ending, swipes, touch and counts) before another is built.
    void ForgetBoard();
    bool LoadLevel(bool fadeIn = true);
    void OnLevelLoaded();

    void OnSwipe(Index2 direction);
    bool IsMoveAlowed(Index2 direction) const;
    void Move(Index2 direction);
    void OnCellMoved();

    void CheckForLevelComplete();
    bool IsLevelComplete();
    void LevelComplete();

    void UpdatePathCellsGraphics();
    void UpdateGraphicsForCell(Index2 index);
    bool CarriesRoad(Index2 p) const;

    void UpdateMinesRotation(bool forFinalPath);
    void UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath);

    void SpawnEnvironment();
    int ExitRoadRows() const;
    int EntranceRoadRows() const;
    void SpawnDecoration(int x, int y);
    platform::Random& DecorationDraws() const;
    // Grows the pools to the most this level can take, before any is taken.
    void ReservePools();

    platform::Routine LevelCompleteAnimation();
    void HighlightNotPickedItems();
    bool IsOnMovePath(Index2 p) const;

    bool levelCompleteStarted = false;
    // Shown with Show and not played since.
    bool still = false;
    std::vector<Index2> swipeHistory;
    // The swipes taken back, the latest last; a new swipe or a load clears them.
    std::vector<Index2> redoHistory;
    std::uint64_t boardVersion = 0;
    RoadGrid roadGrid;
    RoadSearch roadSearch;
    std::vector<Vec3> beforeMinePath;
    std::vector<Vec3> afterMinePath;
    // Columns of earlier, larger levels, kept so that loading reuses their storage.
    std::vector<std::vector<CellBehaviour*>> spareColumns;
    std::vector<std::vector<std::int32_t>> spareMarks;
};

}  // namespace railslide
