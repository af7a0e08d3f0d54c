#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Screen.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"

namespace railslide::platform {

namespace {
std::uint64_t lastCreationIndex = 0;
}  // namespace

float Canvas::ScaleFactor() const {
    const Screen& screen = Runtime::Current().screen;
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}

Vec2 Canvas::Size() const {
    const Screen& screen = Runtime::Current().screen;
    return Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / ScaleFactor();
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::Awake() {
    creationIndex = ++lastCreationIndex;
    RectTransform::Of(gameObject);
}

void Canvas::OnEnable() { InterfaceSystem::Current().Register(*this); }

void Canvas::OnDisable() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) InterfaceSystem::Of(*runtime).Unregister(*this);
}

}  // namespace railslide::platform
