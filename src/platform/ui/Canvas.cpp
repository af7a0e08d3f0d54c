/*
 * Works out how a canvas maps reference pixels to the screen, and enters it in the interface
 * system while enabled. The screen's shape picks a reference, the reference gives a scale factor,
 * and Size divides the screen by that factor.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"

namespace railslide::platform {

namespace {
// Incremented before use, so the first canvas gets 1 and 0 means Awake has not run.
std::uint64_t lastCreationIndex = 0;

Vec2 ScreenSize() {
    const Screen& screen = Runtime::Current().screen;
    return Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
}
}  // namespace

bool Canvas::SideBySide() const { return SideBySideFor(ScreenSize()); }

bool Canvas::SideBySideFor(Vec2 screenSize) const {
    if (wideAspect <= 0.0f || screenSize.y <= 0.0f) return false;
    if (wideReferenceResolution.x <= 0.0f || wideReferenceResolution.y <= 0.0f) return false;
    // Multiplied out to avoid a division: at 1.5, a 1920x1080 screen is wide because 1920 >= 1620.
    return screenSize.x >= wideAspect * screenSize.y;
}

Vec2 Canvas::ReferenceFor(Vec2 screenSize) const {
    return SideBySideFor(screenSize) ? wideReferenceResolution : referenceResolution;
}

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    const Vec2 reference = ReferenceFor(screenSize);
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screenSize.x / reference.x;
    const float byHeight = screenSize.y / reference.y;
    // The smaller factor fits both sides: 1920x1080 on a 1920x1200 reference gives min(1, 0.9) =
    // 0.9.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats ratios evenly: factors 1 and 4 at m = 0.5 give 2, not 2.5.
    return std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * m);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(ScreenSize()); }

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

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
    // The runtime may already be gone when a canvas is disabled, and then there is nothing to
    // unregister from.
    if (Runtime* runtime = Runtime::CurrentOrNull()) InterfaceSystem::Of(*runtime).Unregister(*this);
}

}  // namespace railslide::platform
