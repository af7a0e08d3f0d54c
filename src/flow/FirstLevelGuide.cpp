#include "flow/FirstLevelGuide.h"

#include <algorithm>
#include <cmath>

#include "flow/SettingsKeys.h"
#include "flow/UIController.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CellBehaviour.h"
#include "playfield/ILevelFlow.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

bool FirstLevelGuide::Wanted() const {
    const LevelController* field = ui.levelController;
    if (!field || !field->level || field->LevelCompleteStarted() || field->Moves() != 0) return false;
    const ILevelFlow* game = LevelController::flow.Get();
    if (!game || !game->StoresProgress() || game->PlayedLevelNumber() != 1) return false;
    const SettingsStore& store = SettingsStore::Instance();
    // A player whose progress is past level 1 has finished a level already.
    return store.GetInt(SettingsKeys::GuideDone) != 1 &&
           SettingsKeys::ReadLevelNumber(store, SettingsKeys::LastLevel) <= 1;
}

void FirstLevelGuide::Show() {
    if (shown) return;
    shown = true;
    shownVersion = ui.levelController->BoardVersion();
    if (ui.guideCaption) ui.guideCaption->SetActive(true);
    if (ui.guideFinger) {
        ui.guideFinger->gameObject.SetActive(true);
        motion = ui.StartRoutine(GuideRoutine());
    }
}

void FirstLevelGuide::Hide() {
    shown = false;
    motion.Stop();
    if (ui.guideCaption) ui.guideCaption->SetActive(false);
    if (ui.guideFinger) ui.guideFinger->gameObject.SetActive(false);
}

void FirstLevelGuide::Update() {
    // The guide goes with the first swipe, and with anything else that changes the board.
    const LevelController* field = ui.levelController;
    if (shown && (!field || field->BoardVersion() != shownVersion || field->LevelCompleteStarted())) Hide();
}

// Over and over: the finger lands on a tile beside the gap, drags it into the gap, lifts.
Routine FirstLevelGuide::GuideRoutine() {
    constexpr float Land = 0.25f;
    constexpr float Drag = 0.7f;
    constexpr float Lift = 0.3f;
    constexpr float Rest = 0.45f;
    constexpr float Cycle = Land + Drag + Lift + Rest;
    Image* guideFinger = ui.guideFinger;
    RectTransform& rect = RectTransform::Of(guideFinger->gameObject);
    rect.SetAnchor({0.0f, 0.0f});
    // The fingertip is the point that moves.
    rect.pivot = Vec2(0.5f, 0.9f);
    for (float t = 0.0f;; t = std::fmod(t + Time::DeltaTime(), Cycle)) {
        const LevelController* field = ui.levelController;
        const Camera* camera = Camera::Main();
        const Canvas* canvas = ui.GetComponent<Canvas>();
        const Index2 gap = CellBehaviour::EmptyCellPosition();
        const CellBehaviour* tile = nullptr;
        // The tile beside the gap that may slide, looked for in a fixed order.
        for (const Index2 side : {Index2::right, Index2::left, Index2::down, Index2::up}) {
            const CellBehaviour* candidate = field ? field->CellAt(gap + side) : nullptr;
            if (candidate && candidate->IsMovable()) {
                tile = candidate;
                break;
            }
        }
        if (tile && camera && canvas) {
            const float scale = canvas->ScaleFactor();
            const Vec3 from = camera->WorldToScreenPoint(tile->Position());
            const Vec3 to = camera->WorldToScreenPoint(gap.ToVector3XZ(0.0f));
            const float drag = std::clamp((t - Land) / Drag, 0.0f, 1.0f);
            const float f = drag * drag * (3.0f - 2.0f * drag);
            // On whole pixels of the screen: a frame in which the finger moved less than one shows
            // the picture already there, so the window draws nothing for it.
            const Vec2 tip(std::round(from.x + (to.x - from.x) * f), std::round(from.y + (to.y - from.y) * f));
            rect.SetPosition(tip / scale);
            const float alpha = t < Land ? t / Land : t < Land + Drag ? 1.0f : std::max(0.0f, 1.0f - (t - Land - Drag) / Lift);
            guideFinger->colour.a = alpha;
        } else {
            guideFinger->colour.a = 0.0f;
        }
        co_await NextFrame();
    }
}

}  // namespace railslide
