#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace railslide::platform {

// Where an interface element sits, in the reference pixels of its canvas (y up). The anchors
// are fractions of the parent's rectangle; with both anchors on one point the element keeps
// `sizeDelta` as its size, and with them apart it stretches with the parent, `sizeDelta`
// then being what it adds to the anchored span. `anchoredPosition` moves the pivot away from
// the anchor point (the anchors' span taken at the pivot's fractions).
//
// The transform's local scale scales the element and everything beneath it about its pivot
// (the stars' pop and the play button's squash rely on this); the transform's position is not
// used by the interface.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle around its pivot, in its own unscaled reference pixels: x and y
    // are the lower-left corner relative to the pivot.
    Rect GetRect() const;
    // The rectangle on the screen in pixels, origin at the lower-left corner, scales applied.
    Rect ScreenRect() const;

    // One anchor point, which is also the pivot: the common case of a fixed-size element
    // pinned to a spot of its parent (0.5, 1 is the top centre).
    RectTransform& SetAnchor(Vec2 anchor);
    // Fills the parent, less `inset` reference pixels on every side.
    RectTransform& Stretch(float inset = 0.0f);
    RectTransform& SetSize(Vec2 size);
    RectTransform& SetPosition(Vec2 position);

    // The object's rect transform, added if it has none.
    static RectTransform& Of(GameObject& object);

    // How an element maps into its canvas: canvas point = origin + scale * local point, with
    // `local` the element's rectangle around its pivot.
    struct Placement {
        Vec2 origin{0.0f, 0.0f};
        Vec2 scale{1.0f, 1.0f};
        Rect local;

        Rect InCanvas() const {
            return Rect::FromCorners(origin + scale * local.Min(), origin + scale * local.Max());
        }
    };
    // This element inside a parent placed at `parent`.
    Placement PlaceIn(const Placement& parent) const;
    // This element as the root of a canvas of `size` reference pixels.
    Placement PlaceAsRoot(Vec2 size) const;
    // Walks up to the canvas; `canvasScale` receives its screen pixels per reference pixel
    // (1 for an element outside any canvas).
    Placement Resolve(float& canvasScale) const;
};

}  // namespace railslide::platform
