#pragma once

#include "platform/core/Math.h"
#include "platform/motion/Ease.h"
#include "platform/motion/TweenHandle.h"
#include "platform/scene/Handle.h"

namespace railslide::platform {

class CanvasGroup;
class Graphic;
class Transform;

// The tween service of the current runtime, for game code. Tweens advance every frame in
// scaled time with linear easing unless told otherwise.
class Tweens {
public:
    static TweenHandle Move(Transform& target, Vec3 to, float duration);
    static TweenHandle MoveLocal(Transform& target, Vec3 to, float duration);
    static TweenHandle Scale(Transform& target, Vec3 to, float duration);
    static TweenHandle Scale(Transform& target, float to, float duration);
    static TweenHandle ScaleX(Transform& target, float to, float duration);
    static TweenHandle ScaleY(Transform& target, float to, float duration);
    // An alpha (or any float) living inside `owner`; see TweenService::Value.
    static TweenHandle Alpha(const WeakRef& owner, float& alpha, float to, float duration);
    // A canvas group's alpha, or the alpha of an image's or a text's colour.
    static TweenHandle Alpha(CanvasGroup& group, float to, float duration);
    static TweenHandle Alpha(Graphic& graphic, float to, float duration);
    static void Kill(const TweenHandle& handle);
    static void KillAll(const Object& target);
};

}  // namespace railslide::platform
