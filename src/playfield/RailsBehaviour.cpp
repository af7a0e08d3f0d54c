/*
 * Shows one of four rail pieces at a given angle and triggers its appear and hide animations. Both
 * public Init overloads end in the private one, which switches all pieces off before it turns one
 * on. The object listens for the hide event while enabled and stops once it hides, is disabled or
 * is destroyed.
 */
#include "playfield/RailsBehaviour.h"

#include "playfield/LevelEvents.h"

namespace railslide {

using namespace platform;

void RailsBehaviour::Awake() {
    animator = GetComponent<Animator>();
    appearingParameter = Animator::StringToHash("Appear");
    hideParameter = Animator::StringToHash("Hide");
    currentRailsType = Rails::None;
}

void RailsBehaviour::OnEnable() {
    LevelEvents::OnDisableEnvironment.Add(this, [this] { Hide(); });
    if (animator) animator->SetTrigger(appearingParameter);
}

void RailsBehaviour::OnDisable() {
    // A rail that is enabled again shows nothing until Init picks a piece.
    DeactivateRailsGraphics();
    LevelEvents::OnDisableEnvironment.Remove(this);
}

void RailsBehaviour::OnDestroy() { LevelEvents::OnDisableEnvironment.Remove(this); }

RailsBehaviour& RailsBehaviour::Init(Rails railsType, Vec3 rotation) {
    Init(railsType, rotation, nullptr, false);
    return *this;
}

RailsBehaviour& RailsBehaviour::Init(Rails railsType, Vec3 rotation, Transform* parrent) {
    Init(railsType, rotation, parrent, true);
    return *this;
}

// The flag tells leaving the parent alone from setting it to null, which the pointer by itself
// could not. With Rails::None the pieces stay off and the rotation is left as it was.
void RailsBehaviour::Init(Rails railsType, Vec3 rotation, Transform* parrent, bool reinitParrent) {
    DeactivateRailsGraphics();
    if (reinitParrent) transform.SetParent(parrent, true);
    currentRailsType = railsType;
    if (railsType == Rails::None) return;
    ActivateRailsGraphics(railsType);
    transform.SetEulerAngles(rotation);
}

void RailsBehaviour::DeactivateRailsGraphics() {
    // Pieces that the template leaves unset are skipped.
    for (GameObject* piece : {cross3Ref, cross4Ref, straightRef, turnRef}) {
        if (piece) piece->SetActive(false);
    }
}

void RailsBehaviour::ActivateRailsGraphics(Rails railsType) {
    GameObject* piece = nullptr;
    switch (railsType) {
        case Rails::Cross3: piece = cross3Ref; break;
        case Rails::Cross4: piece = cross4Ref; break;
        case Rails::Straight: piece = straightRef; break;
        case Rails::Turn: piece = turnRef; break;
        default: break;
    }
    if (piece) piece->SetActive(true);
}

void RailsBehaviour::Hide() {
    if (animator) animator->SetTrigger(hideParameter);
    LevelEvents::OnDisableEnvironment.Remove(this);
}

}  // namespace railslide
