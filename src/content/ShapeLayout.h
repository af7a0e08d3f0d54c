#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {
class Canvas;
class RectTransform;
}  // namespace railslide::platform

namespace railslide::content {

// Where an element of a canvas sits: its anchors, pivot, position and size, as a RectTransform
// holds them.
struct Spot {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

    // Centred on `centre`, measured from one anchor point.
    static Spot Centred(Vec2 anchor, Vec2 centre, Vec2 size);
    // The anchor point is the pivot too: an edge or a corner pinned `position` from there.
    static Spot Pinned(Vec2 anchor, Vec2 position, Vec2 size);
    static Spot Of(const platform::RectTransform& rect);
    void ApplyTo(platform::RectTransform& rect) const;
};

// A canvas's second arrangement, for a short wide screen (a phone on its side, a wide window),
// where the canvas takes its wide reference: the elements given a wide spot move there, and
// back to where they were built when the screen turns upright again. Whatever else the shape
// decides (a camera's framing, a grid's columns) goes through OnChange. It follows the screen
// from frame to frame, so a window dragged wider or a phone turned is laid out again at once.
class ShapeLayout : public platform::Component {
public:
    const platform::Canvas* canvas = nullptr;

    // `rect` goes to `wide` on a wide screen; where it is now is where it sits on the others.
    void Wide(platform::RectTransform& rect, const Spot& wide);
    void Wide(platform::Component& element, const Spot& wide);
    // Called with the current shape at once, then whenever it changes.
    void OnChange(std::function<void(bool sideBySide)> change);

    bool SideBySide() const;
    // Lays the canvas out for the current screen, whether or not its shape changed.
    void Apply();

    // The layout of this canvas, added if it has none.
    static ShapeLayout& Of(platform::Canvas& canvas);

protected:
    void Update() override;

private:
    struct Entry {
        platform::RectTransform* rect;
        Spot upright;
        Spot wide;
    };
    std::vector<Entry> entries;
    std::vector<std::function<void(bool)>> changes;
    std::optional<bool> applied;
};

}  // namespace railslide::content
