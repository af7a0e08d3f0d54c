#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace railslide {

// A gold bar on its cell. The passing cart picks it up: the bar rides along from just after
// the cart's closest approach.
class GoldItemBehaviour : public platform::Component {
public:
    platform::Animator* animator = nullptr;
    int collectParameter = 0;
    int highlightParameter = 0;

    void HighlightItem();

protected:
    void Awake() override;
    void OnTriggerEnter(platform::GameObject& other) override;

private:
    platform::Routine GoldPickAnimationCoroutine(platform::Handle<platform::GameObject> playerTransform);
};

}  // namespace railslide
