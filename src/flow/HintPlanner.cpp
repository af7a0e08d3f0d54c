/*
 * Turns a solved list of swipes into hints on the board, one swipe at a time. Ask marks a hint as
 * wanted and requests a search unless the plan in hand fits the board; Update, run every frame,
 * follows or drops that plan, takes the answer and calls Show. The board's version ties the steps
 * together: the request, the plan and the wanted hint are each matched against it.
 */
#include "flow/HintPlanner.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CellBehaviour.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

void HintPlanner::Ask(LevelController& field) {
    if (!field.level || field.LevelCompleteStarted() || hintWanted) return;
    hintWanted = true;
    hintVersion = field.BoardVersion();
    if (planValid && planVersion == hintVersion) return;
    field.FillBoard(board);
    hints.Request(board, hintVersion);
}

void HintPlanner::Update(LevelController& field, Image* arrow) {
    const std::uint64_t version = field.BoardVersion();
    // A plan stays good while the player makes the swipe it says next.
    if (planValid && version != planVersion) {
        const auto& history = field.SwipeHistory();
        // A plan taken at version 10 with 3 moves survives at version 11 with 4 moves if the last
        // swipe was plan[0]; then plan[1] is next. A version two ahead, or a move count that did
        // not rise by one, drops it.
        const bool followed = version == planVersion + 1 && field.Moves() == planMoves + 1 && planStep < plan.size() &&
                              history.back() == plan[planStep];
        if (followed) {
            ++planStep;
            ++planVersion;
            ++planMoves;
        } else {
            planValid = false;
        }
    }
    if (!hintWanted) return;
    // A followed swipe ends the hint too, but the plan was advanced above, so the next Ask needs
    // no new search.
    if (version != hintVersion || field.LevelCompleteStarted()) {
        hintWanted = false;
        Hide(arrow);
        return;
    }
    // Already on show; going on would start another pulse each frame.
    if (!shownHint.empty()) return;
    if (!planValid || planVersion != version) {
        std::vector<Index2> answer;
        if (!hints.Answer(version, Runtime::Current().answersWait, answer)) return;
        plan = std::move(answer);
        planStep = 0;
        planVersion = version;
        planMoves = field.Moves();
        planValid = true;
    }
    // An unsolved search gives an empty plan and ends here. The plan stays valid, so asking again
    // on the same board does not search again.
    if (planStep >= plan.size()) {
        hintWanted = false;
        return;
    }
    Show(field, arrow, plan[planStep]);
}

void HintPlanner::Show(LevelController& field, Image* arrow, Index2 direction) {
    // The tile slides into the gap, so it lies one cell back against the swipe: with the gap at
    // (2, 1) and a swipe of (1, 0), it is at (1, 1).
    CellBehaviour* tile = field.CellAt(CellBehaviour::EmptyCellPosition() - direction);
    if (!tile) return;
    shownHint = direction == Index2::left    ? "left"
                : direction == Index2::right ? "right"
                : direction == Index2::up    ? "up"
                                             : "down";
    pulsingTile = &tile->transform;
    pulse = owner.StartRoutine(PulseRoutine(tile->transform));
    if (!arrow) return;
    arrow->sprite = direction == Index2::left    ? "ArrowLeft"
                    : direction == Index2::right ? "ArrowRight"
                    : direction == Index2::up    ? "ArrowUp"
                                                 : "ArrowDown";
    const Camera* camera = Camera::Main();
    const Canvas* canvas = owner.GetComponent<Canvas>();
    if (camera && canvas) {
        // Over the seam between the tile and the gap, where the slide will go.
        const Vec3 middle = tile->Position() + Vec3(static_cast<float>(direction.x), 0.0f, static_cast<float>(direction.y)) * 0.5f;
        const Vec3 screen = camera->WorldToScreenPoint(middle);
        const float scale = canvas->ScaleFactor();
        // Centred there: the anchor alone would put the arrow's corner on the seam.
        RectTransform& rect = RectTransform::Of(arrow->gameObject);
        rect.SetAnchor({0.0f, 0.0f}).SetPosition({screen.x / scale, screen.y / scale});
        rect.pivot = Vec2(0.5f, 0.5f);
    }
    arrow->gameObject.SetActive(true);
}

void HintPlanner::Hide(Image* arrow) {
    shownHint = {};
    pulse.Stop();
    // The pulse may stop mid-swing, leaving the tile up to 7% off its size.
    if (pulsingTile) pulsingTile->SetLocalScale(Vec3(1.0f));
    pulsingTile = nullptr;
    if (arrow) arrow->gameObject.SetActive(false);
}

Routine HintPlanner::PulseRoutine(Transform& tile) {
    for (float t = 0.0f;; t += Time::DeltaTime()) {
        // Swings between 0.93 and 1.07, one beat in about 0.79 seconds (2π / 8).
        const float s = 1.0f + 0.07f * std::sin(t * 8.0f);
        tile.SetLocalScale(Vec3(s, 1.0f, s));
        co_await NextFrame();
    }
}

}  // namespace railslide
