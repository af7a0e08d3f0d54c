/*
 * Fades the shared tile materials by rewriting their colours every frame, so all tiles using a
 * material change together. The static calls find the scene's instance, stop the running fade and
 * start a coroutine that turns elapsed time into a fraction for Blend. Without an instance they do
 * nothing, and onComplete is not called.
 */
#include "playfield/ColorsController.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace railslide {

using namespace platform;

InstanceSlot<ColorsController> ColorsController::instance;

namespace {
Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}
}  // namespace

void ColorsController::Awake() {
    instance.Set(*this);
    // The gap's material differs from plain ground only in its alpha, which starts at zero here.
    if (invisibleCellMaterial) invisibleCellMaterial->SetColor(WithAlpha(groundColor, 0.0f));
    for (Material* m : {staticCellMaterial, pathCellMaterial, groundMaterial, fixedCellMaterial}) {
        if (m) m->SetColor(groundColor);
    }
}

void ColorsController::OnDestroy() { instance.ClearIf(*this); }

void ColorsController::AppearingAnimation(float time, std::function<void()> onComplete) {
    ColorsController* c = instance.Get();
    if (!c) return;
    // An appearance stopped here never reaches its onComplete call.
    c->fade.Stop();
    c->fade = c->StartRoutine(c->AppearingAnimationCoroutine(time, std::move(onComplete)));
}

void ColorsController::HideAnimation(float time) {
    ColorsController* c = instance.Get();
    if (!c) return;
    c->fade.Stop();
    c->fade = c->StartRoutine(c->HideAnimationCoroutine(time));
}

// The gap's alpha is passed separately because it runs against the tiles: it goes from 1 to 0 as
// they take on their own colours, opening the gap out of plain ground.
void ColorsController::Blend(bool toOwn, float f, float invisibleAlpha) {
    // The last step lands on the target itself: a + (b - a) * 1 can miss it by a rounding step.
    const auto mix = [this, toOwn, f = std::clamp(f, 0.0f, 1.0f)](Color own) {
        const Color from = toOwn ? groundColor : own;
        const Color to = toOwn ? own : groundColor;
        return f >= 1.0f ? to : from + (to - from) * f;
    };
    if (pathCellMaterial) pathCellMaterial->SetColor(mix(pathColor));
    if (staticCellMaterial) staticCellMaterial->SetColor(mix(bottomColor));
    if (fixedCellMaterial) fixedCellMaterial->SetColor(mix(fixedColor));
    if (invisibleCellMaterial) invisibleCellMaterial->SetColor(WithAlpha(groundColor, invisibleAlpha));
}

Routine ColorsController::AppearingAnimationCoroutine(float time, std::function<void()> onComplete) {
    float timer = 0.0f;
    while (timer <= time) {
        const float f = timer / time;
        Blend(true, f, 1.0f - std::clamp(f, 0.0f, 1.0f));
        timer += Time::DeltaTime();
        co_await NextFrame();
    }
    // The loop usually ends short of the full fraction: with a time of 0.5 and frames of 0.2 it
    // draws 0, 0.4 and 0.8, then leaves at 0.6 seconds. This call draws the exact end.
    Blend(true, 1.0f, 0.0f);
    if (onComplete) onComplete();
}

Routine ColorsController::HideAnimationCoroutine(float time) {
    float timer = 0.0f;
    while (timer <= time) {
        const float f = timer / time;
        Blend(false, f, std::clamp(f, 0.0f, 1.0f));
        timer += Time::DeltaTime();
        co_await NextFrame();
    }
    Blend(false, 1.0f, 1.0f);
}

}  // namespace railslide
