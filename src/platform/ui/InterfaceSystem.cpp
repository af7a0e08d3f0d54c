/*
 * Flattens the object trees under the active root canvases into one list of nodes in draw order,
 * and answers pointer, lookup, key and drawing questions from that list. Refresh rebuilds it, so
 * node indices and references are good only until the next Refresh. Parents come before their
 * children and lower canvases before upper ones, which is why searches for the topmost element run
 * backwards and drawing runs forwards. PointerStep turns input into a Press and a later Release;
 * between the two only the tracked pointer and the pressed button are remembered.
 */
#include "platform/ui/InterfaceSystem.h"

#include <memory>
#include <utility>

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace railslide::platform {

namespace {

// The runtime's step-3 hook owns the system, so it goes with the runtime and is found from it.
struct PointerStepHook {
    // std::function needs a copyable target, so the system is shared: a copied hook refers to the
    // same system.
    std::shared_ptr<InterfaceSystem> system;
    std::function<void()> previous;
    void operator()() const {
        if (previous) previous();
        system->PointerStep();
    }
};

}  // namespace

struct InterfaceSystem::Walk {
    InterfaceSystem& system;
    float canvasScale;
    const Canvas* canvas;

    // The inherited state is passed by value, so a group affects its own object and what lies
    // beneath it but not its siblings. A group of alpha 0.5 inside another of 0.5 gives alpha
    // 0.25; if the inner one is pressableWhileFaded, pressAlpha stays at 0.5.
    void Visit(GameObject& object, int parent, const RectTransform::Placement* parentPlacement, float alpha,
               float pressAlpha, bool raycast, bool interactable) {
        if (!object.ActiveInHierarchy()) return;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        Button* button = nullptr;
        GridLayoutGroup* grid = nullptr;
        // Groups are folded in before the node is made, so a group also applies to the element it
        // sits on. Of the other kinds the first one found counts.
        for (int i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.GetComponentAt(i);
            if (!rect) rect = dynamic_cast<RectTransform*>(&c);
            if (!graphic) graphic = dynamic_cast<Graphic*>(&c);
            if (!button) button = dynamic_cast<Button*>(&c);
            if (!grid) grid = dynamic_cast<GridLayoutGroup*>(&c);
            if (auto* group = dynamic_cast<CanvasGroup*>(&c)) {
                alpha *= group->alpha;
                if (!group->pressableWhileFaded) pressAlpha *= group->alpha;
                raycast = raycast && group->blocksRaycasts;
                interactable = interactable && group->interactable;
            }
        }
        RectTransform::Placement placement;
        // An object without a RectTransform gets no node; its children hang from the nearest
        // ancestor's node and placement.
        int self = parent;
        if (rect) {
            placement = parentPlacement ? rect->PlaceIn(*parentPlacement) : rect->PlaceAsRoot(RootSize(object));
            // Must come before the loop over the children, whose visits work out their placements.
            if (grid) grid->ArrangeIn(placement.local);
            const Rect inCanvas = placement.InCanvas();
            Node node;
            node.object = &object;
            node.graphic = graphic;
            node.button = button;
            node.screen = {inCanvas.x * canvasScale, inCanvas.y * canvasScale, inCanvas.width * canvasScale,
                           inCanvas.height * canvasScale};
            node.alpha = alpha;
            node.pressAlpha = pressAlpha;
            node.pixelScale = placement.scale.y * canvasScale;
            node.parent = parent;
            node.raycast = raycast;
            node.interactable = interactable;
            node.canvas = canvas;
            self = static_cast<int>(system.nodes.size());
            system.nodes.push_back(node);
            // Points at a local of this call, which outlives the recursion below.
            parentPlacement = &placement;
        }
        for (int i = 0; i < object.transform.ChildCount(); ++i) {
            Visit(object.transform.GetChild(i).GetGameObject(), self, parentPlacement, alpha, pressAlpha, raycast,
                  interactable);
        }
    }

    static Vec2 RootSize(const GameObject& object) {
        const auto* canvas = object.GetComponent<Canvas>();
        return canvas ? canvas->Size() : Vec2(0.0f, 0.0f);
    }
};

InterfaceSystem::InterfaceSystem(Runtime& runtime) : runtime(runtime) {
    canvases.reserve(16);
    nodes.reserve(512);
    drawItems.reserve(512);
}

InterfaceSystem& InterfaceSystem::Of(Runtime& runtime) {
    // The target is found only while the hook itself is the stored function. Wrapping it in
    // another callable would hide the system from this lookup and from Find.
    if (auto* hook = runtime.interfacePointerStep.target<PointerStepHook>()) return *hook->system;
    // A step function that was already set moves into the hook and runs first. The reference below
    // is taken before the hook is moved and stays good, because the move passes on the pointer and
    // leaves the system where it is.
    PointerStepHook hook{std::make_shared<InterfaceSystem>(runtime), std::move(runtime.interfacePointerStep)};
    InterfaceSystem& system = *hook.system;
    runtime.interfacePointerStep = std::move(hook);
    return system;
}

InterfaceSystem& InterfaceSystem::Current() { return Of(Runtime::Current()); }

InterfaceSystem* InterfaceSystem::Find(Runtime& runtime) {
    auto* hook = runtime.interfacePointerStep.target<PointerStepHook>();
    return hook ? hook->system.get() : nullptr;
}

// A second registration is ignored, so a canvas is not walked and drawn twice.
void InterfaceSystem::Register(Canvas& canvas) {
    for (const Canvas* c : canvases) {
        if (c == &canvas) return;
    }
    canvases.push_back(&canvas);
}

void InterfaceSystem::Unregister(Canvas& canvas) { std::erase(canvases, &canvas); }

void InterfaceSystem::SortCanvases() {
    // Insertion sort: a handful of canvases, nearly always in order already, and no buffer.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Equal sort orders fall back to the creation index, which keeps the order the same from
        // one Refresh to the next.
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->CreationIndex() < b->CreationIndex();
    };
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        std::size_t j = i;
        for (; j > 0 && before(c, canvases[j - 1]); --j) canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
}

void InterfaceSystem::Refresh() {
    SortCanvases();
    nodes.clear();
    for (Canvas* canvas : canvases) {
        // A nested canvas is reached through the walk of its root, and its nodes carry the root as
        // their canvas.
        if (!canvas->IsRoot() || !canvas->gameObject.ActiveInHierarchy()) continue;
        Walk walk{*this, canvas->ScaleFactor(), canvas};
        walk.Visit(canvas->gameObject, -1, nullptr, 1.0f, 1.0f, true, true);
    }
}

// Tests pressAlpha and not alpha, so an element can be too faint to draw and still take presses.
bool InterfaceSystem::Hittable(const Node& node) const {
    return node.graphic && node.graphic->raycastTarget && node.raycast && node.pressAlpha > VisibleAlpha &&
           !node.screen.IsEmpty();
}

int InterfaceSystem::Hit(Vec2 point) const {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const Node& node = nodes[static_cast<std::size_t>(i)];
        if (Hittable(node) && node.screen.Contains(point)) return i;
    }
    return -1;
}

// A disabled button is passed over in favour of one further up. A button that is enabled but not
// interactable is still returned, so the callers refuse the press instead of giving it to a button
// behind it.
int InterfaceSystem::ButtonNodeFrom(int index) const {
    for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        const Button* button = nodes[static_cast<std::size_t>(i)].button;
        if (button && button->enabled) return i;
    }
    return -1;
}

void InterfaceSystem::Press(Vec2 point) {
    Refresh();
    const int hit = Hit(point);
    if (hit < 0) return;
    IPointerDownHandler* handler = nullptr;
    // The handler search is separate from the button search: one press can reach both, on
    // different elements.
    for (int i = hit; i >= 0 && !handler; i = nodes[static_cast<std::size_t>(i)].parent) {
        const GameObject& object = *nodes[static_cast<std::size_t>(i)].object;
        for (int c = 0; c < object.ComponentCount() && !handler; ++c) {
            Component& component = object.GetComponentAt(c);
            if (component.IsActive()) handler = dynamic_cast<IPointerDownHandler*>(&component);
        }
    }
    const int b = ButtonNodeFrom(hit);
    if (b >= 0) {
        const Node& node = nodes[static_cast<std::size_t>(b)];
        if (node.button->interactable && node.interactable) {
            node.button->pressed = true;
            // Remembered as a handle because frames pass before the release, and the button may be
            // gone by then.
            pressed = Handle<Button>(*node.button);
        }
    }
    // Called last, since the handler may change the interface and leave the nodes out of date.
    if (handler) handler->OnPointerDown(point);
}

void InterfaceSystem::Release(Vec2 point, bool cancelled) {
    Button* button = pressed.Get();
    // Cleared before the click is raised, so nothing stays pressed whatever the listeners do.
    pressed.Reset();
    if (!button) return;
    button->pressed = false;
    if (cancelled) return;
    // The interface may have changed since the press, so the hit is worked out afresh where the
    // pointer was let go.
    Refresh();
    const int b = ButtonNodeFrom(Hit(point));
    if (b < 0) return;
    const Node& node = nodes[static_cast<std::size_t>(b)];
    if (node.button != button || !button->interactable || !node.interactable) return;
    button->onClick.Raise();
}

// Follows one pointer at a time. Tracking starts even when the press hits nothing, so a finger put
// down on empty space has to lift before another press counts.
void InterfaceSystem::PointerStep() {
    const Input& input = runtime.input;
    if (tracking == Tracking::None) {
        if (input.ButtonDown(0)) {
            tracking = Tracking::Mouse;
            Press(input.Mouse());
        } else if (input.Touches() > 0 && input.TouchAt(0).phase == TouchPhase::Began) {
            tracking = Tracking::Touch;
            trackedFinger = input.TouchAt(0).fingerId;
            Press(input.TouchAt(0).position);
        }
        return;
    }
    if (tracking == Tracking::Mouse) {
        if (input.ButtonUp(0)) {
            tracking = Tracking::None;
            Release(input.Mouse(), false);
        }
        return;
    }
    for (int i = 0; i < input.Touches(); ++i) {
        const Touch touch = input.TouchAt(i);
        if (touch.fingerId != trackedFinger) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Set before Release, so tracking has already ended when the click listeners run.
            tracking = Tracking::None;
            Release(touch.position, touch.phase == TouchPhase::Canceled);
        }
        return;
    }
    // The finger is gone without a word: drop it rather than wait for it forever.
    tracking = Tracking::None;
    // The point is a filler: a cancelled release returns before it looks at the position.
    Release(Vec2(0.0f, 0.0f), true);
}

// Neither alpha nor size is tested, so a faded or empty element is found too. With a repeated name
// the one drawn last wins.
GameObject* InterfaceSystem::FindElement(std::string_view name) {
    Refresh();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->object->name == name) return it->object;
    }
    return nullptr;
}

// On failure the output is left untouched.
bool InterfaceSystem::FindElementCentre(std::string_view name, Vec2& centre) {
    Refresh();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->object->name == name) {
            centre = it->screen.Center();
            return true;
        }
    }
    return false;
}

bool InterfaceSystem::FindElementRect(std::string_view name, Rect& rect) {
    Refresh();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->object->name == name) {
            rect = it->screen;
            return true;
        }
    }
    return false;
}

void InterfaceSystem::ActiveElementNames(std::vector<std::string>& out) {
    out.clear();
    Refresh();
    for (const Node& node : nodes) {
        const std::string& name = node.object->name;
        if (name.empty()) continue;
        bool seen = false;
        for (const std::string& n : out) seen = seen || n == name;
        if (!seen) out.push_back(name);
    }
}

// Returns the object whose graphic stops the press, which may be a child of the button that would
// answer it.
GameObject* InterfaceSystem::ElementAt(Vec2 screenPosition) {
    Refresh();
    const int hit = Hit(screenPosition);
    return hit < 0 ? nullptr : nodes[static_cast<std::size_t>(hit)].object;
}

bool InterfaceSystem::IsModalAt(Vec2 screenPosition) {
    Refresh();
    // Climbs from the hit element, so a modal canvas nested inside a plain one counts as well.
    for (int i = Hit(screenPosition); i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        const Canvas* canvas = nodes[static_cast<std::size_t>(i)].object->GetComponent<Canvas>();
        if (canvas && canvas->modal) return true;
    }
    return false;
}

bool InterfaceSystem::KeysReach(const GameObject& asker) {
    Refresh();
    const Canvas* own = nullptr;
    // No break at the first canvas: the outermost one has to win, because nodes carry their root
    // canvas.
    for (const Transform* t = &asker.transform; t; t = t->Parent()) {
        if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) own = canvas;
    }
    // The nodes run canvas by canvas in draw order: every one after the asker's canvas is above it.
    bool above = own == nullptr;
    // With canvases A below and B above, and B modal with something hittable, an asker on A gets
    // false and one on B gets true, since a canvas does not block itself. An asker on no canvas
    // starts beneath them all.
    for (const Node& node : nodes) {
        if (node.canvas == own) {
            above = true;
            continue;
        }
        if (above && node.canvas && (node.canvas->modal || node.canvas->holdsInput) && Hittable(node)) return false;
    }
    return true;
}

const std::vector<InterfaceDrawItem>& InterfaceSystem::BuildDrawList() {
    Refresh();
    drawItems.clear();
    for (const Node& node : nodes) {
        if (!node.graphic || node.alpha <= VisibleAlpha || node.screen.IsEmpty()) continue;
        Color colour = node.graphic->colour;
        // The tint reaches only the graphic on the button's own object; the graphics of its
        // children keep their colours.
        if (node.button) colour *= node.button->Tint(node.interactable);
        colour.a *= node.alpha;
        // Tested again because the graphic's own colour or the tint can bring the alpha down even
        // when the groups do not.
        if (colour.a <= VisibleAlpha) continue;
        InterfaceDrawItem item;
        item.screenRect = node.screen;
        item.colour = colour;
        if (const auto* image = dynamic_cast<const Image*>(node.graphic)) {
            item.kind = InterfaceDrawItem::Kind::Sprite;
            item.sprite = image->sprite;
        } else if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
            if (text->text.empty()) continue;
            item.kind = InterfaceDrawItem::Kind::Text;
            item.text = text->text;
            // Font size 36 at placement scale 1 and canvas scale 0.5 gives 18 pixels.
            item.pixelHeight = text->fontSize * node.pixelScale;
            item.alignment = text->alignment;
            item.shrinkToFit = text->shrinkToFit;
            item.mayBreak = text->mayBreak;
        } else {
            continue;
        }
        drawItems.push_back(item);
    }
    return drawItems;
}

}  // namespace railslide::platform
