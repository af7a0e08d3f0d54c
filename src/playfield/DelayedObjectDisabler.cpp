/*
 * Starts a countdown on each enable and, once the delay has passed, deactivates the whole object,
 * not just this component.
 */
#include "playfield/DelayedObjectDisabler.h"

#include "platform/scene/GameObject.h"

namespace railslide {

using namespace platform;

void DelayedObjectDisabler::OnEnable() { StartRoutine(DelayedDisable(delay)); }

Routine DelayedObjectDisabler::DelayedDisable(float seconds) {
    co_await Seconds(seconds);
    gameObject.SetActive(false);
}

}  // namespace railslide
