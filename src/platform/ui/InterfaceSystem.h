#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Handle.h"
#include "platform/ui/InterfaceDrawItem.h"
#include "platform/ui/Rect.h"

namespace railslide::platform {

class Button;
class Canvas;
class GameObject;
class Graphic;
class Runtime;

// The interface of one runtime: its canvases, pointer dispatch (frame step 3), element lookup
// and the draw list. It is made with the runtime's first canvas and lives as long as the
// runtime.
//
// Dispatch: a press (mouse button 0, or a first touch) stops on the topmost active element
// whose graphic is a raycast target and contains the point: later canvases above earlier
// ones, later siblings above earlier ones, children above parents. From there the nearest
// pointer-down handler hears the press, and the nearest enabled button takes it if it is
// interactable; its onClick fires when that pointer is released over the same button, still
// interactable.
class InterfaceSystem {
public:
    explicit InterfaceSystem(Runtime& runtime);
    InterfaceSystem(const InterfaceSystem&) = delete;
    InterfaceSystem& operator=(const InterfaceSystem&) = delete;

    // The system of the runtime, made and hooked into its frame on first use.
    static InterfaceSystem& Of(Runtime& runtime);
    static InterfaceSystem& Current();
    // The system of the runtime if it has one, without making it.
    static InterfaceSystem* Find(Runtime& runtime);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Frame step 3.
    void PointerStep();

    // The topmost active element of that name (an object with a RectTransform under an active
    // canvas), or null.
    GameObject* FindElement(std::string_view name);
    // Its centre in screen pixels, for taps by name.
    bool FindElementCentre(std::string_view name, Vec2& centre);
    // Its rectangle in screen pixels (origin at the bottom left, y up).
    bool FindElementRect(std::string_view name, Rect& rect);
    // Names of the active named elements, each once, in draw order.
    void ActiveElementNames(std::vector<std::string>& out);
    // The element a press at this point would stop on, or null.
    GameObject* ElementAt(Vec2 screenPosition);
    // A press at this point would stop on an element of a modal canvas.
    bool IsModalAt(Vec2 screenPosition);
    // The keys' route, as the presses': the top-most modal canvas that shows something to
    // press has them, and what lies beneath it (canvases drawn under it, and the world, which
    // lies under every canvas) has none. Whether they reach `asker`, by the canvas it is on.
    bool KeysReach(const GameObject& asker);

    // Whether a press at the centre of an element would reach it, as a finger's would, and
    // if not, why. `name` is an element's name (the topmost of that name) or its label.
    enum class TapVerdict {
        Reaches,
        Missing,         // no element of that name under a canvas
        Hidden,          // inactive, or of no size
        Transparent,     // faded out, and nothing above takes the press
        OffScreen,
        Clipped,         // under a part of its own container, such as a scroll view's footer
        Covered,         // another element above it takes the press
        Disabled,        // its button is switched off or not interactable
        NoInputYet,      // an overlay holds input back, or its group takes none
        TakesNoPresses,  // nothing of it listens to a press
    };
    struct TapCheck {
        TapVerdict verdict = TapVerdict::Missing;
        Vec2 point;         // where the press would go
        std::string other;  // what covers or clips it, or takes the press instead
    };
    TapCheck CheckTap(std::string_view name);
    // "'level 64' is off screen", "'storeButton' is covered by 'level 22'" ...
    static std::string Explain(std::string_view name, const TapCheck& check);

    // Every named active element once, in draw order, by label: its name, or for a name that
    // repeats "parent/name" with the nearest named ancestor's name.
    struct ElementState {
        std::string label;
        bool tappable = false;
        bool disabled = false;  // has a button that is switched off or not interactable
    };
    void ElementStates(std::vector<ElementState>& out);

    // What to draw this frame, back to front. The buffer is reused.
    const std::vector<InterfaceDrawItem>& BuildDrawList();

private:
    struct Node {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        Button* button = nullptr;
        Rect screen;
        float alpha = 1.0f;
        // The alpha that decides whether it takes presses: groups pressable while faded leave
        // it alone.
        float pressAlpha = 1.0f;
        float pixelScale = 1.0f;
        int parent = -1;
        bool raycast = true;
        bool interactable = true;
        const Canvas* canvas = nullptr;
    };
    struct Walk;

    // Below this a branch is taken as faded out.
    static constexpr float VisibleAlpha = 0.001f;

    void Refresh();
    void SortCanvases();
    int Hit(Vec2 point) const;
    bool Hittable(const Node& node) const;
    // The nearest enabled button from this node up, or -1.
    int ButtonNodeFrom(int index) const;
    void Press(Vec2 point);
    void Release(Vec2 point, bool cancelled);

    // InterfaceSystemTaps.cpp: the checks behind CheckTap, over the nodes of one Refresh.
    void Labels(std::vector<std::string>& out) const;
    int NamedAncestor(int index) const;
    bool IsWithin(int index, int ancestor) const;
    TapCheck CheckNode(int index, const std::vector<std::string>& labels) const;
    bool ExistsInactive(std::string_view name) const;

    Runtime& runtime;
    std::vector<Canvas*> canvases;
    std::vector<Node> nodes;
    std::vector<InterfaceDrawItem> drawItems;

    enum class Tracking { None, Mouse, Touch };
    Tracking tracking = Tracking::None;
    int trackedFinger = -1;
    Handle<Button> pressed;
};

}  // namespace railslide::platform
