#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

class Runtime;

// A contact volume: a sphere or a box around `center` (local). Boxes are tested by the world
// box that holds the turned box, which is exact for the quarter turns of the playfield.
// A pair touches when at least one of the two is a trigger.
class Collider : public Component {
public:
    enum class Shape { Sphere, Box };

    explicit Collider(float radius, bool isTrigger = true);
    explicit Collider(Vec3 halfExtents, bool isTrigger = true);
    ~Collider() override;

    Shape shape;
    float radius = 0.5f;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    Vec3 center{0.0f, 0.0f, 0.0f};
    bool isTrigger = true;

    std::uint32_t Id() const { return id; }

private:
    Runtime& runtime;
    std::uint32_t id;
};

}  // namespace railslide::platform
