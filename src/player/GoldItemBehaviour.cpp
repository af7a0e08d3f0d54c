#include "player/GoldItemBehaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerController.h"

namespace railslide {

using namespace platform;

void GoldItemBehaviour::Awake() {
    animator = GetComponent<Animator>();
    collectParameter = Animator::StringToHash("Collect");
    highlightParameter = Animator::StringToHash("Highlight");
    highlightEndParameter = Animator::StringToHash("HighlightEnd");
}

void GoldItemBehaviour::OnEnable() {
    collected = false;
    // Put away mid-pulse (its level gone), it comes out of the pool at its own size.
    if (pulsed && animator) animator->SetTrigger(highlightEndParameter);
    pulsed = false;
}

void GoldItemBehaviour::OnDisable() { highlight.Stop(); }

void GoldItemBehaviour::HighlightItem() {
    if (!animator || collected || highlight.IsRunning()) return;
    pulsed = true;
    highlight = StartRoutine(HighlightRoutine());
}

void GoldItemBehaviour::StopHighlight() {
    if (!highlight.IsRunning()) return;
    highlight.Stop();
    // Back to its own size at once, wherever the pulse stood.
    if (animator && !collected) animator->SetTrigger(highlightEndParameter);
    pulsed = false;
}

// One pulse after another, each from the start of the clip.
Routine GoldItemBehaviour::HighlightRoutine() {
    while (!collected) {
        animator->SetTrigger(highlightParameter);
        do {
            co_await NextFrame();
        } while (!collected && animator->PlayingTrigger() == highlightParameter);
    }
}

void GoldItemBehaviour::OnTriggerEnter(GameObject& other) {
    if (collected || !other.CompareTag("Player")) return;
    collected = true;
    StartRoutine(GoldPickAnimationCoroutine(Handle<GameObject>(other)));
}

Routine GoldItemBehaviour::GoldPickAnimationCoroutine(Handle<GameObject> playerTransform) {
    if (animator) animator->SetTrigger(collectParameter);
    // Measured once a frame, always before the cart's tween moves it: the contact itself comes
    // after the tween, so its own reading would repeat in the next frame and look as if the
    // cart had stopped closing in, half a cell short of the bar.
    float previous = 1000.0f;
    for (;;) {
        co_await NextFrame();
        const GameObject* player = playerTransform.Get();
        if (!player) co_return;
        const Vec3 offset = transform.Position() - player->transform.Position();
        const float distance = glm::dot(offset, offset);
        // A cart that stands still has not passed yet; one that moves away just has.
        if (distance > previous) break;
        previous = distance;
    }
    GameObject* player = playerTransform.Get();
    if (!player) co_return;
    const PlayerController* cart = player->GetComponent<PlayerController>();
    transform.SetParent(cart ? &cart->CargoHold() : &player->transform, true);

    // It lands in the load bed rather than riding under it.
    constexpr float SettleSeconds = 0.12f;
    const Vec3 from = transform.LocalPosition();
    for (float t = 0.0f; t < SettleSeconds;) {
        co_await NextFrame();
        t += Time::DeltaTime();
        const float f = std::min(t / SettleSeconds, 1.0f);
        transform.SetLocalPosition(Vec3(from.x, from.y + (seatHeight - from.y) * f, from.z));
    }
}

}  // namespace railslide
