#include "player/GoldItemBehaviour.h"

#include <glm/geometric.hpp>

#include "platform/GameObject.h"

namespace railslide {

using namespace platform;

void GoldItemBehaviour::Awake() {
    animator = GetComponent<Animator>();
    collectParameter = Animator::StringToHash("Collect");
    highlightParameter = Animator::StringToHash("Highlight");
}

void GoldItemBehaviour::HighlightItem() {
    if (animator) animator->SetTrigger(highlightParameter);
}

void GoldItemBehaviour::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    StartRoutine(GoldPickAnimationCoroutine(Handle<GameObject>(other)));
}

Routine GoldItemBehaviour::GoldPickAnimationCoroutine(Handle<GameObject> playerTransform) {
    if (animator) animator->SetTrigger(collectParameter);
    float previous = 1000.0f;
    bool closer = true;
    while (closer) {
        GameObject* player = playerTransform.Get();
        if (!player) co_return;
        const Vec3 offset = transform.Position() - player->transform.Position();
        const float distance = glm::dot(offset, offset);
        closer = distance < previous;
        previous = distance;
        co_await NextFrame();
    }
    if (GameObject* player = playerTransform.Get()) transform.SetParent(&player->transform, true);
}

}  // namespace railslide
