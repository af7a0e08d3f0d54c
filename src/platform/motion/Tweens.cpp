/*
 * Routes the static tween calls to the tween service of whichever runtime is current, and the
 * calls on a handle to the service of the runtime that issued it. The static calls look the
 * service up anew each time, while a handle call first compares serials and does nothing when they
 * differ. The handle setters return the handle, so they can be chained onto the call that made the
 * tween.
 */
#include "platform/motion/Tweens.h"

#include "platform/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace railslide::platform {

namespace {
TweenService& Service() { return Runtime::Current().tweens; }
}  // namespace

TweenHandle Tweens::Move(Transform& target, Vec3 to, float duration) { return Service().Move(target, to, duration); }
TweenHandle Tweens::MoveLocal(Transform& target, Vec3 to, float duration) {
    return Service().MoveLocal(target, to, duration);
}
TweenHandle Tweens::Scale(Transform& target, Vec3 to, float duration) { return Service().Scale(target, to, duration); }
TweenHandle Tweens::Scale(Transform& target, float to, float duration) {
    return Service().Scale(target, Vec3(to, to, to), duration);
}
TweenHandle Tweens::ScaleX(Transform& target, float to, float duration) { return Service().ScaleAxis(target, 0, to, duration); }
TweenHandle Tweens::ScaleY(Transform& target, float to, float duration) { return Service().ScaleAxis(target, 1, to, duration); }
TweenHandle Tweens::Alpha(const WeakRef& owner, float& alpha, float to, float duration) {
    return Service().Value(owner, alpha, to, duration);
}
TweenHandle Tweens::Alpha(CanvasGroup& group, float to, float duration) {
    // The faded float lies inside the group itself, so the group also serves as the owner whose
    // life guards each write.
    return Service().Value(group, group.alpha, to, duration);
}
TweenHandle Tweens::Alpha(Graphic& graphic, float to, float duration) {
    return Service().Value(graphic, graphic.colour.a, to, duration);
}
void Tweens::Kill(const TweenHandle& handle) { Service().Kill(handle); }
void Tweens::KillAll(const Object& target) { Service().KillAll(target); }

// The handle finds its runtime by serial, so one kept past its runtime is simply inactive.
namespace {
TweenService* ServiceOf(std::uint32_t serial) {
    Runtime* rt = Runtime::CurrentOrNull();
    // Null both when there is no runtime and when a different one has taken its place, so callers
    // must test the result before using it.
    return rt && rt->Serial() == serial ? &rt->tweens : nullptr;
}
}  // namespace

bool TweenHandle::IsActive() const {
    TweenService* s = ServiceOf(runtimeSerial);
    return s && s->IsActive(*this);
}

void TweenHandle::Kill() const {
    if (TweenService* s = ServiceOf(runtimeSerial)) s->Kill(*this);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenService* s = ServiceOf(runtimeSerial)) s->SetEase(*this, ease);
    // The handle comes back even when no service was found, so a chain on a stale handle runs
    // through without effect.
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenService* s = ServiceOf(runtimeSerial)) s->SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> action) const {
    // Without a matching service the action is not moved from; it is destroyed with the parameter
    // and never runs.
    if (TweenService* s = ServiceOf(runtimeSerial)) s->SetOnComplete(*this, std::move(action));
    return *this;
}

}  // namespace railslide::platform
