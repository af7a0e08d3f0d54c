/*
 * Turns active colliders into world-space spheres and axis-aligned boxes, tests them pairwise and
 * reports only pairs absent from the last Step. Register and Unregister keep the collider list;
 * Step rebuilds the shapes and the sorted pair list from it, compares that with the previous list,
 * and calls Tell for both sides of each new pair.
 */
#include "platform/scene/TriggerContacts.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Collider.h"
#include "platform/scene/GameObject.h"

namespace railslide::platform {

TriggerContacts::TriggerContacts() {
    colliders.reserve(256);
    shapes.reserve(256);
    previous.reserve(1024);
    current.reserve(1024);
    enters.reserve(256);
}

std::uint32_t TriggerContacts::Register(Collider& collider) {
    colliders.push_back(&collider);
    // Step adds at most one shape per collider, so matching the capacity here keeps that list from
    // allocating.
    if (shapes.capacity() < colliders.size()) shapes.reserve(colliders.capacity());
    // Ids count up and are not handed out again on Unregister, so a new collider is not mistaken
    // for one in an old pair.
    return nextId++;
}

void TriggerContacts::Unregister(Collider& collider) { std::erase(colliders, &collider); }

bool TriggerContacts::Overlap(const Shape& a, const Shape& b) {
    if (a.sphere && b.sphere) {
        const Vec3 d = a.center - b.center;
        const float r = a.extents.x + b.extents.x;
        return glm::dot(d, d) <= r * r;
    }
    if (!a.sphere && !b.sphere) {
        const Vec3 d = glm::abs(a.center - b.center);
        const Vec3 r = a.extents + b.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    const Shape& s = a.sphere ? a : b;
    const Shape& box = a.sphere ? b : a;
    // The box point nearest the sphere's centre; a centre inside the box is its own nearest point,
    // giving distance 0.
    const Vec3 closest = glm::clamp(s.center, box.center - box.extents, box.center + box.extents);
    const Vec3 d = s.center - closest;
    return glm::dot(d, d) <= s.extents.x * s.extents.x;
}

void TriggerContacts::Tell(Collider& self, Collider& other) {
    GameObject& object = self.gameObject;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.GetComponentAt(i);
        if (c.enabled && !c.destroyed) c.OnTriggerEnter(other.gameObject);
    }
}

void TriggerContacts::Step() {
    shapes.clear();
    for (Collider* c : colliders) {
        if (!c->IsActive()) continue;
        const Transform& t = c->transform;
        const Vec3 scale = glm::abs(t.LossyScale());
        Shape s{c, t.TransformPoint(c->center), Vec3(0.0f), c->shape == Collider::Shape::Sphere};
        if (s.sphere) {
            // A sphere stays a sphere under uneven scale by taking the largest axis: radius 2 with
            // scale (1, 3, 2) gives 6.
            s.extents.x = c->radius * std::max(scale.x, std::max(scale.y, scale.z));
        } else {
            const glm::mat3 r = glm::mat3_cast(t.Rotation());
            const Vec3 e = c->halfExtents * scale;
            // Half extents of the world box around the turned box.
            s.extents = glm::abs(r[0]) * e.x + glm::abs(r[1]) * e.y + glm::abs(r[2]) * e.z;
        }
        shapes.push_back(s);
    }

    current.clear();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            Collider& a = *shapes[i].collider;
            Collider& b = *shapes[j].collider;
            if (!a.isTrigger && !b.isTrigger) continue;
            if (&a.gameObject == &b.gameObject) continue;
            if (!Overlap(shapes[i], shapes[j])) continue;
            current.push_back(a.Id() < b.Id() ? Pair{a.Id(), b.Id(), &a, &b} : Pair{b.Id(), a.Id(), &b, &a});
        }
    }
    std::sort(current.begin(), current.end());

    enters.clear();
    std::size_t p = 0;
    // Both lists are sorted, so one pass finds the new pairs. With previous (1,2), (1,5) and
    // current (1,5), (2,3), only (2,3) is entered.
    for (std::size_t i = 0; i < current.size(); ++i) {
        while (p < previous.size() && previous[p] < current[i]) ++p;
        if (p < previous.size() && previous[p] == current[i]) continue;
        enters.push_back(current[i]);
    }
    // Swapped before the calls, so a handler reading ContactCount sees this frame's pairs.
    std::swap(previous, current);

    // Destruction waits for the end of the frame, so every collider here outlives the calls.
    for (const Pair& e : enters) {
        Tell(*e.first, *e.second);
        Tell(*e.second, *e.first);
    }
}

}  // namespace railslide::platform
