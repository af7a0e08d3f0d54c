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
// logarithmic scale. Canvases draw and take presses by
// sortOrder, a later-made canvas above an earlier one of the same order, so an overlay simply
// takes a higher order.
//
// The canvas sizes its object's RectTransform (added if missing) to the screen. A canvas beneath another canvas is laid out as a plain element of the
// outer one.
class Canvas : public Component {
public:
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

    Vec2 referenceResolution{1080.0f, 1920.0f};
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
