#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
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
    // A press at this point would stop on an element of a modal canvas.
    bool IsModalAt(Vec2 screenPosition);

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
    };
    struct Walk;

    void Refresh();
    void SortCanvases();
    int Hit(Vec2 point) const;
    bool Hittable(const Node& node) const;
    // The nearest enabled button from this node up, or -1.
    int ButtonNodeFrom(int index) const;
    void Press(Vec2 point);
    void Release(Vec2 point, bool cancelled);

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
