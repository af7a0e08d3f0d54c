#pragma once

#include "platform/motion/Animator.h"
#include "platform/motion/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace railslide {

// A gold bar on its cell. The passing cart picks it up: the bar rides in the cart from the
// cart's closest approach on, and goes wherever the cart's model goes, into the tunnel too.
class GoldItemBehaviour : public platform::Component {
public:
    platform::Animator* animator = nullptr;
    int collectParameter = 0;
    int highlightParameter = 0;
    // Height above the cart's wheels base at which a picked-up bar rides: the floor of the
    // load bed, set with the bar's look.
    float seatHeight = 0.0f;

    // A bar the road passes by pulses until StopHighlight, so the player's eye finds it.
    void HighlightItem();
    void StopHighlight();
    bool IsHighlighted() const { return highlight.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::GameObject& other) override;

private:
    platform::Routine GoldPickAnimationCoroutine(platform::Handle<platform::GameObject> playerTransform);
    platform::Routine HighlightRoutine();

    int highlightEndParameter = 0;
    platform::RoutineHandle highlight;
    // Pulsed since it last took its own size again: put away so, it is off that size.
    bool pulsed = false;

    // Once picked up, the bar rides in the cart until it goes back to its pool; touching the
    // cart again, as it comes up out of a mine, picks nothing up.
    bool collected = false;
};

}  // namespace railslide
