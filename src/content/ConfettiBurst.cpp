/*
 * Replays a paper burst each time its object is enabled: pieces pop in one after another, then
 * fade.
 */
#include "content/ConfettiBurst.h"

#include "platform/motion/Tweens.h"
#include "platform/ui/Image.h"

namespace railslide::content {

using namespace platform;

void ConfettiBurst::OnEnable() {
    float delay = 0.0f;
    for (Image* piece : pieces) {
        // Tweens left from an earlier showing would fight the reset values below.
        Tweens::KillAll(piece->gameObject);
        Tweens::KillAll(*piece);
        piece->colour.a = 1.0f;
        piece->transform.SetLocalScale(Vec3(0.0f));
        Tweens::Scale(piece->transform, 1.0f, 0.35f).SetEase(Ease::CircOut).SetDelay(delay);
        Tweens::Alpha(*piece, 0.0f, 0.5f).SetDelay(1.2f + delay);
        delay += 0.02f;
    }
}

}  // namespace railslide::content
