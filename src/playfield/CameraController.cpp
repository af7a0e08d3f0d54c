#include "playfield/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Tweens.h"

namespace railslide {

using namespace platform;

InstanceSlot<CameraController> CameraController::instance;
float CameraController::heightToWidthRelation = 1.0f;

void CameraController::Awake() {
    instance.Set(*this);
    cameraRef = GetComponent<Camera>();
    if (!cameraRef) return;
    const float h = transform.Position().y;
    const Vec3 p0 = cameraRef->ScreenToWorldPoint(Vec3(0.0f, 0.0f, h));
    const Vec3 p1 = cameraRef->ScreenToWorldPoint(
        Vec3(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), h));
    // A camera standing on the ground, or a zero-width screen, leaves the last measurement.
    if (p1.x - p0.x > 0.0f && h > 0.0f) heightToWidthRelation = h / (p1.x - p0.x);
}

void CameraController::OnDestroy() { instance.ClearIf(*this); }

Vec3 CameraController::TargetFor(Vec3 levelCenter, Index2 levelSize) const {
    const int m = std::max(levelSize.x, levelSize.y);
    const float height = (static_cast<float>(m) + 1.5f) * heightToWidthRelation;
    const float pitch = transform.EulerAngles().x;
    const float t = std::tan((90.0f - pitch) * 0.017453292f);
    return Vec3(levelCenter.x, height, levelCenter.z - height * t);
}

float CameraController::TopEdgeGroundZ(Vec3 levelCenter, Index2 levelSize) const {
    const Vec3 target = TargetFor(levelCenter, levelSize);
    const float fieldOfView = cameraRef ? cameraRef->fieldOfView : 60.0f;
    // Degrees below the horizon of the ray through the top of the screen; a view that looks
    // up to the horizon is taken as one that sees a long way, not as one that sees forever.
    const float below = std::max(transform.EulerAngles().x - 0.5f * fieldOfView, 10.0f);
    return target.z + target.y / std::tan(below * 0.017453292f);
}

void CameraController::Init(Vec3 levelCenter, Index2 levelSize, bool smothTransition) {
    CameraController* c = instance.Get();
    if (!c) return;
    const Vec3 target = c->TargetFor(levelCenter, levelSize);
    const float d = glm::distance(c->transform.Position(), target);
    if (d == 0.0f) return;
    c->glide.Kill();
    if (smothTransition) {
        c->glide = Tweens::Move(c->transform, target, d * c->oneUnitMoveTime);
    } else {
        c->transform.SetPosition(target);
    }
}

}  // namespace railslide
