/*
 * Swaps canvas elements between two stored spots. Wide and OnChange fill the lists, Update notices
 * a shape other than the one last applied, and Apply moves the rects before it runs the callbacks,
 * which therefore see the new spots. Rects are held by raw pointer, so they must live as long as
 * the layout is applied.
 */
#include "content/ShapeLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace railslide::content {

using namespace platform;

Spot Spot::Centred(Vec2 anchor, Vec2 centre, Vec2 size) {
    return {anchor, anchor, Vec2(0.5f, 0.5f), centre, size};
}

Spot Spot::Pinned(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }

Spot Spot::Of(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void Spot::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

void ShapeLayout::Wide(RectTransform& rect, const Spot& wide) {
    // The upright spot is read before the wide one goes on. Registering a rect again while it is
    // wide would record the wide spot as upright.
    entries.push_back({&rect, Spot::Of(rect), wide});
    if (applied && *applied) wide.ApplyTo(rect);
}

void ShapeLayout::Wide(Component& element, const Spot& wide) { Wide(RectTransform::Of(element.gameObject), wide); }

void ShapeLayout::OnChange(std::function<void(bool)> change) {
    change(SideBySide());
    changes.push_back(std::move(change));
}

bool ShapeLayout::SideBySide() const { return canvas && canvas->SideBySide(); }

void ShapeLayout::Apply() {
    const bool wide = SideBySide();
    applied = wide;
    for (const Entry& entry : entries) (wide ? entry.wide : entry.upright).ApplyTo(*entry.rect);
    for (const auto& change : changes) change(wide);
}

void ShapeLayout::Update() {
    // `applied` starts empty, which equals neither shape, so the first Update lays out unless
    // Apply has already run.
    if (applied != SideBySide()) Apply();
}

ShapeLayout& ShapeLayout::Of(Canvas& canvas) {
    ShapeLayout* layout = canvas.GetComponent<ShapeLayout>();
    if (!layout) layout = &canvas.gameObject.AddComponent<ShapeLayout>();
    layout->canvas = &canvas;
    return *layout;
}

}  // namespace railslide::content
