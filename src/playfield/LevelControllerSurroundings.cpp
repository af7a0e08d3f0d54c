#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "playfield/CameraController.h"
#include "playfield/LevelController.h"
#include "playfield/RailsBehaviour.h"

namespace railslide {

using namespace platform;

namespace {

// Jog angles of the two turns of a one-column jog, toward the right and toward the left.
struct JogTurns {
    float rightFirst;
    float rightSecond;
    float leftFirst;
    float leftSecond;
};

// The entrance road runs downward and the exit road upward, so the same jog turns the other way.
constexpr JogTurns EntranceJogs{0.0f, 180.0f, 270.0f, 90.0f};
constexpr JogTurns ExitJogs{90.0f, 270.0f, 180.0f, 0.0f};

RailsBehaviour* TakeRail(ObjectPool& pool, Index2 at) {
    GameObject* object = pool.Take(at.ToVector3XZ(0.0f));
    return object ? object->GetComponent<RailsBehaviour>() : nullptr;
}

void PlaceSlab(Transform* slab, Vec3 scale, Vec3 position) {
    if (!slab) return;
    slab->SetLocalScale(scale);
    slab->SetPosition(position);
}

}  // namespace

void LevelController::ReservePools() {
    const int w = level->size.x;
    const int h = level->size.y;
    // The roads' rows (as SpawnEnvironment lays them), each with up to two rails and a
    // decoration on every other spot of its width and the three columns each side; the grid's
    // rows have decorations on the side columns alone, and every static cell one of its own.
    const int roadRows = ExitRoadRows() + EntranceRoadRows();
    const int spots = roadRows * (w + 6) + 6 * h;
    cellsPool->Reserve(w * h);
    railsPool->Reserve(2 * roadRows);
    environment->Reserve(spots);
    staticEnvironment->Reserve(spots + w * h);
    int gold = 0, mines = 0;
    for (const auto& column : level->extraProps) {
        for (const int prop : column.ints) {
            gold += static_cast<ExtraProperty>(prop) == ExtraProperty::Gold ? 1 : 0;
            mines += static_cast<ExtraProperty>(prop) == ExtraProperty::Mine ? 1 : 0;
        }
    }
    goldItemsPool->Reserve(gold);
    minesPool->Reserve(mines);
}

void LevelController::SpawnEnvironment() {
    const int w = level->size.x;
    const int h = level->size.y;
    const int a = ExitRoadRows();
    const int b = EntranceRoadRows();
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    constexpr float SlabY = -0.501f;

    playerStartPath.clear();
    playerFinalPath.clear();

    PlaceSlab(topGroundTransform, Vec3(fw, 1.0f, fa), Vec3(0.5f * fw - 0.5f, SlabY, fh - 0.5f + 0.5f * fa));
    PlaceSlab(bottomGroundTransform, Vec3(fw, 1.0f, fb), Vec3(0.5f * fw - 0.5f, SlabY, -0.5f - 0.5f * fb));
    // The slabs beside the grid run from the bottom slab's far edge to the top slab's.
    const float sideZ = 0.5f * (fh - 1.0f + fa - fb);
    PlaceSlab(rightGroundTransform, Vec3(3.0f, 1.0f, fa + fb + fh), Vec3(fw - 0.5f + 1.5f, SlabY, sideZ));
    PlaceSlab(leftGroundTransform, Vec3(3.0f, 1.0f, fa + fb + fh), Vec3(-0.5f - 1.5f, SlabY, sideZ));

    Random& random = DecorationDraws();
    const auto layRoad = [&](Index2 c, int rows, int step, bool jogInFirstRow, const JogTurns& turns,
                             std::vector<Vec3>& path) {
        for (int i = 0; i < rows; ++i) {
            c.y += step;
            RailsBehaviour* rail = TakeRail(*railsPool, c);
            if (rail) rail->Init(Rails::Straight, Vec3(0.0f), nullptr);
            path.push_back(c.ToVector3XZ(0.0f));
            int s = c.x;
            const float r = random.Value();
            if ((jogInFirstRow || i > 0) && r < 0.3f) {
                const bool toRight = random.Range(0, 2) == 1;
                s = toRight ? c.x + 1 : c.x - 1;
                if (rail) rail->Init(Rails::Turn, Vec3(0.0f, toRight ? turns.rightFirst : turns.leftFirst, 0.0f));
                if (RailsBehaviour* second = TakeRail(*railsPool, Index2(s, c.y))) {
                    second->Init(Rails::Turn, Vec3(0.0f, toRight ? turns.rightSecond : turns.leftSecond, 0.0f), nullptr);
                }
                path.push_back(Index2(s, c.y).ToVector3XZ(0.0f));
            }
            for (int j = -3; j <= w + 2; ++j) {
                if (j != c.x && j != s) SpawnDecoration(j, c.y);
            }
            c.x = s;
        }
    };

    layRoad(level->start, b, -1, false, EntranceJogs, playerStartPath);
    std::reverse(playerStartPath.begin(), playerStartPath.end());
    layRoad(level->finish, a, +1, true, ExitJogs, playerFinalPath);

    for (int i = -3; i <= w + 2; ++i) {
        for (int j = 0; j < h; ++j) {
            if (i < 0 || i >= w) SpawnDecoration(i, j);
        }
    }
}

namespace {
// Past the screen's edge by more than the cart's length.
constexpr float CartClearance = 1.0f;
// A view that reaches far gets a long road, never an endless one.
int RoadRowsCap(int m) { return 8 * m + 24; }
}  // namespace

// m + 3 rows, or more where the screen reaches further up: the cart drives out of sight at
// the end, however tall the screen.
int LevelController::ExitRoadRows() const {
    const int w = level->size.x;
    const int h = level->size.y;
    const int m = std::max(w, h);
    int rows = m + 3;
    if (const CameraController* camera = CameraController::instance.Get()) {
        const Vec3 center(static_cast<float>(w) * 0.5f - 0.5f, 0.0f, static_cast<float>(h) * 0.5f - 0.5f);
        // Measured from the exit cell.
        const float beyond = camera->TopEdgeGroundZ(center, level->size) + CartClearance - static_cast<float>(h - 1);
        rows = std::clamp(static_cast<int>(std::ceil(beyond)), rows, RoadRowsCap(m));
    }
    return rows;
}

// At least m rows (and 4), or more where the screen reaches further down: the cart sets off
// out of sight and drives in, however tall the screen.
int LevelController::EntranceRoadRows() const {
    const int w = level->size.x;
    const int h = level->size.y;
    const int m = std::max(w, h);
    int rows = std::max(m, 4);
    if (const CameraController* camera = CameraController::instance.Get()) {
        const Vec3 center(static_cast<float>(w) * 0.5f - 0.5f, 0.0f, static_cast<float>(h) * 0.5f - 0.5f);
        // Measured from the start cell in the bottom row.
        const float beyond = -camera->BottomEdgeGroundZ(center, level->size) + CartClearance;
        rows = std::clamp(static_cast<int>(std::ceil(beyond)), rows, RoadRowsCap(m));
    }
    return rows;
}

Random& LevelController::DecorationDraws() const { return decorationDraws ? *decorationDraws : Random::Shared(); }

void LevelController::SpawnDecoration(int x, int y) {
    Random& random = DecorationDraws();
    if (!(random.Value() < environmentSpawnChance)) return;
    ObjectPool* pool = random.Value() < environmentToSraticEnvironmentSpawnRation ? environment : staticEnvironment;
    GameObject* object = pool->Take(Index2(x, y).ToVector3XZ(0.0f));
    if (!object) return;
    object->transform.SetParent(nullptr, true);
    object->transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f * static_cast<float>(random.Range(0, 4)), 0.0f));
}

}  // namespace railslide
