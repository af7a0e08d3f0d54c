#pragma once

#include <cstdint>
#include <functional>

#include "platform/motion/Ease.h"

namespace railslide::platform {

// Names one tween. The setters shape it while it runs and chain:
//     Tweens::Move(transform, target, 0.3f).SetEase(Ease::CircOut).OnComplete([this] { ... });
// Once the tween has ended or been killed the handle reads as inactive and every call on it
// does nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    // Ends it where it stands, without its completion action.
    void Kill() const;

    TweenHandle SetEase(Ease ease) const;
    // Seconds of scaled time before it starts moving; its start value is read when it starts.
    TweenHandle SetDelay(float seconds) const;
    // Runs once, in the frame it reaches its end value. Small captures (a pointer or two) are
    // stored without allocating.
    TweenHandle OnComplete(std::function<void()> action) const;

private:
    friend class TweenService;
    TweenHandle(std::uint32_t runtimeSerial, std::uint32_t slot, std::uint32_t generation)
        : runtimeSerial(runtimeSerial), slot(slot), generation(generation) {}

    std::uint32_t runtimeSerial = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace railslide::platform
