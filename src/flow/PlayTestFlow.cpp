/*
 * Registers itself as LevelController's flow in Awake and plays the one level it was given. Start
 * and ReloadLevel both go through LoadLevel, and GoBack loads the return scene.
 */
#include "flow/PlayTestFlow.h"

#include "flow/UIController.h"
#include "platform/core/Log.h"
#include "platform/services/SceneLoader.h"
#include "playfield/LevelController.h"

namespace railslide {

using namespace platform;

void PlayTestFlow::Awake() { LevelController::flow.Set(*this, *this); }

void PlayTestFlow::OnDestroy() { LevelController::flow.ClearIf(*this); }

void PlayTestFlow::Start() { LoadLevel(); }

void PlayTestFlow::ReloadLevel() {
    if (UIController* ui = UIController::instance.Get()) ui->ShowMenu();
    LoadLevel();
}

void PlayTestFlow::LoadLevel() {
    // Without a level the error is logged, and neither the playfield nor the level text is
    // touched.
    if (!level) {
        Log::Error("There is no level to play");
        return;
    }
    LevelController::Load(*level);
    if (UIController* ui = UIController::instance.Get()) ui->UpdateLevelText(PlayedLevelNumber());
}

void PlayTestFlow::GoBack() { SceneLoader::Instance().LoadScene(returnScene); }

}  // namespace railslide
