/*
 * Moves transforms and plain floats toward end values over scaled time. The public starters all go
 * through Add, which fills a recycled slot and queues a ticket; Step then counts down the delay,
 * captures the start value, applies the eased value and, at the end, retires the tween and runs
 * its action. Tweens are stored by value, so a pointer or reference to one holds only until the
 * next Add. Slots are reused at once, and the generation tells a handle or ticket of the old tween
 * from the new one.
 */
#include "platform/motion/TweenService.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace railslide::platform {

TweenService::TweenService(std::uint32_t runtimeSerial, const Time& time) : runtimeSerial(runtimeSerial), time(time) {
    tweens.reserve(256);
    freeSlots.reserve(256);
    order.reserve(256);
}

TweenHandle TweenService::Move(Transform& target, Vec3 to, float duration) {
    return Add(Kind::Move, target.GetGameObject(), &target, nullptr, to, 0, duration);
}

TweenHandle TweenService::MoveLocal(Transform& target, Vec3 to, float duration) {
    return Add(Kind::MoveLocal, target.GetGameObject(), &target, nullptr, to, 0, duration);
}

TweenHandle TweenService::Scale(Transform& target, Vec3 to, float duration) {
    return Add(Kind::Scale, target.GetGameObject(), &target, nullptr, to, 0, duration);
}

TweenHandle TweenService::ScaleAxis(Transform& target, int axis, float to, float duration) {
    // An axis outside 0 to 2 is pulled to the nearest valid one, so 5 becomes 2.
    axis = std::clamp(axis, 0, 2);
    Vec3 end(0.0f, 0.0f, 0.0f);
    end[axis] = to;
    return Add(Kind::ScaleAxis, target.GetGameObject(), &target, nullptr, end, axis, duration);
}

TweenHandle TweenService::Value(const WeakRef& owner, float& value, float to, float duration) {
    // The float must live as long as owner reads as alive, because Step writes through the pointer
    // on that condition alone.
    return Add(Kind::Value, owner, nullptr, &value, Vec3(to, 0.0f, 0.0f), 0, duration);
}

TweenHandle TweenService::Add(Kind kind, const WeakRef& target, Transform* transform, float* value, Vec3 to, int axis,
                              float duration) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens.size());
        tweens.emplace_back();
        freeSlots.reserve(tweens.capacity());
        // Both lists grow along with tweens, which keeps their allocations to the moments when a
        // new slot is added.
        order.reserve(tweens.capacity());
    }
    Tween& t = tweens[slot];
    t.kind = kind;
    t.target = target;
    t.transform = transform;
    t.value = value;
    t.to = to;
    t.axis = axis;
    // A negative duration counts as zero.
    t.duration = std::max(0.0f, duration);
    t.delay = 0.0f;
    t.elapsed = 0.0;
    t.ease = Ease::Linear;
    t.started = false;
    t.active = true;
    // Step skips the tween during this frame, so its first advance falls in the next one whether
    // it was created before or during the pass.
    t.createdFrame = time.frameCount;
    t.onComplete = nullptr;
    order.push_back({slot, t.generation});
    return TweenHandle(runtimeSerial, slot, t.generation);
}

TweenService::Tween* TweenService::Lookup(const TweenHandle& handle) {
    if (handle.runtimeSerial != runtimeSerial || handle.slot >= tweens.size()) return nullptr;
    Tween& t = tweens[handle.slot];
    return t.active && t.generation == handle.generation ? &t : nullptr;
}

const TweenService::Tween* TweenService::Lookup(const TweenHandle& handle) const {
    // The cast only shares the search above, which changes nothing.
    return const_cast<TweenService*>(this)->Lookup(handle);
}

bool TweenService::IsActive(const TweenHandle& handle) const { return Lookup(handle) != nullptr; }

void TweenService::Retire(std::uint32_t slot) {
    Tween& t = tweens[slot];
    t.active = false;
    // Makes existing handles stale. The ticket stays in order until Step sweeps it, and the
    // changed generation marks it as dead even if the slot is reused before then.
    ++t.generation;
    t.target = WeakRef();
    t.transform = nullptr;
    t.value = nullptr;
    t.onComplete = nullptr;
    freeSlots.push_back(slot);
}

void TweenService::Kill(const TweenHandle& handle) {
    // The lookup keeps a stale handle from retiring the tween that now uses its slot.
    if (Lookup(handle)) Retire(handle.slot);
}

void TweenService::KillAll(const Object& target) {
    for (std::uint32_t slot = 0; slot < tweens.size(); ++slot) {
        if (tweens[slot].active && tweens[slot].target.RefersTo(target)) Retire(slot);
    }
}

void TweenService::SetEase(const TweenHandle& handle, Ease ease) {
    // Takes effect at the next step. Progress is worked out afresh from elapsed time, so a change
    // in mid-course can make the value jump.
    if (Tween* t = Lookup(handle)) t->ease = ease;
}

void TweenService::SetDelay(const TweenHandle& handle, float seconds) {
    // Replaces whatever delay is left. On a tween already moving, it holds the value for that long
    // and keeps the start value and elapsed time.
    if (Tween* t = Lookup(handle)) t->delay = std::max(0.0f, seconds);
}

void TweenService::SetOnComplete(const TweenHandle& handle, std::function<void()> action) {
    if (Tween* t = Lookup(handle)) t->onComplete = std::move(action);
}

void TweenService::CaptureStart(Tween& t) {
    switch (t.kind) {
        case Kind::Move:
            t.from = t.transform->Position();
            break;
        case Kind::MoveLocal:
            t.from = t.transform->LocalPosition();
            break;
        case Kind::Scale:
        case Kind::ScaleAxis:
            // The whole scale is stored, but for ScaleAxis only the chosen component is used
            // later.
            t.from = t.transform->LocalScale();
            break;
        case Kind::Value:
            t.from = Vec3(*t.value, 0.0f, 0.0f);
            break;
    }
}

void TweenService::Apply(Tween& t, float progress, bool done) {
    // The last step uses the end value itself, so no rounding is left over. Before that, going
    // from 2 to 10 at progress 0.25 gives 4.
    const Vec3 v = done ? t.to : t.from + (t.to - t.from) * progress;
    switch (t.kind) {
        case Kind::Move:
            t.transform->SetPosition(v);
            break;
        case Kind::MoveLocal:
            t.transform->SetLocalPosition(v);
            break;
        case Kind::Scale:
            t.transform->SetLocalScale(v);
            break;
        case Kind::ScaleAxis: {
            // The scale is read again each time and only one component replaced, so tweens on
            // different axes of one transform can run together.
            Vec3 scale = t.transform->LocalScale();
            scale[t.axis] = v[t.axis];
            t.transform->SetLocalScale(scale);
            break;
        }
        case Kind::Value:
            *t.value = v.x;
            break;
    }
}

void TweenService::Step() {
    const int frame = time.frameCount;
    const float dt = time.deltaTime;
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied because a completion action may add tweens and make order reallocate.
        const Ticket ticket = order[i];
        Tween& t = tweens[ticket.slot];
        if (!t.active || t.generation != ticket.generation || t.createdFrame == frame) continue;
        // Checked before the transform or value pointer is used, since those are raw and say
        // nothing about the target's life.
        if (!t.target.IsAlive()) {
            Retire(ticket.slot);
            continue;
        }
        float step = dt;
        if (t.delay > 0.0f) {
            t.delay -= step;
            if (t.delay > 0.0f) continue;
            // The part of the frame beyond the delay goes into the movement. With a delay of 0.05
            // and steps of 0.02, the third step leaves -0.01, so the tween advances by 0.01.
            step = -t.delay;
            t.delay = 0.0f;
        }
        if (!t.started) {
            // Read only now, after the delay, so the tween starts from wherever other code has
            // left the target.
            CaptureStart(t);
            t.started = true;
        }
        t.elapsed += step;
        const bool done = Time::HasElapsed(t.elapsed, t.duration);
        // The division is evaluated only while the tween is unfinished. 0.1 s of 0.4 s gives a
        // linear progress of 0.25.
        Apply(t, done ? 1.0f : EvaluateEase(t.ease, static_cast<float>(t.elapsed / t.duration)), done);
        if (!done) continue;
        // The action may start tweens (and so move `t`); nothing here touches it afterwards.
        std::function<void()> action = std::move(t.onComplete);
        // Retired before the action runs, so inside it the tween's handle reads as inactive and
        // the slot is free for a new tween.
        Retire(ticket.slot);
        if (action) action();
    }
    // Swept after the loop, so killed and finished tickets go together and the rest keep their
    // order.
    std::erase_if(order, [this](const Ticket& ticket) {
        const Tween& t = tweens[ticket.slot];
        return !t.active || t.generation != ticket.generation;
    });
}

int TweenService::ActiveCount() const {
    // Includes tweens still in their delay and those whose target has died but which Step has not
    // yet retired.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const Tween& t) { return t.active; }));
}

}  // namespace railslide::platform
