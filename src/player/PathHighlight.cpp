/*
 * Switches a group of renderers between a bright and a dim emission colour, starts the marker's
 * put-down animation and switches its object off.
 */
#include "player/PathHighlight.h"

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace railslide {

using namespace platform;

void PathHighlight::Awake() {
    animatorRef = GetComponent<Animator>();
    propertyBlock = MaterialPropertyBlock();
    toLowerPositionProperty = Animator::StringToHash("ToLowPosition");
    // Set to the opposite first, or Highlight would return early and the renderers would not get
    // the dim colour.
    highlightState = true;
    Highlight(false);
}

void PathHighlight::Highlight(bool state) {
    if (highlightState == state) return;
    const Color color = state ? Color(0.8f, 0.8f, 0.8f, 1.0f) : Color(0.57f, 0.57f, 0.57f, 1.0f);
    for (MeshRenderer* renderer : renderers) {
        if (!renderer) continue;
        // The one shared block is refilled from each renderer before its emission colour is
        // changed.
        renderer->GetPropertyBlock(propertyBlock);
        propertyBlock.SetColor(Material::EmissionColorId, color);
        renderer->SetPropertyBlock(propertyBlock);
    }
    highlightState = state;
}

void PathHighlight::PutDown() {
    if (animatorRef) animatorRef->SetTrigger(toLowerPositionProperty);
}

void PathHighlight::Disable() { gameObject.SetActive(false); }

}  // namespace railslide
