#include "playfield/EnvironmentBehaviour.h"

#include "platform/core/Random.h"
#include "playfield/LevelEvents.h"

namespace railslide {

using namespace platform;

void EnvironmentBehaviour::Awake() {
    appearParameter = Animator::StringToHash("Appear");
    hideParameter = Animator::StringToHash("Hide");
    animator = GetComponent<Animator>();
}

void EnvironmentBehaviour::OnEnable() {
    StartRoutine(DelayedAppearingAnimation());
    LevelEvents::OnDisableEnvironment.Add(this, [this] { OnEnvironmentHide(); });
}

void EnvironmentBehaviour::OnDisable() { LevelEvents::OnDisableEnvironment.Remove(this); }

void EnvironmentBehaviour::OnDestroy() { LevelEvents::OnDisableEnvironment.Remove(this); }

Routine EnvironmentBehaviour::DelayedAppearingAnimation() {
    // A reused object still stands at the size its last level left it; it waits out of sight
    // until its appear clip grows it.
    transform.SetLocalScale(Vec3(0.0f));
    co_await Seconds(Random::Shared().Range(0.0f, 0.7f));
    if (animator) animator->SetTrigger(appearParameter);
}

void EnvironmentBehaviour::OnEnvironmentHide() {
    if (animator) animator->SetTrigger(hideParameter);
}

}  // namespace railslide
