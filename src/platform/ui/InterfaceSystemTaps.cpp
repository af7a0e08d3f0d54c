/*
 * Predicts what a press at the centre of an element would do, without pressing anything. CheckTap
 * finds a node by label or name and CheckNode compares it with the node that Hit returns, then
 * climbs from there to see who would answer. Labels, NamedAncestor and IsWithin read the nodes by
 * index, so they all have to run on the same Refresh. ElementStates puts the same check to the
 * labelled nodes in one pass.
 */
#include <map>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/InterfaceSystem.h"

// What a script's tap would do, asked the way a press is dispatched: scripts and testers rely
// on a tap that cannot reach its element failing loudly instead of pressing something else.

namespace railslide::platform {

namespace {

// The same test that Press uses to pick its handler; the two have to agree or the verdicts would
// be wrong.
bool HasPointerDownHandler(const GameObject& object) {
    for (int c = 0; c < object.ComponentCount(); ++c) {
        Component& component = object.GetComponentAt(c);
        if (component.IsActive() && dynamic_cast<IPointerDownHandler*>(&component)) return true;
    }
    return false;
}

// Looks at no active flag. It is asked only after the search of the active nodes has failed, so a
// match here is taken as hidden.
bool FindInactive(const GameObject& object, std::string_view name) {
    if (object.name == name) return true;
    for (int i = 0; i < object.transform.ChildCount(); ++i) {
        if (FindInactive(object.transform.GetChild(i).GetGameObject(), name)) return true;
    }
    return false;
}

}  // namespace

int InterfaceSystem::NamedAncestor(int index) const {
    for (int p = nodes[static_cast<std::size_t>(index)].parent; p >= 0; p = nodes[static_cast<std::size_t>(p)].parent) {
        if (!nodes[static_cast<std::size_t>(p)].object->name.empty()) return p;
    }
    return -1;
}

// An element counts as within itself.
bool InterfaceSystem::IsWithin(int index, int ancestor) const {
    for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        if (i == ancestor) return true;
    }
    return false;
}

// The output runs parallel to the nodes, with an empty label for an unnamed one. Two elements
// named "buy" under "shop" and "menu" become "shop/buy" and "menu/buy"; with no named ancestor the
// label is "/buy". Two of one name under the same ancestor still share a label.
void InterfaceSystem::Labels(std::vector<std::string>& out) const {
    // The keys are views into the objects' names, so the names must not change while the map is in
    // use.
    std::map<std::string_view, int> uses;
    for (const Node& node : nodes) {
        if (!node.object->name.empty()) ++uses[node.object->name];
    }
    out.assign(nodes.size(), std::string());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::string& name = nodes[i].object->name;
        if (name.empty()) continue;
        if (uses[name] == 1) {
            out[i] = name;
            continue;
        }
        const int parent = NamedAncestor(static_cast<int>(i));
        out[i] = (parent >= 0 ? nodes[static_cast<std::size_t>(parent)].object->name : std::string()) + "/" + name;
    }
}

bool InterfaceSystem::ExistsInactive(std::string_view name) const {
    for (const Canvas* canvas : canvases) {
        if (canvas->IsRoot() && FindInactive(canvas->gameObject, name)) return true;
    }
    return false;
}

// The order of the tests decides the verdict: size and screen come first, then who takes the
// press, and only when nothing above took it the element's own reasons.
InterfaceSystem::TapCheck InterfaceSystem::CheckNode(int index, const std::vector<std::string>& labels) const {
    const Node& node = nodes[static_cast<std::size_t>(index)];
    TapCheck check;
    if (node.screen.IsEmpty()) {
        check.verdict = TapVerdict::Hidden;
        return check;
    }
    check.point = node.screen.Center();
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (!screen.Contains(check.point)) {
        check.verdict = TapVerdict::OffScreen;
        return check;
    }

    const int hit = Hit(check.point);
    // A hit on a child, such as the text on a button, counts as a hit on the element.
    if (hit >= 0 && IsWithin(hit, index)) {
        // The press lands on it. Whoever answers decides: the nearest button, else a handler.
        for (int i = hit; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
            const Node& n = nodes[static_cast<std::size_t>(i)];
            if (n.button) {
                if (!n.button->enabled || !n.button->interactable) {
                    // A switched-off button above the element lets the press go on to what
                    // holds it; the element's own is the element switched off.
                    if (!n.button->enabled && !IsWithin(i, index)) continue;
                    check.verdict = TapVerdict::Disabled;
                } else {
                    // The button itself is ready here, so a refusal comes from a group on it or
                    // above it.
                    check.verdict = n.interactable ? TapVerdict::Reaches : TapVerdict::NoInputYet;
                }
                return check;
            }
            if (HasPointerDownHandler(*n.object)) {
                check.verdict = TapVerdict::Reaches;
                return check;
            }
        }
        check.verdict = TapVerdict::TakesNoPresses;
        return check;
    }

    if (hit >= 0) {
        // An unnamed taker is reported by its nearest named ancestor, so the message has something
        // to point to.
        const int shown = nodes[static_cast<std::size_t>(hit)].object->name.empty() ? NamedAncestor(hit) : hit;
        check.other = shown >= 0 ? labels[static_cast<std::size_t>(shown)] : std::string();
        const Node& taker = nodes[static_cast<std::size_t>(hit)];
        // Comes before the covering test, so an overlay that holds input back reads as a wait and
        // not as an obstacle.
        if (taker.canvas && taker.canvas->holdsInput) {
            check.verdict = TapVerdict::NoInputYet;
            return check;
        }
        // Later nodes are drawn above: it covers the element, or clips it when it belongs to
        // the element's own container.
        if (hit > index) {
            // Say "scroll" is node 3, the element node 5 and an unnamed footer of the same
            // container node 9. The footer takes the press, shown becomes 3, and node 5 lies
            // within 3: clipped by "scroll". Had the footer a name, shown would be 9 and the
            // verdict Covered.
            check.verdict = shown >= 0 && IsWithin(index, shown) ? TapVerdict::Clipped : TapVerdict::Covered;
            return check;
        }
    }
    // Either nothing was hit or the taker lies beneath, so the element itself let the press
    // through. What remains is which condition of Hittable failed.
    if (node.pressAlpha <= VisibleAlpha) {
        check.verdict = TapVerdict::Transparent;
    } else if (!node.raycast) {
        check.verdict = TapVerdict::NoInputYet;
    } else {
        check.verdict = TapVerdict::TakesNoPresses;
    }
    return check;
}

// Tries the exact label first, then the plain name, then "parent/name". Each pass runs from the
// topmost node down and is skipped once a target is found, so a label wins over a plain name.
InterfaceSystem::TapCheck InterfaceSystem::CheckTap(std::string_view name) {
    Refresh();
    std::vector<std::string> labels;
    Labels(labels);
    int target = -1;
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0 && target < 0; --i) {
        if (labels[static_cast<std::size_t>(i)] == name) target = i;
    }
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0 && target < 0; --i) {
        if (nodes[static_cast<std::size_t>(i)].object->name == name) target = i;
    }
    // "parent/name" also finds a name that does not repeat just now.
    if (const auto slash = name.rfind('/'); target < 0 && slash != std::string_view::npos) {
        for (int i = static_cast<int>(nodes.size()) - 1; i >= 0 && target < 0; --i) {
            const int parent = NamedAncestor(i);
            // The last slash divides the text: "a/b/c" asks for "c" whose nearest named ancestor
            // is "a/b".
            if (parent >= 0 && nodes[static_cast<std::size_t>(i)].object->name == name.substr(slash + 1) &&
                nodes[static_cast<std::size_t>(parent)].object->name == name.substr(0, slash)) {
                target = i;
            }
        }
    }
    if (target < 0) {
        TapCheck check;
        const auto slash = name.rfind('/');
        // Only the part after the slash is looked for, so a hidden element is reported even if its
        // parent does not match.
        const std::string_view own = slash == std::string_view::npos ? name : name.substr(slash + 1);
        check.verdict = ExistsInactive(own) ? TapVerdict::Hidden : TapVerdict::Missing;
        return check;
    }
    return CheckNode(target, labels);
}

std::string InterfaceSystem::Explain(std::string_view name, const TapCheck& check) {
    const std::string quoted = "'" + std::string(name) + "'";
    const std::string other = check.other.empty() ? std::string("an unnamed element") : "'" + check.other + "'";
    switch (check.verdict) {
        case TapVerdict::Reaches: return quoted + " can be tapped";
        case TapVerdict::Missing: return "no active interface element named " + quoted;
        case TapVerdict::Hidden: return quoted + " is hidden";
        case TapVerdict::Transparent: return quoted + " is transparent";
        case TapVerdict::OffScreen: return quoted + " is off screen";
        case TapVerdict::Clipped: return quoted + " is clipped by " + other;
        case TapVerdict::Covered: return quoted + " is covered by " + other;
        case TapVerdict::Disabled: return quoted + " is disabled";
        case TapVerdict::NoInputYet: return quoted + " takes no input yet";
        case TapVerdict::TakesNoPresses:
            // The taker is mentioned only when the press lands on something beneath the element.
            return quoted + " takes no presses" + (check.other.empty() ? std::string() : " (a press there reaches " + other + ")");
    }
    return quoted;
}

// Of several nodes with one label the first in draw order is reported. An element that is merely
// covered or off screen comes out neither tappable nor disabled.
void InterfaceSystem::ElementStates(std::vector<ElementState>& out) {
    out.clear();
    Refresh();
    std::vector<std::string> labels;
    Labels(labels);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (labels[i].empty()) continue;
        bool seen = false;
        for (const ElementState& e : out) seen = seen || e.label == labels[i];
        if (seen) continue;
        ElementState state;
        state.label = labels[i];
        state.tappable = CheckNode(static_cast<int>(i), labels).verdict == TapVerdict::Reaches;
        const Button* button = nodes[i].button;
        // A group that refuses input counts as disabled here, while CheckNode calls it NoInputYet.
        state.disabled = button && (!button->enabled || !button->interactable || !nodes[i].interactable);
        out.push_back(std::move(state));
    }
}

}  // namespace railslide::platform
