#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/motion/Ease.h"
#include "platform/motion/TweenHandle.h"
#include "platform/scene/Handle.h"

namespace railslide::platform {

class Time;
class Transform;

// Runs every tween of a runtime, stepping them in creation order in scaled time. A tween ends
// exactly on its end value, in the first frame by which its duration has passed (counted from
// the frame after it was made), and then runs its completion action once. One whose target
// has died is dropped without a word.
class TweenService {
public:
    TweenService(std::uint32_t runtimeSerial, const Time& time);
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    TweenHandle Move(Transform& target, Vec3 to, float duration);
    TweenHandle MoveLocal(Transform& target, Vec3 to, float duration);
    TweenHandle Scale(Transform& target, Vec3 to, float duration);
    // One component of the local scale: axis 0, 1 or 2 for x, y or z.
    TweenHandle ScaleAxis(Transform& target, int axis, float to, float duration);
    // Any float that lives inside `owner` (an alpha, a canvas group's fade). The value is
    // written only while the owner is alive.
    TweenHandle Value(const WeakRef& owner, float& value, float to, float duration);

    bool IsActive(const TweenHandle& handle) const;
    void Kill(const TweenHandle& handle);
    // Kills every tween whose target is this object (or, for Value, whose owner it is).
    void KillAll(const Object& target);
    void SetEase(const TweenHandle& handle, Ease ease);
    void SetDelay(const TweenHandle& handle, float seconds);
    void SetOnComplete(const TweenHandle& handle, std::function<void()> action);

    // The tweens slot of a frame.
    void Step();

    int ActiveCount() const;

private:
    enum class Kind { Move, MoveLocal, Scale, ScaleAxis, Value };
    struct Tween {
        Kind kind = Kind::Move;
        WeakRef target;
        Transform* transform = nullptr;
        float* value = nullptr;
        Vec3 from{0.0f, 0.0f, 0.0f};
        Vec3 to{0.0f, 0.0f, 0.0f};
        int axis = 0;
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;
        Ease ease = Ease::Linear;
        bool started = false;
        bool active = false;
        int createdFrame = 0;
        std::uint32_t generation = 1;
        std::function<void()> onComplete;
    };
    struct Ticket {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    TweenHandle Add(Kind kind, const WeakRef& target, Transform* transform, float* value, Vec3 to, int axis, float duration);
    Tween* Lookup(const TweenHandle& handle);
    const Tween* Lookup(const TweenHandle& handle) const;
    void Retire(std::uint32_t slot);
    static void CaptureStart(Tween& t);
    static void Apply(Tween& t, float progress, bool done);

    std::uint32_t runtimeSerial;
    const Time& time;
    std::vector<Tween> tweens;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Ticket> order;
};

}  // namespace railslide::platform
