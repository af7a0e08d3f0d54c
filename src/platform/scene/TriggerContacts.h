#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace railslide::platform {

class Collider;

// Finds the pairs of active colliders that began touching this frame and tells both sides.
// Every pair is tested (the playfield has a few hundred colliders at most); the buffers are
// kept between frames, so steady play allocates nothing.
class TriggerContacts {
public:
    TriggerContacts();
    TriggerContacts(const TriggerContacts&) = delete;
    TriggerContacts& operator=(const TriggerContacts&) = delete;

    std::uint32_t Register(Collider& collider);
    void Unregister(Collider& collider);

    // The contacts slot of a frame: OnTriggerEnter(other) on every active component of each
    // object of a new pair, first object first. A pair that separates and touches again is a
    // new contact; so is one whose collider was switched off and on again.
    void Step();

    int ContactCount() const { return static_cast<int>(previous.size()); }

private:
    struct Shape {
        Collider* collider;
        Vec3 center;
        Vec3 extents;  // box half extents in world axes; x holds the radius of a sphere
        bool sphere;
    };
    // Ordered by ids; the pointers are only used in the frame the pair was found.
    struct Pair {
        std::uint32_t a;
        std::uint32_t b;
        Collider* first;
        Collider* second;
        friend bool operator<(const Pair& l, const Pair& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; }
        friend bool operator==(const Pair& l, const Pair& r) { return l.a == r.a && l.b == r.b; }
    };
    static bool Overlap(const Shape& a, const Shape& b);
    static void Tell(Collider& self, Collider& other);

    std::uint32_t nextId = 1;
    std::vector<Collider*> colliders;
    std::vector<Shape> shapes;
    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<Pair> enters;
};

}  // namespace railslide::platform
