/*
 * Turns anchors, pivots and offsets into rectangles by climbing to the root canvas and placing
 * each element inside its parent on the way back down. Nothing is cached, so GetRect and
 * ScreenRect each repeat the whole walk. GetRect stops at the element's own unscaled rectangle,
 * while ScreenRect goes on to canvas points and then to screen pixels.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace railslide::platform {

namespace {

// Ancestors without a RectTransform are passed over, so their scale has no effect on the element.
const RectTransform* ParentRect(const GameObject& object) {
    for (const Transform* t = object.transform.Parent(); t; t = t->Parent()) {
        if (const auto* rect = t->GetGameObject().GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

Vec2 LocalScale2(const Transform& t) {
    const Vec3 s = t.LocalScale();
    return {s.x, s.y};
}

}  // namespace

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Vec2 parentSize(parent.local.width, parent.local.height);
    // With a parent 1000 wide, x anchors 0 and 1, sizeDelta.x -40 and a centred pivot, the span is
    // 1000 and the width 960.
    const Vec2 span = parentSize * (anchorMax - anchorMin);
    const Vec2 size = span + sizeDelta;
    const Vec2 anchorCorner = parent.local.Min() + parentSize * anchorMin;
    const Vec2 pivotInParent = anchorCorner + span * pivot + anchoredPosition;
    Placement p;
    p.origin = parent.origin + parent.scale * pivotInParent;
    // The element's own scale is left out of its origin, so it grows about its pivot. Children
    // pick it up through parent.scale.
    p.scale = parent.scale * LocalScale2(transform);
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

RectTransform::Placement RectTransform::PlaceAsRoot(Vec2 size) const {
    Placement p;
    // Cancels the pivot offset in `local`, so the canvas's lower-left corner lands on (0, 0)
    // whatever its pivot.
    p.origin = pivot * size;
    p.scale = Vec2(1.0f, 1.0f);
    p.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

RectTransform::Placement RectTransform::Resolve(float& canvasScale) const {
    // A canvas that isn't a root is placed like any other element, and the walk goes on.
    if (const auto* canvas = gameObject.GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
        canvasScale = canvas->ScaleFactor();
        return PlaceAsRoot(canvas->Size());
    }
    if (const RectTransform* parent = ParentRect(gameObject)) return PlaceIn(parent->Resolve(canvasScale));
    canvasScale = 1.0f;
    // The empty parent has no size, so the anchors add nothing and sizeDelta alone is the size.
    return PlaceIn(Placement{});
}

Rect RectTransform::GetRect() const {
    float scale = 1.0f;
    return Resolve(scale).local;
}

Rect RectTransform::ScreenRect() const {
    float scale = 1.0f;
    const Rect r = Resolve(scale).InCanvas();
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

RectTransform& RectTransform::SetAnchor(Vec2 anchor) {
    anchorMin = anchorMax = pivot = anchor;
    return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
    anchorMin = Vec2(0.0f, 0.0f);
    anchorMax = Vec2(1.0f, 1.0f);
    anchoredPosition = Vec2(0.0f, 0.0f);
    sizeDelta = Vec2(-2.0f * inset, -2.0f * inset);
    return *this;
}

RectTransform& RectTransform::SetSize(Vec2 size) {
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::SetPosition(Vec2 position) {
    anchoredPosition = position;
    return *this;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

}  // namespace railslide::platform
