/*
 * Keeps up to two mines in static slots so that board code can reach them directly. Awake fills
 * the slots, and the index getters turn a held mine's position into a cell. When the environment
 * hides, the mine triggers its own hide animation and then the one of its cell.
 */
#include "playfield/MineBehaviour.h"

#include "playfield/CellBehaviour.h"
#include "playfield/LevelEvents.h"

namespace railslide {

using namespace platform;

Handle<MineBehaviour> MineBehaviour::mineOneRef;
Handle<MineBehaviour> MineBehaviour::mineTwoRef;

Index2 MineBehaviour::FirstMineIndex() {
    const MineBehaviour* mine = mineOneRef.Get();
    return mine ? mine->IndexPosition() : Index2(0, 0);
}

Index2 MineBehaviour::SecondMineIndex() {
    const MineBehaviour* mine = mineTwoRef.Get();
    return mine ? mine->IndexPosition() : Index2(0, 0);
}

void MineBehaviour::Awake() {
    EnvironmentBehaviour::Awake();
    // Slots fill in the order the mines wake; one that finds both taken still works but is in
    // neither.
    if (!mineOneRef) {
        mineOneRef = Handle<MineBehaviour>(*this);
    } else if (!mineTwoRef) {
        mineTwoRef = Handle<MineBehaviour>(*this);
    }
}

void MineBehaviour::OnEnable() {
    StartRoutine(DelayedAppearingAnimation());
    LevelEvents::OnDisableEnvironment.Add(this, [this] { OnEnvironmentHide(); });
}

void MineBehaviour::Init(CellBehaviour& cellBehaviourRef) { cellRef = Handle<CellBehaviour>(cellBehaviourRef); }

void MineBehaviour::UpdateRotation(Vec3 rotation) { transform.SetLocalEulerAngles(rotation); }

void MineBehaviour::OnEnvironmentHide() {
    if (animator) animator->SetTrigger(hideParameter);
    if (CellBehaviour* cell = cellRef.Get()) cell->PlayUnderMineAnimation();
}

}  // namespace railslide
