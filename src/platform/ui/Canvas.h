#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

// The root of an interface. Its layout is made for a portrait reference screen and scaled to
// the real one. By default the canvas expands: the reference rectangle is scaled to fit the
// screen whole, and the screen's extra width or height is extra room, so a layout made for a
// portrait phone never loses its edges on a landscape window. Otherwise it keeps the
// reference width (matchWidthOrHeight 0), the reference height (1) or a blend of the two on a
// logarithmic scale. A screen at least `wideAspect` times as wide as it is high (a phone on
// its side, a wide window) takes `wideReferenceResolution`, a landscape reference, instead: a
// portrait reference shown whole there leaves every button and caption a fraction of its
// size, so such a screen is laid out side by side (a phone 360 CSS pixels wide, on its side,
// keeps its buttons a finger's 44 CSS pixels on this one). Canvases draw and take presses by
// sortOrder, a later-made canvas above an earlier one of the same order, so an overlay simply
// takes a higher order.
//
// The canvas sizes its object's RectTransform (added if missing) to the screen. A canvas beneath another canvas is laid out as a plain element of the
// outer one.
class Canvas : public Component {
public:
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

    Vec2 referenceResolution{1080.0f, 1920.0f};
    Vec2 wideReferenceResolution{1920.0f, 1200.0f};
    // 0: one reference for every shape.
    float wideAspect = 1.5f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // Only with MatchWidthOrHeight.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;
    // A dialog over the game: a press that lands on it belongs to it alone, so the world
    // beneath (the board's swipes) must not take it as well.
    bool modal = false;
    // An overlay that takes every press while it is up to hold the game's input back (the
    // scene fade): an element beneath it takes no input yet.
    bool holdsInput = false;

    // Screen pixels per reference pixel for the current screen.
    float ScaleFactor() const;
    // The same for any screen size.
    float ScaleFactorFor(Vec2 screenSize) const;
    // Whether the current screen, or one of this size, takes the wide reference.
    bool SideBySide() const;
    bool SideBySideFor(Vec2 screenSize) const;
    // The reference the screen's shape picks.
    Vec2 ReferenceFor(Vec2 screenSize) const;
    // The screen in reference pixels.
    Vec2 Size() const;
    // No canvas above it in the hierarchy.
    bool IsRoot() const;

    std::uint64_t CreationIndex() const { return creationIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t creationIndex = 0;
};

}  // namespace railslide::platform
